// The polyline decoder: any text decodes without overflow to points on the world's latitudes and
// longitudes, at most one point per two characters (each point needs at least one per coordinate).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "mapview/polyline.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto points = mapview::DecodePolyline(fuzz::AsText(data, size));
  fuzz::Expect(points.size() <= size / 2, "a point takes at least two characters");
  for (const mapview::GeoPosition& point : points) {
    fuzz::Expect(std::abs(point.latitude) <= 90.0 && std::abs(point.longitude) <= 180.0, "a point lies on the world");
  }
  return 0;
}
