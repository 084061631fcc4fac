/*
 * Holds the behaviour of the interface widgets that needs the node tree or the runtime. Setters
 * that can change a label's or image's size store the value and mark the node's layout dirty.
 * Input field edits funnel through SetText, which trims, refreshes the labels and then notifies.
 * Scroll view input, by drag, wheel, arrow key or glide, ends in MoveContent, which keeps the
 * content in range and reports the new position.
 */
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/text_metrics.h"
#include "engine/utf8.h"

namespace engine {

GroupState EffectiveGroupState(const Node& node) {
  GroupState state;
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (!n->HasKind(kCanvasGroupKind)) continue;
    for (const auto& c : n->Components()) {
      const auto* group = Node::As<const CanvasGroup>(*c);
      if (group == nullptr || !group->Enabled() || group->IsDestroyed()) continue;
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      // The group's own values are already folded in; only those further up are left out.
      if (group->ignoreParentGroups) return state;
    }
  }
  return state;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  GetRuntime().MarkLayoutDirty(GetNode());
}

void Text::SetText(const std::string& text) {
  // Setting the same text again costs no layout pass.
  if (text_ == text) return;
  text_ = text;
  GetRuntime().MarkLayoutDirty(GetNode());
}

void Text::SetFont(const std::string& font) {
  font_ = font;
  GetRuntime().MarkLayoutDirty(GetNode());
}

void Text::SetFontSize(int size) {
  fontSize_ = size;
  GetRuntime().MarkLayoutDirty(GetNode());
}

void Text::SetStyle(FontStyle style) {
  style_ = style;
  GetRuntime().MarkLayoutDirty(GetNode());
}

void Text::SetWrap(bool wrap) {
  wrap_ = wrap;
  GetRuntime().MarkLayoutDirty(GetNode());
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && EffectiveGroupState(GetNode()).interactable;
}

void Button::Press() {
  // A press from code obeys the same conditions as a tap, including the groups above.
  if (!IsInteractable()) return;
  GetRuntime().Guard([this] { onClick.Invoke(); });
}

// --- InputField --------------------------------------------------------------------------------

void InputField::SetText(const std::string& text) {
  if (text == text_) return;
  // Trims before notifying, so listeners receive the text as kept.
  SetTextWithoutNotify(text);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = text;
  if (characterLimit > 0) {
    size_t kept = 0;
    // Counts code points but cuts at a byte offset, so no character is split: a limit of 3 on
    // "añbc" keeps 1 + 2 + 1 = 4 bytes, "añb".
    for (int count = 0; kept < text_.size() && count < characterLimit; ++count) {
      kept += utf8::DecodeAt(text_, kept).length;
    }
    text_.resize(kept);
  }
  RefreshLabels();
}

bool InputField::IsFocused() const { return GetRuntime().Events().Focused() == this; }

void InputField::Focus() { GetRuntime().Events().SetFocused(this); }

void InputField::Unfocus() {
  // Clears the focus only when this field holds it; otherwise disabling one field would take the
  // focus from another.
  if (IsFocused()) GetRuntime().Events().SetFocused(nullptr);
}

void InputField::Append(const std::string& typed) {
  // Each typed code point is one change, as a keyboard delivers them.
  size_t i = 0;
  while (i < typed.size()) {
    const size_t length = utf8::DecodeAt(typed, i).length;
    // At the limit the rest of the typed text is dropped, without further notifications.
    if (characterLimit > 0 && CodePointCount(text_) >= characterLimit) return;
    SetText(text_ + typed.substr(i, length));
    i += length;
  }
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Removes the whole last code point, which may be several bytes.
  SetText(text_.substr(0, text_.size() - utf8::DecodeBefore(text_, text_.size()).length));
}

void InputField::OnEnable() { RefreshLabels(); }

void InputField::OnDisable() { Unfocus(); }

void InputField::RefreshLabels() {
  if (textComponent != nullptr) textComponent->SetText(text_);
  if (placeholder != nullptr) placeholder->GetNode().SetActive(text_.empty());
}

// --- ScrollView --------------------------------------------------------------------------------

Node& ScrollView::Viewport() const { return viewport != nullptr ? *viewport : GetNode(); }

Vec2 ScrollView::ScrollRange() const {
  if (content == nullptr) return {};
  const Vec2 view = Viewport().Size();
  const Vec2 size = content->Size();
  // Content 1000 high in a view of 600 can scroll 400; content smaller than the view gives 0, not
  // a negative range.
  return {std::max(0.0F, size.x - view.x), std::max(0.0F, size.y - view.y)};
}

