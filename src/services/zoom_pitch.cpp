/*
 * Turns two-finger pinches, wheel turns and drags into the scale and position of the content node.
 * Update handles the pinch and then the wheel; both only change _currentZoom, and ApplyZoom
 * afterwards writes it to the node and brings the position back within limits through Pan. Drags
 * go to Pan directly, unless _isPinching or blockPan holds them back.
 */
#include "services/zoom_pitch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/runtime.h"

namespace services {

namespace {

// Changes of scale smaller than this are not applied.
constexpr float kScaleTolerance = 0.001F;

// The touches still held this frame (an ending touch no longer counts).
std::vector<const engine::Touch*> HeldTouches(const engine::InputFrame& input) {
  // The pointers refer into input.touches, so they hold only while that frame's list is unchanged.
  std::vector<const engine::Touch*> held;
  for (const engine::Touch& touch : input.touches) {
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) held.push_back(&touch);
  }
  return held;
}

}  // namespace

engine::Node& ZoomPitch::View() const { return viewport != nullptr ? *viewport : GetNode(); }

void ZoomPitch::Init() {
  _currentZoom = 1.0F;
  if (content == nullptr) return;
  if (std::abs(content->LocalScale().x - 1.0F) > kScaleTolerance) content->SetLocalScale({1.0F, 1.0F});
  content->SetAnchoredPosition({0.0F, 0.0F});
}

float ZoomPitch::Distance(engine::Vec2 pos1, engine::Vec2 pos2) const {
  return engine::Vec2::Distance(content->WorldToLocal(pos1), content->WorldToLocal(pos2));
}

void ZoomPitch::OnPinchStart() {
  const auto held = HeldTouches(GetRuntime().CurrentInput());
  // WorldToLocal divides the current scale out and the product puts it back, so zooming does not
  // alter its own measure: 300 parent units at scale 2 are 150 local ones, and 150 * 2 = 300.
  _startPinchDist = Distance(held[0]->position, held[1]->position) * content->LocalScale().x;
  _startPinchZoom = _currentZoom;
  blockPan = true;
}

void ZoomPitch::OnPinch() {
  const auto held = HeldTouches(GetRuntime().CurrentInput());
  const float distance = Distance(held[0]->position, held[1]->position) * content->LocalScale().x;
  if (_startPinchDist <= 0.0F) return;
  // From zoom 1, fingers going from 200 to 300 units apart give 1.5; at 1000 the result 5 is cut
  // to the default maximum, 4.
  _currentZoom = std::clamp(_startPinchZoom * distance / _startPinchDist, _minZoom, _maxZoom);
}

void ZoomPitch::Update() {
  if (content == nullptr) return;
  const engine::InputFrame& input = GetRuntime().CurrentInput();
  // A third finger ends the pinch; returning to two starts another from the zoom reached, so the
  // scale does not jump.
  if (HeldTouches(input).size() == 2) {
    if (!_isPinching) {
      _isPinching = true;
      OnPinchStart();
    }
    OnPinch();
  } else {
    _isPinching = false;
    if (HeldTouches(input).empty()) blockPan = false;
  }
  if (std::abs(input.scrollWheel) > std::numeric_limits<float>::denorm_min()) {
    _currentZoom = std::clamp(_currentZoom * (1.0F + input.scrollWheel * _mouseWheelSensitivity), _minZoom, _maxZoom);
  }
  ApplyZoom();
}

void ZoomPitch::ApplyZoom() {
  // _currentZoom keeps a skipped change, so small steps add up until they pass the tolerance.
  if (std::abs(content->LocalScale().x - _currentZoom) <= kScaleTolerance) return;
  content->SetLocalScale({_currentZoom, _currentZoom});
  // A smaller picture may now be off its limits: bring it back.
  Pan({0.0F, 0.0F});
}

void ZoomPitch::OnDrag(engine::Vec2 /*position*/, engine::Vec2 delta) {
  if (_isPinching || blockPan) return;
  Pan(delta);
}

bool ZoomPitch::OnScroll(engine::Vec2 /*position*/, float /*amount*/) { return content != nullptr; }

void ZoomPitch::Pan(engine::Vec2 delta) {
  if (content == nullptr) return;
  const engine::Vec2 viewScale = View().WorldScale();
  const engine::Vec2 step{viewScale.x != 0 ? delta.x / viewScale.x : 0.0F,
                          viewScale.y != 0 ? delta.y / viewScale.y : 0.0F};
  const engine::Vec2 scale = content->LocalScale();
  const engine::Vec2 view = View().Size();
  // Half the overhang on each axis: 1000 wide at scale 2 in a view of 1080 may move 460 either
  // way. Without overhang the limit is 0, which centres the picture.
  const engine::Vec2 limit{std::max(0.0F, (content->Width() * scale.x - view.x) / 2.0F),
                           std::max(0.0F, (content->Height() * scale.y - view.y) / 2.0F)};
  const engine::Vec2 target = content->AnchoredPosition() + step;
  content->SetAnchoredPosition({std::clamp(target.x, -limit.x, limit.x), std::clamp(target.y, -limit.y, limit.y)});
}

}  // namespace services
