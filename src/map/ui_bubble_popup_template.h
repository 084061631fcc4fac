// The bubble marker's template: a small round form with a centre dot, and a large card (header
// strip, picture, number and name) above it, hidden until a screen shows it. The bubble's pivot is
// its bottom centre, so it stands on the point it is placed at. Built detached: the screen adds
// it under a node that spans its canvas with the same origin, sets targetMarker and calls
// ActiveBubble.
#pragma once

#include <memory>

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace map {

[[nodiscard]] std::unique_ptr<engine::Node> BuildUIBubblePopup(engine::Runtime& runtime);

}  // namespace map
