// Google's encoded polyline format: each point as latitude and longitude deltas from the previous
// point, in units of 1e-5 degrees, zig-zag signed and written in 5-bit groups offset by 63. A text
// that ends inside a point, holds a character outside the format, or leads outside the world's
// latitudes and longitudes, gives the points before it.
#pragma once

#include <string_view>
#include <vector>

#include "mapview/web_mercator.h"

namespace mapview {

[[nodiscard]] std::vector<GeoPosition> DecodePolyline(std::string_view encoded);

}  // namespace mapview