// The content is anchored at the viewport's top-left; scrolling moves it up and left.
Vec2 ScrollView::NormalizedPosition() const {
  if (content == nullptr) return {0, 1};
  const Vec2 range = ScrollRange();
  const Rect viewRect = Viewport().WorldRect();
  const Rect contentRect = content->WorldRect();
  const Vec2 scale = content->WorldScale();
  // World offsets are divided by the content's scale to match the range, which is in the content's
  // own units; a zero scale counts as 1 to avoid dividing by zero.
  const float offsetX = (viewRect.x - contentRect.x) / (scale.x != 0 ? scale.x : 1);
  const float offsetY = (viewRect.y - contentRect.y) / (scale.y != 0 ? scale.y : 1);
  const float nx = range.x > 0 ? std::clamp(offsetX / range.x, 0.0F, 1.0F) : 0.0F;
  // Vertically the fraction is flipped: 100 scrolled out of 400 gives 1 - 0.25 = 0.75. With
  // nothing to scroll it stays 1, the top.
  const float ny = range.y > 0 ? 1.0F - std::clamp(offsetY / range.y, 0.0F, 1.0F) : 1.0F;
  return {nx, ny};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (content == nullptr) return;
  const Vec2 now = NormalizedPosition();
  const Vec2 range = ScrollRange();
  // The signs differ because a larger x moves the content left and a larger y moves it down: from
  // 0.75 to 0.25 over a range of 400 gives -200, which is up.
  MoveContent({-(position.x - now.x) * range.x, (position.y - now.y) * range.y});
}

void ScrollView::MoveContent(Vec2 delta) {
  if (content == nullptr) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const Vec2 before = NormalizedPosition();
  const Vec2 range = ScrollRange();
  // Keep the content inside its range: its top-left offset lies in [-range, 0].
  const Rect viewRect = Viewport().WorldRect();
  const Rect contentRect = content->WorldRect();
  const float offsetX = contentRect.x - viewRect.x + delta.x;
  const float offsetY = contentRect.y - viewRect.y + delta.y;
  const float clampedX = std::clamp(offsetX, -range.x, 0.0F);
  const float clampedY = std::clamp(offsetY, -range.y, 0.0F);
  // Takes the overshoot back out of the move. With a range of 400, an offset of -350 and a delta
  // of -100 reach -450, clamped to -400, so only -50 is applied.
  const Vec2 applied{delta.x - (offsetX - clampedX), delta.y - (offsetY - clampedY)};
  if (applied.x == 0 && applied.y == 0) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + applied);
  if (NormalizedPosition() != before) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnBeginDrag(Vec2 /*position*/) {
  dragging_ = true;
  // A new drag stops a glide still under way.
  velocity_ = {};
}

void ScrollView::OnDrag(Vec2 /*position*/, Vec2 delta) {
  onDragHook.Invoke(delta);
  MoveContent(delta);
  lastDelta_ = delta;
  // The floor of one millisecond keeps the division finite when a frame reports no elapsed time.
  const float dt = static_cast<float>(std::max(GetRuntime().DeltaTime(), 1e-3));
  velocity_ = delta / dt;
}

void ScrollView::OnEndDrag(Vec2 /*position*/) { dragging_ = false; }

bool ScrollView::OnScroll(Vec2 /*position*/, float amount) {
  if (content == nullptr) return false;
  velocity_ = {};
  // The wheel drives one axis, the vertical one if both are on.
  MoveContent(vertical ? Vec2{0, amount * scrollSensitivity} : Vec2{amount * scrollSensitivity, 0});
  return true;
}

bool ScrollView::OnPan(Vec2 delta) {
  const Vec2 along{horizontal ? delta.x : 0.0F, vertical ? delta.y : 0.0F};
  // A pan along a switched-off axis is reported as unused.
  if (content == nullptr || (along.x == 0.0F && along.y == 0.0F)) return false;
  velocity_ = {};
  MoveContent(along);
  return true;
}

void ScrollView::Update() {
  // With reduced motion a fling stops where the finger let go.
  if (dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0) || GetRuntime().ReducedMotion()) return;
  const auto dt = static_cast<float>(GetRuntime().DeltaTime());
  // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: at
  // 0.135, a speed of 1000 falls to 135 after one second, however many frames that took.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // The decay alone never reaches zero; clearing the velocity ends the glide and lets UpdateDueIn
  // return kNever.
  if (velocity_.Length() < 1.0F) {
    velocity_ = {};
    return;
  }
  MoveContent(velocity_ * dt);
}

}  // namespace engine
