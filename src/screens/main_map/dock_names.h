// Which dock names the map shows. Pointers are never hidden, but where two name pills would
// overlap only one is shown: a main dock's before a shelter's, then the one nearer the view's
// centre; the other's pill comes back when a zoom or a move separates them.
#pragma once

#include <vector>

#include "engine/math.h"

namespace screens {

struct DockNamePill {
  engine::Rect rect;  // where the pill would be, in screen units
  bool isMainDock = false;
};

// One flag per pill, in the given order: true where it is shown. Pills are taken by rank (main
// docks first, then by their centre's distance to viewCentre, then in the given order); each is
// shown when it overlaps no pill shown before it.
[[nodiscard]] std::vector<bool> VisibleDockNames(const std::vector<DockNamePill>& pills, engine::Vec2 viewCentre);

}  // namespace screens
