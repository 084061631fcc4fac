/*
 * Turns a frame's touches, wheel and typing into calls on buttons, drag handlers and input fields,
 * and works out the order in which graphics draw. One tree walk serves both: it gathers steps into
 * canvas layers, which are sorted and joined, and Raycast reads that list from its end so that the
 * top-most graphic is hit first. Each touch has a state, made when it begins, changed as it moves
 * and removed when it ends; once it becomes a drag it can no longer press or focus. Targets are
 * held by weak references and read again after calls that may destroy them. Typing comes last in a
 * frame, after the touches have settled the focus.
 */
#include "engine/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine {
namespace {

// The search starts at the node itself and goes up to the root. An inactive or disabled component
// does not stop it, and of several on one node the first in the list wins.
template <class T>
T* NearestActive(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      auto* typed = dynamic_cast<T*>(c.get());
      if (typed != nullptr && typed->IsActiveAndEnabled()) return typed;
    }
  }
  return nullptr;
}

bool StartsLayer(const Node& node) {
  if (!node.HasKind(kCanvasKind)) return false;
  const auto* canvas = node.GetComponent<Canvas>();
  // A disabled canvas starts no layer, so what is under it draws in the layer of the canvas above.
  return canvas != nullptr && canvas->Enabled();
}

using DrawStep = EventSystem::DrawStep;

struct Layer {
  // Null only in DrawOrderOf, which does not sort; InOrder reads the canvas of each layer it
  // compares.
  const Canvas* canvas;
  std::vector<DrawStep> steps;
};

// What a walk collects: the layers, and how many nodes it visited.
struct Walk {
  std::vector<Layer> layers;
  std::uint64_t visited = 0;
  // Which subtrees drawn cached are one step; none: every subtree is walked.
  const std::function<bool(Node&)>* drawWhole = nullptr;
};

// Where a walk stands: the screen mapping of the node's own space (screen = origin + scale * local),
// the node's size, and the part of the screen that can still show (the area within the masks).
struct Placement {
  Vec2 origin;
  Vec2 scale{1, 1};
  Vec2 size;
  Rect visible;
};

// A little room around a subtree's bounds, for the rounding between this walk's mapping and each
// node's own: a subtree is passed over only when it is clearly outside.
constexpr float kCullMargin = 1.0F;

Rect ToScreen(const Placement& at, const Rect& local) {
  const Vec2 a = at.origin + Vec2{local.x, local.y}.Scaled(at.scale);
  const Vec2 b = at.origin + Vec2{local.Right(), local.Bottom()}.Scaled(at.scale);
  // A negative scale swaps the corners, hence the minimum and the absolute size: origin 100, scale
  // -1 and a local span of 0 to 20 give 100 and 80, so x is 80 and the width 20.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Placement ChildPlacement(const Placement& parent, const Node& child) {
  const Rect r = child.LocalRectIn(parent.size);
  const Vec2 pivotInChild = Vec2{r.width, r.height}.Scaled(child.Pivot());
  const Vec2 pivotInParent = Vec2{r.x, r.y} + pivotInChild;
  Placement at;
  at.scale = parent.scale.Scaled(child.LocalScale());
  // Scaling leaves the pivot in place. A child at x 10, 20 wide, with pivot 0.5 and scale 2 has
  // its pivot at 20 in the parent; the origin becomes 20 - 10 * 2 = 0, so it covers 0 to 40, still
  // centred on 20.
  at.origin = parent.origin + (pivotInParent - pivotInChild.Scaled(child.LocalScale())).Scaled(parent.scale);
  at.size = {r.width, r.height};
  at.visible = parent.visible;
  return at;
}

// Declared ahead because the two functions call each other.
void CollectLayers(Node& node, int layer, Walk& walk, const Placement* at);

