// Routes each frame's touches: a tap goes to the top-most interactable button under the point
// (canvases by sort order, canvas groups respected, masks clipping), a drag to the nearest drag
// handler above the touched graphic, the wheel to the nearest one under the pointer, typed text to
// the focused input field.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Runtime;
class Node;
class Button;
class DragHandler;
class InputField;
class Graphic;

class EventSystem {
 public:
  explicit EventSystem(Runtime& runtime) : runtime_(runtime) {}

  void Process(const InputFrame& input);

  // The top-most graphic that takes touches at the point, or nullptr.
  [[nodiscard]] Graphic* Raycast(Vec2 point) const;
  // Visible graphics in draw order (canvases by sort order, then tree order), for drawing and tests.
  [[nodiscard]] std::vector<Graphic*> DrawOrder() const;
  // Those of them that may show in the area of the screen: a subtree that lies outside it or
  // outside its masks is passed over without a visit.
  [[nodiscard]] std::vector<Graphic*> DrawOrder(const Rect& area) const;
  // One step of drawing: a graphic, or a subtree drawn whole (Node::DrawnCached).
  struct DrawStep {
    Graphic* graphic = nullptr;
    Node* whole = nullptr;
  };
  // DrawOrder(area), except that a subtree drawn cached for which drawWhole says so is one step,
  // in its place in the order, and is not walked.
  [[nodiscard]] std::vector<DrawStep> DrawSteps(const Rect& area, const std::function<bool(Node&)>& drawWhole) const;
  // The graphics of one subtree in draw order that may show in the area, or nothing when the subtree
  // holds a canvas of its own (its graphics then do not draw together).
  [[nodiscard]] std::optional<std::vector<Graphic*>> DrawOrderOf(Node& subtree, const Rect& area) const;
  // How many nodes the draw-order walks have visited: what a frame's drawing costs, counted.
  [[nodiscard]] std::uint64_t NodesWalked() const { return nodesWalked_; }

  [[nodiscard]] InputField* Focused() const { return focused_.Get(); }
  void SetFocused(InputField* field);

  // Distance a touch moves before it is a drag rather than a tap.
  float dragThreshold = 10.0F;

 private:
  struct PointerState {
    WeakRef<Button> press;
    WeakRef<DragHandler> drag;
    WeakRef<InputField> field;
    Vec2 start;
    bool dragging = false;
  };
  void Began(const Touch& touch);
  void Moved(const Touch& touch);
  void Ended(const Touch& touch);
  void Typed(const InputFrame& input);

  Runtime& runtime_;
  std::map<int, PointerState> pointers_;
  WeakRef<InputField> focused_;
  mutable std::uint64_t nodesWalked_ = 0;
};

// The button that a tap at this graphic would press: the nearest one at or above it.
Button* FindButtonFor(const Node& node);
// The part of the screen the node may draw in and be touched in: its masks' rectangles
// intersected, or nothing when no mask is above it.
std::optional<Rect> MaskClip(const Node& node);

}  // namespace engine
