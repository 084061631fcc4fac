// The region's land as closed rings of lon/lat points, read from the file that
// tools/coastline/make_coastline.py makes from GSHHG's full-resolution shorelines, conflated to the
// harbour positions (approximate away from them).
//
// File format (little-endian):
//   8 bytes   "BRELMOCL"
//   uint32    version, 1
//   int32 x4  region west, south, east, north, in microdegrees
//   uint32    ring count
//   per ring: uint32 point count (at least 4), then that many int32 pairs (longitude, latitude) in
//             microdegrees; the last point repeats the first.
// Rings are land (GSHHG level 1), counter-clockwise, disjoint; every point lies in the region.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "mapview/web_mercator.h"

namespace mapview {

using CoastRing = std::vector<GeoPosition>;

class Coastline {
 public:
  // The file's name in the app's data folder.
  static constexpr std::string_view kFileName = "coastline.bin";

  Coastline() = default;
  Coastline(GeoBounds region, std::vector<CoastRing> rings);

  // A missing or damaged file is logged as an error and gives an empty coastline: the map is all
  // sea, and the app goes on.
  [[nodiscard]] static Coastline Load(const std::filesystem::path& path);

  [[nodiscard]] const GeoBounds& Region() const { return region_; }
  [[nodiscard]] const std::vector<CoastRing>& Rings() const { return rings_; }
  [[nodiscard]] bool Empty() const { return rings_.empty(); }

 private:
  GeoBounds region_;
  std::vector<CoastRing> rings_;
};

}  // namespace mapview