void CollectChildren(Node& node, int layer, Walk& walk, const Placement* at) {
  if (at == nullptr) {
    for (const auto& child : node.Children()) CollectLayers(*child, layer, walk, nullptr);
    return;
  }
  // A copy, so that a mask found here narrows the area for this node's children and not for its
  // siblings. The node's own graphics were added before this point.
  Placement here = *at;
  if (node.HasKind(kRectMaskKind)) {
    if (const auto* mask = node.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
      here.visible = here.visible.Intersect(ToScreen(here, {0, 0, here.size.x, here.size.y}));
    }
  }
  for (const auto& child : node.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    const Placement inner = ChildPlacement(here, *child);
    // One test decides for the whole subtree, so SubtreeBounds must cover everything that draws
    // below the child; whatever lies outside it could vanish along with the child.
    Rect bounds = ToScreen(inner, child->SubtreeBounds());
    bounds = {bounds.x - kCullMargin, bounds.y - kCullMargin, bounds.width + 2 * kCullMargin,
              bounds.height + 2 * kCullMargin};
    const Rect shown = bounds.Intersect(here.visible);
    if (shown.width <= 0 || shown.height <= 0) continue;
    CollectLayers(*child, layer, walk, &inner);
  }
}

// Walks the tree in draw order; layer is the index of the canvas layer the node draws in. With a
// placement, subtrees that cannot show are passed over.
void CollectLayers(Node& node, int layer, Walk& walk, const Placement* at) {
  if (!node.ActiveInHierarchy()) return;
  ++walk.visited;
  std::vector<Layer>& layers = walk.layers;
  if (StartsLayer(node)) {
    // layer is passed by value: the canvas's descendants get the new index, while siblings visited
    // later keep the old one.
    layer = static_cast<int>(layers.size());
    layers.push_back(Layer{node.GetComponent<Canvas>(), {}});
  }
  // No canvas lies at or above this node, so its own graphics do not draw, but a canvas may still
  // be found further down.
  if (layer < 0) {
    CollectChildren(node, layer, walk, at);
    return;
  }
  // Growing the layers list can move its entries, so this reference is taken after the push above
  // and must not be used once the children have been walked.
  std::vector<DrawStep>& steps = layers[static_cast<size_t>(layer)].steps;
  // Asked after the layer is settled, so a cached subtree takes its place among the steps of the
  // right canvas. Nothing below it is visited or counted.
  if (node.DrawnCached() && walk.drawWhole != nullptr && (*walk.drawWhole)(node)) {
    steps.push_back({nullptr, &node});
    return;
  }
  // A node's own graphics go in before its children's, so children draw over their parent and are
  // hit before it.
  if (node.HasKind(kGraphicKind)) {
    for (const auto& c : node.Components()) {
      auto* g = Node::As<Graphic>(*c);
      if (g != nullptr && g->IsActiveAndEnabled()) steps.push_back({g, nullptr});
    }
  }
  CollectChildren(node, layer, walk, at);
}

std::vector<DrawStep> InOrder(std::vector<Layer>& layers) {
  // The sort must be stable: canvases with sort orders 1, 0, 1 come out as second, first, third,
  // which keeps tree order between equals.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return a.canvas->SortOrder() < b.canvas->SortOrder(); });
  std::vector<DrawStep> order;
  for (const auto& layer : layers) order.insert(order.end(), layer.steps.begin(), layer.steps.end());
  return order;
}

// For walks without drawWhole only: a step for a whole subtree has no graphic and would put a null
// in the list.
std::vector<Graphic*> Graphics(const std::vector<DrawStep>& steps) {
  std::vector<Graphic*> graphics;
  graphics.reserve(steps.size());
  for (const DrawStep& step : steps) graphics.push_back(step.graphic);
  return graphics;
}

}  // namespace

// Whether the button is interactable is left to the caller. One that is not is still returned, so
// it hides any button above it.
Button* FindButtonFor(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (auto* b = n->GetComponent<Button>(); b != nullptr && b->Enabled()) return b;
  }
  return nullptr;
}

