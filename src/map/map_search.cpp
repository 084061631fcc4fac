// The Map's address search and routing over the online maps service.
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/number_text.h"
#include "map/map.h"
#include "mapview/drawing_layer.h"
#include "mapview/location_service.h"
#include "mapview/maps_service_parsers.h"
#include "mapview/tile_map.h"

namespace map {
namespace {

constexpr engine::Color kRouteColor{0.0F, 0.0F, 1.0F, 1.0F};
constexpr float kRouteWidth = 3.0F;

// Sends the request and waits, a frame at a time, for its own answer: complete reads the answer
// when it arrives, and the caller's callback gets what was read. The request lives as long as the
// routine, which dies with the map.
template <class Result>
engine::Routine AwaitAnswer(Map& owner, engine::HttpClient& http, std::unique_ptr<mapview::MapsServiceRequest> request,
                            std::function<Result(const std::string&)> complete,
                            std::function<void(const Result&)> callback) {
  // Cleared before sending, since the completion handlers set it again when the answer arrives.
  owner.resultsCompleted = false;
  std::optional<Result> answer;
  // Attached before Send so that an answer arriving at once is not missed. The references point
  // into the routine's own frame, where the request lives too, so they last as long as the
  // listener can be called.
  request->onComplete.AddListener([&answer, &complete](const std::string& text) { answer = complete(text); });
  request->Send(http);
  // Waits on its own answer, not on resultsCompleted, which an overlapping request may set or
  // clear.
  co_await engine::Until{[&answer] { return answer.has_value(); }};
  if (callback) callback(*answer);
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // " 12 " has its first non-blank at 1 and its last at 2, so 2 - 1 + 1 = 2 characters are kept.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole piece of text as a finite number, blanks around it allowed.
std::optional<float> Number(std::string_view text) {
  text = Trimmed(text);
  // Drops a leading plus, so "+5" is read as "5". "+-5" keeps it, as stripping would turn it into
  // a valid -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  const std::optional<float> value = engine::ParseFloat(text);
  // Refuses infinities and NaN, which cannot be a position; such text then goes to the text
  // search.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

Map::MapPlace PlaceOf(const mapview::PlaceResult& result) { return {result.placeId, result.name, result.location}; }

}  // namespace

std::optional<engine::Vec2> Map::CoordinatePair(std::string_view address) {
  const auto comma = address.find(',');
  // Exactly one comma is needed: "1,2,3" is not a pair. "-16.9, 32.6" gives longitude -16.9 and
  // latitude 32.6, while "Main Street, 12" fails on its first half below and is searched as text.
  if (comma == std::string_view::npos || address.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
  const auto longitude = Number(address.substr(0, comma));
  const auto latitude = Number(address.substr(comma + 1));
  if (!longitude || !latitude) return std::nullopt;
  return engine::Vec2{*longitude, *latitude};
}

void Map::SearchAddresses(const std::string& address, SearchCallback OnGoogleAPISearchComplete) {
  if (const auto coordinates = CoordinatePair(address)) {
    SearchAddressesByCoordenates(*coordinates, std::move(OnGoogleAPISearchComplete));
    return;
  }
  StartRoutine(AwaitAnswer<Places>(
      *this, http_, std::make_unique<mapview::PlaceAutocompleteRequest>(service_, address),
      [this](const std::string& results) { return GoogleAPI_SearchComplete(results); },
      std::move(OnGoogleAPISearchComplete)));
}

void Map::SearchAddressesByCoordenates(engine::Vec2 coordenates, SearchCallback OnGoogleAPISearchComplete) {
  StartRoutine(AwaitAnswer<Places>(
      *this, http_, std::make_unique<mapview::ReverseGeocodingRequest>(service_, coordenates),
      [this](const std::string& results) { return GoogleAPI_CoordenatesSearchComplete(results); },
      std::move(OnGoogleAPISearchComplete)));
}

void Map::GetAddressInfo(const std::string& placeId, PlaceCallback OnGoogleAPIGetInfoComplete) {
  StartRoutine(AwaitAnswer<MapPlace>(
      *this, http_, std::make_unique<mapview::PlaceDetailsRequest>(service_, placeId),
      [this](const std::string& results) { return GoogleAPI_PlaceIDComplete(results); },
      std::move(OnGoogleAPIGetInfoComplete)));
}

Map::Places Map::GoogleAPI_SearchComplete(const std::string& results) {
  resultsCompleted = true;
  const std::vector<mapview::PlacePrediction> predictions = mapview::ParsePlaceAutocomplete(results);
  // Emptied first so that an answer without predictions leaves none, not the results of an earlier
  // search.
  searchResults.reset();
  if (!predictions.empty()) {
    std::vector<MapPlace> places;
    // No position is taken from a prediction, so coordenates stays (0, 0); GetAddressInfo with the
    // placeId can fetch it.
    for (const auto& prediction : predictions) places.push_back({prediction.placeId, prediction.description, {}});
    searchResults = std::move(places);
  }
  // Returned by value, so the waiting routine's copy survives a later search overwriting the
  // shared field.
  return searchResults;
}

Map::Places Map::GoogleAPI_CoordenatesSearchComplete(const std::string& results) {
  resultsCompleted = true;
  const std::vector<mapview::PlaceResult> found = mapview::ParsePlaceResults(results);
  searchResults.reset();
  if (!found.empty()) {
    std::vector<MapPlace> places;
    for (const auto& result : found) places.push_back(PlaceOf(result));
    searchResults = std::move(places);
  }
  return searchResults;
}

Map::MapPlace Map::GoogleAPI_PlaceIDComplete(const std::string& results) {
  resultsCompleted = true;
  const std::vector<mapview::PlaceResult> found = mapview::ParsePlaceResults(results);
  mapPlace = found.empty() ? MapPlace{} : PlaceOf(found.front());
  return mapPlace;
}

void Map::StartFindBestRoute(bool drawRouteMap, engine::Vec2 goToCoordenates, TravelTimeCallback action) {
  // Copied before the listener below moves action away.
  GetHowMuchTime = action;
  drawInMap = drawRouteMap;
  if (GOOGLE_API_KEY().empty()) engine::Log::Warning("Please specify Google API Key");
  std::erase_if(routeRequests_, [](const auto& request) { return request->IsDone(); });
  auto request = std::make_unique<mapview::DirectionsRequest>(service_, Location().Position(), goToCoordenates);
  // Captures this call's own flag and action, so a second route request that overwrites the shared
  // fields does not redirect the first answer.
  request->onComplete.AddListener([this, drawRouteMap, action = std::move(action)](const std::string& response) {
    FinishRoute(response, drawRouteMap, action);
  });
  request->Send(http_);
  routeRequests_.push_back(std::move(request));
}

void Map::OnGoogleDirectionsComplete(const std::string& response) { FinishRoute(response, drawInMap, GetHowMuchTime); }

void Map::FinishRoute(const std::string& response, bool drawRoute, const TravelTimeCallback& action) {
  const std::optional<mapview::DirectionsRoute> route = mapview::ParseFirstRoute(response);
  // Without a route nothing is drawn and action is not called, so a caller must not wait on it
  // alone.
  if (!route) return;
  if (drawRoute) {
    // Without a drawing layer the line is skipped, yet the time below is still reported.
    if (mapview::DrawingLayer* drawing = MapView().Drawing()) drawing->AddLine(route->overviewPolyline, kRouteColor, kRouteWidth);
  }
  std::int32_t seconds = 0;
  // A route's time is the sum over its legs: 600 and 300 give 900.
  for (const int duration : route->legDurations) seconds += duration;
  if (action) action(seconds);
}

void Map::ClearMapp() {
  if (mapview::DrawingLayer* drawing = MapView().Drawing()) drawing->RemoveAt(0);
}

}  // namespace map
