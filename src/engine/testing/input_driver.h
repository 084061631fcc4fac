// Acting on a running scene as a user would: taps on points or on nodes, drags, the wheel, typing
// and the back key, each fed through the same input queue the SDL front end fills, with frames run
// in between so the scene sees them as it would on a device.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class Runtime;
class Node;
class InputField;
}  // namespace engine

namespace engine::testing {

// Press and release at the point, one frame apart, then one more frame.
void TapAt(Runtime& runtime, Vec2 point);
// The centre of the node's screen rectangle, where TapNode taps. Lays out first if a layout is
// pending.
[[nodiscard]] Vec2 TapPoint(Runtime& runtime, const Node& node);
// Tap the node at its TapPoint.
void TapNode(Runtime& runtime, const Node& node);
// Drag from a to b over the given time, one move per frame, and release.
void Drag(Runtime& runtime, Vec2 from, Vec2 to, double seconds);
void WheelAt(Runtime& runtime, Vec2 point, float amount);
// Focuses the field (or the focused or first visible one when nullptr) and types the text.
void TypeText(Runtime& runtime, const std::string& text, InputField* field = nullptr);
void PressBack(Runtime& runtime);

// The first visible node (tree order) whose name matches, or nullptr.
Node* FindVisibleNode(Runtime& runtime, const std::string& name);
// The top-most visible node of that name that a tap would press a button through.
Node* FindInteractableNode(Runtime& runtime, const std::string& name);
// The top-most visible, interactable button showing the label (in itself or its children).
Node* FindButtonWithText(Runtime& runtime, const std::string& label);
// The first visible input field in draw order.
InputField* FirstVisibleInputField(Runtime& runtime);

}  // namespace engine::testing
