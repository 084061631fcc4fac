/*
 * Fills labels with the translation of their key. Enabling a TranslateText first registers it and
 * then fills its label; disabling or destroying it takes it off the registry. The registry holds
 * bare pointers it does not own, so no component may stay in it past its own life.
 */
#include "localisation/translate_text.h"

#include <algorithm>
#include <cctype>

#include "engine/errors.h"
#include "engine/node.h"
#include "localisation/translate.h"

namespace localisation {

namespace {

std::vector<TranslateText*>& Registry() {
  static std::vector<TranslateText*> labels;
  return labels;
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

template <class Label>
void TranslatedLabel<Label>::Translate() {
  // Looked up once and kept. The look-up comes before the blank check, so a missing label raises
  // even for a blank key.
  if (textObj_ == nullptr) {
    textObj_ = GetNode().template GetComponent<Label>();
    if (textObj_ == nullptr) {
      throw engine::MissingReferenceError("No label for the translation key '" + translationTag + "' on " +
                                          GetNode().Name());
    }
  }
  if (IsBlank(translationTag)) return;
  textObj_->SetText(localisation::Translate::This(translationTag));
}

template class TranslatedLabel<engine::Text>;
template class TranslatedLabel<engine::RichText>;

TranslateText::~TranslateText() { Unregister(); }

const std::vector<TranslateText*>& TranslateText::ActiveLabels() { return Registry(); }

void TranslateText::OnEnable() {
  Registry().push_back(this);
  TranslatedLabel::OnEnable();
}

void TranslateText::OnDisable() { Unregister(); }

void TranslateText::Unregister() { std::erase(Registry(), this); }

}  // namespace localisation
