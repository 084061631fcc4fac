// The interface widgets: canvases (draw layers with a sort order), canvas groups, images, text
// labels, buttons, input fields, masks and scroll views. They are components on nodes; the SDL
// front end draws them and the event system routes touches to them.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/scene_changes.h"
#include "engine/texture.h"

namespace engine {

class Node;

// What a canvas is bound to; screens share the one interface camera.
class Camera : public Behaviour {};

// A draw layer. Canvases are drawn in ascending sort order; a canvas inside another one is a layer
// of its own with its own order. Within a canvas, nodes draw in tree order.
class Canvas : public Behaviour {
 public:
  Canvas() { AddKind(kCanvasKind); }
  [[nodiscard]] int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) {
    if (order == sortOrder_) return;
    sortOrder_ = order;
    SceneChanges::Note();
  }
  [[nodiscard]] Camera* WorldCamera() const { return camera_; }
  void SetWorldCamera(Camera* camera) { camera_ = camera; }

 private:
  int sortOrder_ = 0;
  Camera* camera_ = nullptr;
};

// One alpha, interactivity and touch-blocking switch for a subtree; groups multiply down the tree.
class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { AddKind(kCanvasGroupKind); }
  Watched<float> alpha = 1.0F;
  Watched<bool> interactable = true;
  Watched<bool> blocksRaycasts = true;
  Watched<bool> ignoreParentGroups = false;
};

// What the groups above a node add up to.
struct GroupState {
  float alpha = 1.0F;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const Node& node);

// Something drawn: the base of images and text labels.
class Graphic : public Behaviour {
 public:
  Graphic() { AddKind(kGraphicKind); }
  [[nodiscard]] Color GetColor() const { return color_; }
  void SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SceneChanges::Note();
  }
  // Whether touches stop at this graphic.
  Watched<bool> raycastTarget = true;

 private:
  Color color_ = Color::White();
};

class Image : public Graphic {
 public:
  Image() { AddKind(kImageKind); }
  [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Keep the sprite's aspect inside the rectangle instead of stretching it.
  Watched<bool> preserveAspect = false;
  // Rounded corners, in interface units; 0 draws a plain rectangle.
  Watched<float> cornerRadius = 0.0F;

 private:
  std::shared_ptr<Sprite> sprite_;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Where an anchor sits along each axis of a box: 0 left / top, 0.5 centre / middle, 1 right / bottom.
[[nodiscard]] constexpr Vec2 AnchorFraction(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5F, static_cast<float>(index / 3) * 0.5F};
}

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// A label. Text is UTF-8; "\n" breaks lines; with wrap on, lines also break at the label's width.
class Text : public Graphic {
 public:
  Text() {
    AddKind(kTextKind);
    raycastTarget = false;
  }
  [[nodiscard]] const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);
  [[nodiscard]] const std::string& Font() const { return font_; }
  void SetFont(const std::string& font);
  [[nodiscard]] int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  [[nodiscard]] FontStyle Style() const { return style_; }
  void SetStyle(FontStyle style);
  [[nodiscard]] bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  Watched<TextAnchor> alignment = TextAnchor::UpperLeft;
  Watched<float> lineSpacing = 1.0F;

 private:
  std::string text_;
  std::string font_ = "Roboto-Regular";
  int fontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  bool wrap_ = true;
};

// A label that is a rich-text label to the system (its own class, drawn like a Text).
class RichText : public Text {};

// A tap target. Its tap handlers are a list; a tap runs them all in order.
class Button : public Behaviour {
 public:
  Button() { AddKind(kButtonKind); }
  Event<> onClick;
  bool interactable = true;
  // The graphic tinted while pressed or not interactable; may be empty.
  Graphic* targetGraphic = nullptr;
  // Interactable itself and inside interactable groups.
  [[nodiscard]] bool IsInteractable() const;
  // Runs the tap handlers as a tap would.
  void Press();

