// The basemap the app draws itself, with no network: land and sea of the region's coastline in
// the palette of a style text, anti-aliased by exact area coverage, at any zoom. The coastline is
// projected once, its rings cut into runs of edges with a box each; a tile then only scales, skips
// the runs that cannot change its pixels and fills. A tile that no ring reaches is filled with sea
// at once. Rendering is const and may run on several threads at once; the working buffers of
// finished tiles are kept for the next ones.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/texture.h"
#include "mapview/coastline.h"
#include "mapview/web_mercator.h"

namespace mapview {

class OfflineBasemap {
 public:
  explicit OfflineBasemap(const Coastline& coastline);
  ~OfflineBasemap();
  OfflineBasemap(const OfflineBasemap&) = delete;
  OfflineBasemap& operator=(const OfflineBasemap&) = delete;

  // A 256 x 256 RGBA tile; tiles off the coastline's extent are all sea.
  [[nodiscard]] engine::Texture RenderTile(TileId tile, std::string_view style) const;

 private:
  // In world pixels at zoom 0, so a tile at zoom z only multiplies by 2^z.
  struct Box {
    WorldPoint min;
    WorldPoint max;
  };
  // Edges [first, last) of a ring, edge i running from point i to point i + 1.
  struct EdgeRun {
    std::size_t first = 0;
    std::size_t last = 0;
    Box box;
  };
  struct ProjectedRing {
    std::vector<WorldPoint> points;  // the first point repeated at the end
    Box box;
    std::vector<EdgeRun> runs;
  };
  struct TileBuffers;

  [[nodiscard]] std::unique_ptr<TileBuffers> TakeBuffers() const;
  void ReturnBuffers(std::unique_ptr<TileBuffers> buffers) const;

  std::vector<ProjectedRing> rings_;
  mutable std::mutex buffersMutex_;
  mutable std::vector<std::unique_ptr<TileBuffers>> spareBuffers_;
};

}  // namespace mapview
