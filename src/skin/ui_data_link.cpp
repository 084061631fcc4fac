#include "skin/ui_data_link.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/errors.h"
#include "engine/node.h"
#include "engine/runtime.h"

namespace skin {

namespace {

// The offset turns an enumerator into a position: with -1, SplashScreen (1) reads entry 0. A
// negative sum becomes a huge size_t, so the single comparison catches both ends of the range.
template <class T, class Entry>
const T& At(const std::vector<T>& array, Entry entry, const char* arrayName, int offset = 0) {
  const auto index = static_cast<size_t>(static_cast<int>(entry) + offset);
  if (index >= array.size()) {
    throw std::out_of_range("UIData." + std::string(arrayName) + " has no entry " + std::to_string(index));
  }
  return array[index];
}

// Throws instead of returning null, so OnCreate can store the address and OnSkinUI can use it
// untested.
template <class Element>
Element& Require(const engine::Node& node, const char* component) {
  auto* element = node.GetComponent<Element>();
  if (element == nullptr) {
    throw engine::MissingReferenceError(std::string(component) + " on " + node.Name() + " has nothing to skin");
  }
  return *element;
}

// A size times the reader's text size, as far as the caps above the label let it grow.
int ScaledSize(const UIDataLink& link, int size) {
  float scale = link.GetRuntime().TextScale();
  // No cap is below 1, so at the usual size there is nothing to look up: the walk up each label's
  // ancestors is what a list of thousands of rows would pay for.
  if (scale <= 1.0F) return size;
  for (const engine::Node* node = &link.GetNode(); node != nullptr; node = node->Parent()) {
    if (const auto* cap = node->GetComponent<TextScaleCap>()) scale = std::min(scale, cap->cap);
  }
  return static_cast<int>(std::lround(static_cast<float>(size) * scale));
}

// The entries are all read (as arguments) before the label changes.
void SkinLabel(engine::Text& label, const std::string& font, int size, engine::Color tint) {
  label.SetFont(font);
  label.SetFontSize(size);
  label.SetColor(tint);
}

}  // namespace

std::shared_ptr<engine::Sprite> UIDataLink::GetSprite(SpriteSheet sprite) const {
  // Tested before the sheet, so an image that wants no picture works without one.
  if (sprite == SpriteSheet::Default) return nullptr;
  if (skinData == nullptr) throw engine::MissingReferenceError("No skin sheet for the image of " + GetNode().Name());
  return At(skinData->spritesheet, sprite, "spritesheet", -1);
}

engine::Color UIDataLink::GetColor(ColorSheet color) const {
  return skinData != nullptr ? At(skinData->colors, color, "colors") : engine::Color::White();
}

std::string UIDataLink::GetFont(FontSheet font) const {
  return skinData != nullptr ? At(skinData->fonts, font, "fonts") : std::string{};
}

std::string UIDataLink::GetFontAsset(FontAssetSheet fontAsset) const {
  return skinData != nullptr ? At(skinData->fontAssets, fontAsset, "fontAssets") : std::string{};
}

int UIDataLink::GetFontSize(FontSizes fontSize) const {
  return skinData != nullptr ? At(skinData->fontSizes, fontSize, "fontSizes") : 0;
}

// Each component reads every entry before it changes anything, so a missing entry leaves the
// element as the template made it.

void UIImageD::OnCreate() {
  image_ = &Require<engine::Image>(GetNode(), "UIImageD");
  // Must come last: it runs OnSkinUI, which dereferences image_.
  UIDataLink::OnCreate();
}

void UIImageD::OnSkinUI() {
  std::shared_ptr<engine::Sprite> picture = GetSprite(sprite);
  const engine::Color tint = GetColor(color);
  image_->SetSprite(std::move(picture));
  image_->SetColor(tint);
}

void UIText::OnCreate() {
  text_ = &Require<engine::Text>(GetNode(), "UIText");
  UIDataLink::OnCreate();
}

void UIText::OnSkinUI() { SkinLabel(*text_, GetFont(font), ScaledSize(*this, GetFontSize(fontSize)), GetColor(color)); }

void UIText::ApplyTextScale() {
  if (text_ != nullptr) text_->SetFontSize(ScaledSize(*this, GetFontSize(fontSize)));
}

void UITextMesh::OnCreate() {
  text_ = &Require<engine::RichText>(GetNode(), "UITextMesh");
  // The sheet has no entry for wrapping, so it is switched on here for each rich-text label.
  text_->SetWrap(true);
  UIDataLink::OnCreate();
}

void UITextMesh::OnSkinUI() {
  SkinLabel(*text_, GetFontAsset(fontAsset), ScaledSize(*this, GetFontSize(fontSize)), GetColor(color));
}

void UITextMesh::ApplyTextScale() {
  if (text_ != nullptr) text_->SetFontSize(ScaledSize(*this, GetFontSize(fontSize)));
}

void UIScaledText::OnCreate() {
  text_ = &Require<engine::Text>(GetNode(), "UIScaledText");
  UIDataLink::OnCreate();
}

void UIScaledText::ApplyTextScale() {
  if (text_ != nullptr) text_->SetFontSize(ScaledSize(*this, baseSize));
}

void UIColor::OnCreate() {
  image_ = GetNode().GetComponent<engine::Image>();
  text_ = GetNode().GetComponent<engine::Text>();
  UIDataLink::OnCreate();
}

void UIColor::OnSkinUI() {
  // With neither element no colour is looked up, so even an entry outside the sheet raises no
  // error.
  if (image_ != nullptr) {
    image_->SetColor(GetColor(color));
  } else if (text_ != nullptr) {
    text_->SetColor(GetColor(color));
  }
}

}  // namespace skin
