// Components that fill a label from a translation key: TranslateText on a plain text label,
// TranslateTextMesh on a rich-text label. Each refreshes its label before its first frame and each
// time it becomes visible. Only TranslateText labels also follow a language change at once: they
// keep a registry of the enabled ones, which Translate::SetLanguage walks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/widgets.h"

namespace localisation {

template <class Label>
class TranslatedLabel : public engine::Behaviour {
 public:
  TranslatedLabel() = default;
  explicit TranslatedLabel(std::string tag) : translationTag(std::move(tag)) {}

  // Label text = the key's translation; a blank key leaves the text as it is. Raises a
  // missing-reference error when the object has no such label.
  void Translate();

  // The key.
  std::string translationTag;

 protected:
  void Start() override { Translate(); }
  void OnEnable() override { Translate(); }

 private:
  Label* textObj_ = nullptr;
};

class TranslateText : public TranslatedLabel<engine::Text> {
 public:
  using TranslatedLabel::TranslatedLabel;
  ~TranslateText() override;

  // Every TranslateText that is enabled on an active object, in the order they became so.
  [[nodiscard]] static const std::vector<TranslateText*>& ActiveLabels();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister();
};

class TranslateTextMesh : public TranslatedLabel<engine::RichText> {
 public:
  using TranslatedLabel::TranslatedLabel;
};

extern template class TranslatedLabel<engine::Text>;
extern template class TranslatedLabel<engine::RichText>;

}  // namespace localisation
