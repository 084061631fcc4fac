// The coastline file, read as the app reads it, and the offline basemap drawn from it: a file
// that does not read gives an empty coastline, and any coastline that reads draws whole tiles
// without a crash or UB, at the zooms the map uses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mapview/coastline.h"
#include "mapview/offline_basemap.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::testing::TempDataFolder folder;
  const auto path = fuzz::Write(folder, mapview::Coastline::kFileName, fuzz::AsText(data, size));
  const mapview::Coastline coastline = mapview::Coastline::Load(path);
  if (coastline.Empty()) return 0;

  // The zoom and style follow the input's size, so the file's own bytes stay whole.
  const int zoom = 2 + static_cast<int>(size % 15);
  const std::string style = (size & 1U) != 0 ? "google.satellite" : "google.terrain";
  const mapview::GeoBounds& region = coastline.Region();
  const mapview::OfflineBasemap basemap(coastline);
  const mapview::GeoPosition centre{(region.west + region.east) / 2, (region.south + region.north) / 2};
  const mapview::GeoPosition corner{region.west, region.south};
  for (const mapview::GeoPosition at : {centre, corner}) {
    const engine::Texture tile = basemap.RenderTile(mapview::TileAt(at, zoom), style);
    fuzz::Expect(tile.Width() == mapview::kTileSize && tile.Height() == mapview::kTileSize, "a tile is 256 x 256");
  }
  return 0;
}