std::optional<Rect> MaskClip(const Node& node) {
  std::optional<Rect> clip;
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (!n->HasKind(kRectMaskKind)) continue;
    if (auto* mask = n->GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
      const Rect r = n->WorldRect();
      // Masks spanning 0 to 100 and 50 to 150 leave 50 to 100. A mask on the node itself counts
      // too.
      clip = clip ? clip->Intersect(r) : r;
    }
  }
  return clip;
}

std::vector<Graphic*> EventSystem::DrawOrder() const {
  Walk walk;
  // The -1 means that no canvas has been met yet, and without a placement nothing is passed over
  // for lying off the screen.
  CollectLayers(runtime_.Root(), -1, walk, nullptr);
  nodesWalked_ += walk.visited;
  return Graphics(InOrder(walk.layers));
}

// The empty function leaves drawWhole unset, so each step has a graphic, as Graphics needs.
std::vector<Graphic*> EventSystem::DrawOrder(const Rect& area) const { return Graphics(DrawSteps(area, {})); }

std::vector<DrawStep> EventSystem::DrawSteps(const Rect& area, const std::function<bool(Node&)>& drawWhole) const {
  Walk walk;
  if (drawWhole) walk.drawWhole = &drawWhole;
  Node& root = runtime_.Root();
  const Placement at{{0, 0}, {1, 1}, root.Size(), area};
  CollectLayers(root, -1, walk, &at);
  nodesWalked_ += walk.visited;
  return InOrder(walk.layers);
}

std::optional<std::vector<Graphic*>> EventSystem::DrawOrderOf(Node& subtree, const Rect& area) const {
  Walk walk;
  // The subtree draws in a layer of its own here; a canvas inside it would start another.
  walk.layers.push_back(Layer{nullptr, {}});
  // Nodes above the subtree are not walked, so its world mapping is the starting point. Masks
  // above it do not narrow the area; a caller who wants that must pass an area already clipped.
  const Placement at{subtree.LocalToWorld({0, 0}), subtree.WorldScale(), subtree.Size(), area};
  CollectLayers(subtree, 0, walk, &at);
  nodesWalked_ += walk.visited;
  // The first layer is the one added here, so a second means that a canvas was met, be it the
  // subtree's own top node.
  if (walk.layers.size() > 1) return std::nullopt;
  return Graphics(walk.layers.front().steps);
}

Graphic* EventSystem::Raycast(Vec2 point) const {
  // Each call walks the full tree and adds to the count of visited nodes.
  const auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    const Node& node = g->GetNode();
    // A graphic whose group lets touches through is skipped and the search goes on beneath it. One
    // that passes all the tests ends the search even if no button is above it, so it covers what
    // lies behind.
    if (!EffectiveGroupState(node).blocksRaycasts) continue;
    if (!node.WorldRect().Contains(point)) continue;
    if (const auto clip = MaskClip(node); clip && !clip->Contains(point)) continue;
    return g;
  }
  return nullptr;
}

void EventSystem::SetFocused(InputField* field) { focused_ = MakeRef(field); }

void EventSystem::Process(const InputFrame& input) {
  for (const Touch& touch : input.touches) {
    switch (touch.phase) {
      case TouchPhase::Began: Began(touch); break;
      case TouchPhase::Moved: Moved(touch); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: Ended(touch); break;
      case TouchPhase::Stationary: break;
    }
  }
  if (input.scrollWheel != 0.0F) {
    if (Graphic* hit = Raycast(input.scrollPosition)) {
      // A handler that returns false from OnScroll passes the wheel on to the next one above; true
      // ends the search.
      for (const Node* n = &hit->GetNode(); n != nullptr; n = n->Parent()) {
        auto* handler = n->GetComponent<DragHandler>();
        if (handler != nullptr && handler->IsActiveAndEnabled() && handler->OnScroll(input.scrollPosition, input.scrollWheel)) break;
      }
    }
  }
  Typed(input);
}

