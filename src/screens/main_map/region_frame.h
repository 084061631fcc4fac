// The view that frames a set of map positions with their pointers: the largest zoom at which they
// all fit inside an area of the view, and the centre that puts them in the middle of that area.
#pragma once

#include <functional>
#include <vector>

#include "engine/layout.h"
#include "engine/math.h"
#include "mapview/web_mercator.h"

namespace screens {

struct MapFrame {
  mapview::GeoPosition centre;
  int zoom = 0;
};

struct PointerReach {
  // How far a pointer reaches above its position, and to either side, at full size (screen units).
  float above = 0.0F;
  float side = 0.0F;
  // The pointer's scale at a zoom level.
  std::function<float(int)> scale;
};

// The view is viewSize; the positions must fit inside it less the insets. When they fit at no
// zoom from maxZoom down to minZoom, minZoom. Needs at least one position.
[[nodiscard]] MapFrame FramePositions(const std::vector<mapview::GeoPosition>& positions, engine::Vec2 viewSize,
                                      const engine::Padding& insets, int minZoom, int maxZoom,
                                      const PointerReach& reach);

}  // namespace screens
