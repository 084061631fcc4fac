// What the user can see, as data: one JSON object per line for every visible node (active in the
// scene and not faded out by its canvas groups), in tree order. Each has the node's name, its path
// from the scene root, its label's text when it has one with the size its lines take as drawn
// ([width, height], to compare with the rectangle), its rectangle in window pixels
// ([x, y, width, height]) and, on nodes with a button, whether the button takes taps.
#pragma once

#include <ostream>

namespace engine {
class Runtime;
class AccessibilityMirror;
}  // namespace engine

namespace engine::sdl {

// windowScale: window pixels per interface unit.
void DumpVisibleNodes(const Runtime& runtime, float windowScale, std::ostream& out);

// What the mirror tells a screen reader, one item a line in reading order: its node's id, role,
// name, value, rectangle in window pixels and state.
void DumpAccessibleItems(const AccessibilityMirror& mirror, float windowScale, std::ostream& out);

}  // namespace engine::sdl