 private:
  friend class EventSystem;
  bool pressed_ = false;
};

// A one-line (or multi-line) text field. The change notification fires on every change of the
// text, by typing or by code; SetTextWithoutNotify does not notify.
class InputField : public Behaviour {
 public:
  // The focused field's caret shows in the first half of each period and hides in the second.
  static constexpr double kCaretBlinkPeriod = 1.0;  // seconds

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  int characterLimit = 0;  // 0: no limit, counted in code points
  bool interactable = true;

  [[nodiscard]] const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  [[nodiscard]] bool IsFocused() const;
  void Focus();
  void Unfocus();

  // Editing as the event system applies typed text.
  void Append(const std::string& typed);
  void Backspace();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshLabels();
  std::string text_;
};

// Clips the drawing and the touches of its subtree to its own rectangle.
class RectMask : public Behaviour {
 public:
  RectMask() { AddKind(kRectMaskKind); }
};

// Receives the drags that start on or inside its node; the event system finds the nearest one
// above the touched graphic.
class DragHandler : public Behaviour {
 public:
  DragHandler() { AddKind(kDragHandlerKind); }
  virtual void OnBeginDrag(Vec2 position) = 0;
  virtual void OnDrag(Vec2 position, Vec2 delta) = 0;
  virtual void OnEndDrag(Vec2 position) = 0;
  // The wheel turned over the node; returns whether it was used.
  virtual bool OnScroll(Vec2 /*position*/, float /*amount*/) { return false; }
  // An arrow key moves the content as a drag by delta would, without a glide; returns whether it
  // was used.
  virtual bool OnPan(Vec2 /*delta*/) { return false; }
};

// A scrolling view: content moves inside the viewport by drag and wheel, with a glide after release.
// The normalised position is 1 at the top (or left) and 0 at the bottom (or right).
class ScrollView : public DragHandler {
 public:
  Node* content = nullptr;
  Node* viewport = nullptr;  // the node itself when empty
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  float decelerationRate = 0.135F;  // velocity kept after one second of glide
  float scrollSensitivity = 400.0F;  // content units per unit of the wheel axis (40 per notch)
  Event<Vec2> onValueChanged;       // the normalised position after a move
  Event<Vec2> onDragHook;           // every drag step, with its delta

  [[nodiscard]] Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  [[nodiscard]] bool IsDragging() const { return dragging_; }

  void OnBeginDrag(Vec2 position) override;
  void OnDrag(Vec2 position, Vec2 delta) override;
  void OnEndDrag(Vec2 position) override;
  bool OnScroll(Vec2 position, float amount) override;
  bool OnPan(Vec2 delta) override;

 protected:
  void Update() override;
  // Only a glide after a drag moves it by itself.
  [[nodiscard]] double UpdateDueIn() const override {
    return dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0) ? kNever : 0.0;
  }

 private:
  [[nodiscard]] Node& Viewport() const;
  // The content offset range along each axis (0 .. max scroll).
  [[nodiscard]] Vec2 ScrollRange() const;
  void MoveContent(Vec2 delta);
  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 lastDelta_;
};

template <>
inline constexpr std::uint32_t kKindOf<Canvas> = kCanvasKind;
template <>
inline constexpr std::uint32_t kKindOf<CanvasGroup> = kCanvasGroupKind;
template <>
inline constexpr std::uint32_t kKindOf<Graphic> = kGraphicKind;
template <>
inline constexpr std::uint32_t kKindOf<Image> = kImageKind;
template <>
inline constexpr std::uint32_t kKindOf<Text> = kTextKind;
template <>
inline constexpr std::uint32_t kKindOf<Button> = kButtonKind;
template <>
inline constexpr std::uint32_t kKindOf<RectMask> = kRectMaskKind;
template <>
inline constexpr std::uint32_t kKindOf<DragHandler> = kDragHandlerKind;

}  // namespace engine
