// The online maps service's XML answers: any text gives results or none, never a crash, and every
// position read is a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "mapview/maps_service_parsers.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer = fuzz::AsText(data, size);
  (void)mapview::ParsePlaceAutocomplete(answer);
  for (const mapview::PlaceResult& result : mapview::ParsePlaceResults(answer)) {
    fuzz::Expect(std::isfinite(result.location.x) && std::isfinite(result.location.y), "a place's position is finite");
  }
  if (const auto route = mapview::ParseFirstRoute(answer)) {
    for (const mapview::GeoPosition& point : route->overviewPolyline) {
      fuzz::Expect(std::isfinite(point.longitude) && std::isfinite(point.latitude), "a route's points are finite");
    }
  }
  return 0;
}
