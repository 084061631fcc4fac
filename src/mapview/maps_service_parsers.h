// Readers of the online maps service's XML answers, with pugixml. Autocomplete and geocoding
// answers (place details share the geocoding reader) hold results only when their status element
// says "OK"; any other status, a text that is not XML (an error text handed on by a failed
// request) or a broken document gives no results. A directions answer gives its first route.
// Coordinates read with a decimal point whatever the culture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "mapview/web_mercator.h"

namespace mapview {

struct PlacePrediction {
  std::string placeId;
  std::string description;
};

// A geocoding result or a place: location x is the longitude, y the latitude; (0, 0) when the
// result has none. name is empty when the result has no name element.
struct PlaceResult {
  std::string placeId;
  std::string name;
  engine::Vec2 location;
};

struct DirectionsRoute {
  std::vector<GeoPosition> overviewPolyline;
  // Each leg's duration in seconds, in the route's order.
  std::vector<int> legDurations;
};

// Every prediction, in the answer's order.
[[nodiscard]] std::vector<PlacePrediction> ParsePlaceAutocomplete(std::string_view answer);
// Every result element, in the answer's order.
[[nodiscard]] std::vector<PlaceResult> ParsePlaceResults(std::string_view answer);
// The first route; none when the answer is not XML or holds no route.
[[nodiscard]] std::optional<DirectionsRoute> ParseFirstRoute(std::string_view answer);

}  // namespace mapview
