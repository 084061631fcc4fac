// The offline basemap's colours for each map style text.
#pragma once

#include <string_view>

#include "engine/math.h"

namespace mapview {

struct BasemapPalette {
  engine::Color sea;
  engine::Color land;
  engine::Color shore;
  float shoreWidth = 0.0F;  // in pixels; 0 draws no shoreline
};

// "google.terrain" (road map), "google.satellite", "google.relief"; any other text gets the road
// map's palette.
[[nodiscard]] const BasemapPalette& PaletteForStyle(std::string_view style);

}  // namespace mapview
