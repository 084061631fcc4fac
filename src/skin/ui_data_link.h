// The skin components: each sits next to an interface element, names the skin-sheet entries it
// wants and applies them once, when the element is created (Awake). Templates set the fields
// before the element joins the scene, through the constructors or on a detached node.
//
// Labels take the sheet's font size times the reader's text size (engine::Runtime::TextScale), up
// to the cap of the nearest TextScaleCap above them; when the reader changes it, ApplyTextScale
// resizes them and nothing else (a colour a screen set since stays), see skin/text_size.h.
//
// A sheet array shorter than the entry asked for raises std::out_of_range at creation, before
// anything is applied, so the element keeps its template look. A missing image or label raises a
// missing-reference error (UIColor tests for them instead).
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/widgets.h"
#include "skin/ui_data.h"

namespace skin {

// The most the reader's text size grows the labels under its node: boxes of a fixed size, which
// the text would outgrow. The lowest cap above a label holds.
class TextScaleCap : public engine::Behaviour {
 public:
  float cap = 1.0F;
};

class UIDataLink : public engine::Behaviour {
 public:
  UIDataLink() = default;
  explicit UIDataLink(const UIData* sheet) : skinData(sheet) {}

  // Default gives none; other entries need a sheet.
  [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite(SpriteSheet sprite) const;
  // White without a sheet.
  [[nodiscard]] engine::Color GetColor(ColorSheet color) const;
  // Empty (no font) without a sheet.
  [[nodiscard]] std::string GetFont(FontSheet font) const;
  [[nodiscard]] std::string GetFontAsset(FontAssetSheet fontAsset) const;
  // 0 without a sheet.
  [[nodiscard]] int GetFontSize(FontSizes fontSize) const;
  // The font size again, for the reader's text size now (a label's; nothing elsewhere, nor before
  // the element is created).
  virtual void ApplyTextScale() {}

  // The shared sheet; observed, may be empty.
  const UIData* skinData = nullptr;

 protected:
  // Runs once when the element is created; the base applies the skin.
  virtual void OnCreate() { OnSkinUI(); }
  virtual void OnSkinUI() {}

 private:
  void Awake() final { OnCreate(); }
};

class UIImageD : public UIDataLink {
 public:
  UIImageD() = default;
  UIImageD(const UIData* sheet, SpriteSheet spriteEntry, ColorSheet colorEntry = ColorSheet::White)
      : UIDataLink(sheet), sprite(spriteEntry), color(colorEntry) {}

  SpriteSheet sprite = SpriteSheet::Default;
  ColorSheet color = ColorSheet::White;

 protected:
  void OnCreate() override;
  void OnSkinUI() override;

 private:
  engine::Image* image_ = nullptr;
};

class UIText : public UIDataLink {
 public:
  UIText() = default;
  UIText(const UIData* sheet, FontSheet fontEntry, FontSizes sizeEntry, ColorSheet colorEntry)
      : UIDataLink(sheet), font(fontEntry), fontSize(sizeEntry), color(colorEntry) {}

  FontSheet font = FontSheet::RobotoLight;
  FontSizes fontSize = FontSizes::Title80;
  ColorSheet color = ColorSheet::White;
  void ApplyTextScale() override;

 protected:
  void OnCreate() override;
  void OnSkinUI() override;

 private:
  engine::Text* text_ = nullptr;
};

class UITextMesh : public UIDataLink {
 public:
  UITextMesh() = default;
  UITextMesh(const UIData* sheet, FontAssetSheet fontEntry, FontSizes sizeEntry, ColorSheet colorEntry)
      : UIDataLink(sheet), fontAsset(fontEntry), fontSize(sizeEntry), color(colorEntry) {}

  FontAssetSheet fontAsset = FontAssetSheet::OpenSansRegular;
  FontSizes fontSize = FontSizes::Title80;
  ColorSheet color = ColorSheet::White;
  void ApplyTextScale() override;

 protected:
  void OnCreate() override;
  void OnSkinUI() override;

 private:
  engine::RichText* text_ = nullptr;
};

// A label whose font size the template gives in units rather than by a sheet entry (the shell's
// toasts and popups), which follows the reader's text size as the skinned ones do.
class UIScaledText : public UIDataLink {
 public:
  UIScaledText() = default;
  explicit UIScaledText(int size) : baseSize(size) {}

  int baseSize = 0;

  void ApplyTextScale() override;

 protected:
  void OnCreate() override;
  void OnSkinUI() override { ApplyTextScale(); }

 private:
  engine::Text* text_ = nullptr;
};

// Colours the image on its object, or else its plain label; an object with both gets only the
// image coloured.
class UIColor : public UIDataLink {
 public:
  UIColor() = default;
  UIColor(const UIData* sheet, ColorSheet colorEntry) : UIDataLink(sheet), color(colorEntry) {}

  ColorSheet color = ColorSheet::White;

 protected:
  void OnCreate() override;
  void OnSkinUI() override;

 private:
  engine::Image* image_ = nullptr;
  engine::Text* text_ = nullptr;
};

}  // namespace skin
