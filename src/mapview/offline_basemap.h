// The basemap the app draws itself, with no network: land and sea of the region's coastline in
// the palette of a style text, anti-aliased by exact area coverage, at any zoom. The coastline is
// projected once; each tile then only scales, culls rings by their bounding box and fills. A tile
// that no ring reaches is filled with sea at once. Rendering is const and keeps no state, so
// tiles may be drawn on several threads.
#pragma once

#include <string_view>
#include <vector>

#include "engine/texture.h"
#include "mapview/coastline.h"
#include "mapview/web_mercator.h"

namespace mapview {

class OfflineBasemap {
 public:
  explicit OfflineBasemap(const Coastline& coastline);

  // A 256 x 256 RGBA tile; tiles off the coastline's extent are all sea.
  [[nodiscard]] engine::Texture RenderTile(TileId tile, std::string_view style) const;

 private:
  // In world pixels at zoom 0, so a tile at zoom z only multiplies by 2^z.
  struct ProjectedRing {
    std::vector<WorldPoint> points;
    WorldPoint min;
    WorldPoint max;
  };

  std::vector<ProjectedRing> rings_;
};

}  // namespace mapview
