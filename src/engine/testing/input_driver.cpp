/*
 * Feeds scripted user actions into the runtime's input queue and steps frames so the scene handles
 * them. Finding and acting are separate: the finders return a node or field, or null, and the
 * caller passes it on to a tap or to typing. Pointer gestures share one pointer id, and each
 * releases it before returning.
 */
#include "engine/testing/input_driver.h"

#include <vector>

#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace engine::testing {
namespace {

constexpr int kPointer = 0;

void Frame(Runtime& runtime) { runtime.Step(runtime.FrameTime()); }

void LayOutIfPending(Runtime& runtime) {
  if (runtime.LayoutDirty()) runtime.ForceRebuildLayout(runtime.Root());
}

// The label must equal a text component's whole string. An inactive node hides its entire subtree
// from the search.
bool ShowsText(const Node& node, const std::string& label) {
  if (!node.ActiveInHierarchy()) return false;
  if (const auto* text = node.GetComponent<Text>(); text != nullptr && text->GetText() == label) return true;
  for (const auto& child : node.Children()) {
    if (ShowsText(*child, label)) return true;
  }
  return false;
}

Node* FindVisible(Node& node, const std::string& name) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.Name() == name) return &node;
  for (const auto& child : node.Children()) {
    if (Node* found = FindVisible(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void TapAt(Runtime& runtime, Vec2 point) {
  runtime.Input().PointerDown(kPointer, point);
  Frame(runtime);
  runtime.Input().PointerUp(kPointer, point);
  Frame(runtime);
  Frame(runtime);
}

Vec2 TapPoint(Runtime& runtime, const Node& node) {
  // While a layout is pending the rectangle may be out of date, and the tap would miss the node.
  LayOutIfPending(runtime);
  return node.WorldRect().Center();
}

void TapNode(Runtime& runtime, const Node& node) { TapAt(runtime, TapPoint(runtime, node)); }

void Drag(Runtime& runtime, Vec2 from, Vec2 to, double seconds) {
  runtime.Input().PointerDown(kPointer, from);
  Frame(runtime);
  // Truncated to whole frames but at least one move, so a zero duration still reaches the target.
  // 0.25 s at a frame time of 0.0625 s gives 4 moves, the last one exactly at the end point.
  const int steps = std::max(1, static_cast<int>(seconds / runtime.FrameTime()));
  for (int i = 1; i <= steps; ++i) {
    runtime.Input().PointerMove(kPointer, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Frame(runtime);
  }
  runtime.Input().PointerUp(kPointer, to);
  Frame(runtime);
}

void WheelAt(Runtime& runtime, Vec2 point, float amount) {
  runtime.Input().Wheel(point, amount);
  Frame(runtime);
}

void TypeText(Runtime& runtime, const std::string& text, InputField* field) {
  if (field == nullptr) field = runtime.Events().Focused();
  if (field == nullptr) field = FirstVisibleInputField(runtime);
  // With no field to type into, nothing is queued and no frame runs.
  if (field == nullptr) return;
  field->Focus();
  runtime.Input().TypeText(text);
  Frame(runtime);
}

void PressBack(Runtime& runtime) {
  runtime.Input().BackKey();
  Frame(runtime);
}

Node* FindVisibleNode(Runtime& runtime, const std::string& name) { return FindVisible(runtime.Root(), name); }

Node* FindInteractableNode(Runtime& runtime, const std::string& name) {
  const auto order = runtime.Events().DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    for (Node* n = &(*it)->GetNode(); n != nullptr; n = n->Parent()) {
      // A name match without an interactable button does not end the climb, as an ancestor of the
      // same name may still qualify. The named node is returned, not the button's.
      if (n->Name() != name) continue;
      if (const Button* button = FindButtonFor(*n); button != nullptr && button->IsInteractable()) return n;
    }
  }
  return nullptr;
}

Node* FindButtonWithText(Runtime& runtime, const std::string& label) {
  const auto order = runtime.Events().DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Button* button = FindButtonFor((*it)->GetNode());
    if (button == nullptr || !button->IsInteractable()) continue;
    // The button's whole subtree is searched, so reaching it through its background still finds a
    // label on a child.
    if (ShowsText(button->GetNode(), label)) return &button->GetNode();
  }
  return nullptr;
}

InputField* FirstVisibleInputField(Runtime& runtime) {
  std::vector<InputField*> fields;
  runtime.Root().GetComponentsInChildren(fields);
  for (InputField* field : fields) {
    if (field->IsActiveAndEnabled()) return field;
  }
  return nullptr;
}

}  // namespace engine::testing
