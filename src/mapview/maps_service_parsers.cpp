#include "mapview/maps_service_parsers.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <type_traits>

#include "engine/number_text.h"

#include "mapview/polyline.h"

namespace mapview {
namespace {

// The answer's document element, or an empty node when the text is not a whole XML document.
pugi::xml_node Root(pugi::xml_document& document, std::string_view answer) {
  if (!document.load_buffer(answer.data(), answer.size())) return {};
  return document.document_element();
}

pugi::xml_node OkRoot(pugi::xml_document& document, std::string_view answer) {
  const pugi::xml_node root = Root(document, answer);
  return std::strcmp(root.child_value("status"), "OK") == 0 ? root : pugi::xml_node();
}

std::string_view Trimmed(const char* text) {
  std::string_view view(text);
  const auto first = view.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return view.substr(first, view.find_last_not_of(" \t\r\n") - first + 1);
}

// A number of the element's text; 0 when it has none or it is not a number T can hold (an
// infinity, a NaN, or a value past T's range, which would turn infinite on the way).
template <class T>
T NumberOf(const pugi::xml_node& node) {
  const std::string_view text = Trimmed(node.child_value());
  if constexpr (std::is_floating_point_v<T>) {
    const double value = engine::ParseDouble(text).value_or(0.0);
    if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) return T{};
    return static_cast<T>(value);
  } else {
    T value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return T{};
    return value;
  }
}

}  // namespace

std::vector<PlacePrediction> ParsePlaceAutocomplete(std::string_view answer) {
  pugi::xml_document document;
  std::vector<PlacePrediction> predictions;
  for (const pugi::xml_node prediction : OkRoot(document, answer).children("prediction")) {
    predictions.push_back({prediction.child_value("place_id"), prediction.child_value("description")});
  }
  return predictions;
}

std::vector<PlaceResult> ParsePlaceResults(std::string_view answer) {
  pugi::xml_document document;
  std::vector<PlaceResult> results;
  for (const pugi::xml_node result : OkRoot(document, answer).children("result")) {
    const pugi::xml_node location = result.child("geometry").child("location");
    results.push_back({result.child_value("place_id"), result.child_value("name"),
                       {NumberOf<float>(location.child("lng")), NumberOf<float>(location.child("lat"))}});
  }
  return results;
}

std::optional<DirectionsRoute> ParseFirstRoute(std::string_view answer) {
  pugi::xml_document document;
  const pugi::xml_node route = Root(document, answer).child("route");
  if (!route) return std::nullopt;
  DirectionsRoute parsed;
  parsed.overviewPolyline = DecodePolyline(Trimmed(route.child("overview_polyline").child_value("points")));
  for (const pugi::xml_node leg : route.children("leg")) parsed.legDurations.push_back(NumberOf<int>(leg.child("duration").child("value")));
  return parsed;
}

}  // namespace mapview