void EventSystem::Began(const Touch& touch) {
  PointerState state;
  state.start = touch.position;
  if (Graphic* hit = Raycast(touch.position)) {
    const Node& node = hit->GetNode();
    if (Button* button = FindButtonFor(node); button != nullptr && button->IsInteractable()) {
      button->pressed_ = true;
      state.press = MakeRef(button);
    }
    state.drag = MakeRef(NearestActive<DragHandler>(node));
    InputField* field = NearestActive<InputField>(node);
    if (field != nullptr && field->interactable) state.field = MakeRef(field);
  }
  // Stored even when nothing was hit, so that the end of a touch on empty space is still handled
  // and can clear the focus.
  pointers_[touch.id] = state;
}

void EventSystem::Moved(const Touch& touch) {
  const auto it = pointers_.find(touch.id);
  if (it == pointers_.end()) return;
  PointerState& state = it->second;
  DragHandler* drag = state.drag.Get();
  if (!state.dragging) {
    // The distance is measured from where the touch began, not from the last move: with the
    // threshold at 10, going from (0,0) to (6,8) is exactly 10 and starts a drag. Without a drag
    // handler the touch stays a tap however far it goes.
    if (drag == nullptr || Vec2::Distance(state.start, touch.position) < dragThreshold) return;
    state.dragging = true;
    if (Button* b = state.press.Get()) b->pressed_ = false;
    state.press = {};
    state.field = {};
    drag->OnBeginDrag(touch.position);
    // The first drag carries the whole way from the start, so the movement made below the
    // threshold is not lost. The reference is tested again because OnBeginDrag may have destroyed
    // the handler.
    if (state.drag) drag->OnDrag(touch.position, touch.position - state.start);
    return;
  }
  if (drag != nullptr) drag->OnDrag(touch.position, touch.deltaPosition);
}

void EventSystem::Ended(const Touch& touch) {
  const auto it = pointers_.find(touch.id);
  if (it == pointers_.end()) return;
  // Copied because the entry is erased before any handler runs; the test for an empty map further
  // down relies on this touch being gone already.
  const PointerState state = it->second;
  pointers_.erase(it);
  if (state.dragging) {
    if (DragHandler* drag = state.drag.Get()) {
      // A release can carry the last bit of the movement with it.
      if (touch.deltaPosition != Vec2{}) drag->OnDrag(touch.position, touch.deltaPosition);
      // Tested again, since the OnDrag just before may have destroyed the handler.
      if (state.drag) drag->OnEndDrag(touch.position);
    }
    return;
  }
  Graphic* hit = Raycast(touch.position);
  if (Button* pressed = state.press.Get()) {
    pressed->pressed_ = false;
    // The release must land on the button that took the touch; sliding off it before letting go
    // cancels the press.
    if (hit != nullptr && FindButtonFor(hit->GetNode()) == pressed) pressed->Press();
  }
  InputField* field = state.field.Get();
  if (field != nullptr && hit != nullptr && NearestActive<InputField>(hit->GetNode()) == field) {
    field->Focus();
  } else if (touch.id == 0 || pointers_.empty()) {
    // A tap that does not end on its own field takes the focus away. Lifting a second finger while
    // another is still down does not, unless its id is 0.
    SetFocused(nullptr);
  }
}

void EventSystem::Typed(const InputFrame& input) {
  InputField* field = focused_.Get();
  if (field == nullptr || !field->IsActiveAndEnabled() || !field->interactable) return;
  // Deletions come before new text, and submit comes last, so onEndEdit receives the text with
  // this frame's typing in it.
  for (int i = 0; i < input.backspaces; ++i) field->Backspace();
  if (!input.typedText.empty()) field->Append(input.typedText);
  if (input.submit) {
    field->onEndEdit.Invoke(field->GetText());
    SetFocused(nullptr);
  }
}

}  // namespace engine
