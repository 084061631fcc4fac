/*
 * Puts map calls from the rest of the app through to the linked parts: view, location, markers and
 * inertia. The one shared pointer to the live map is set on construction and cleared on
 * destruction, and callers get it through Instance() or Live(). The private accessors dereference
 * the links unchecked, so RequireLinks has to pass first. Distances and bearings are worked out
 * here from single-precision positions, with a fallback position standing in for the user's while
 * there is no fix.
 */
#include "map/map.h"

#include <cmath>
#include <utility>

#include "engine/errors.h"
#include "engine/log.h"
#include "mapview/location_service.h"
#include "mapview/map_inertia.h"
#include "mapview/marker_manager.h"
#include "mapview/tile_map.h"

namespace map {
namespace {

Map* instance = nullptr;

constexpr double kEarthRadiusKm = 6371.0;
// A position counts as (0, 0), no fix, when its squared length is below 1e-5 squared, both in
// single precision.
constexpr float kSquaredEpsilon = 9.99999944e-11F;

mapview::GeoPosition Widened(engine::Vec2 position) { return {position.x, position.y}; }

}  // namespace

Map::Map(mapview::MapsServiceAccess service, engine::HttpClient& http) : service_(std::move(service)), http_(http) {
  instance = this;
}

Map::~Map() {
  // Only the registered map clears the pointer: if a newer map has taken it over, the older one
  // going away must not unregister the newer.
  if (instance == this) instance = nullptr;
}

void Map::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Marked for destruction counts as gone, although the object is freed only at the frame's end.
Map* Map::Instance() { return instance != nullptr && !instance->IsDestroyed() ? instance : nullptr; }

Map& Map::Live() {
  Map* live = Instance();
  if (live == nullptr) throw engine::MissingReferenceError("There is no map yet");
  return *live;
}

std::string Map::StyleText(MapType mapType) {
  switch (mapType) {
    case MapType::terrain: return "google.terrain";
    case MapType::satellite: return "google.satellite";
    case MapType::relief: return "google.relief";
  }
  // Reached only by a value outside the three members: 7 gives "google.7".
  return "google." + std::to_string(static_cast<std::int32_t>(mapType));
}

void Map::RequireLinks(engine::LinkCheck& check) const {
  check.Require("map", map).Require("myLocation", myLocation).Require("markers", markers).Require("inertia", inertia);
}

mapview::TileMap& Map::MapView() const { return *map; }
mapview::LocationService& Map::Location() const { return *myLocation; }
mapview::MarkerManager& Map::Markers() const { return *markers; }

// --- Position and view ---------------------------------------------------------------------------

bool Map::IsMyLocationValid() const {
  const engine::Vec2 p = Location().Position();
  const float squared = p.x * p.x + p.y * p.y;
  // A position of (0.000003, 0.000004) gives 2.5e-11, below the limit of about 1e-10, and counts
  // as no fix; a NaN coordinate also fails the comparison.
  return squared >= kSquaredEpsilon;
}

void Map::GoToMyLocation() {
  if (IsMyLocationValid()) GoToTheseCoordinates(Location().Position());
}

void Map::GoToTheseCoordinates(engine::Vec2 coordenates) { MapView().SetPosition(Widened(coordenates)); }

void Map::FollowMyLocation(bool follow) { Location().SetFollow(follow); }

engine::Vec2 Map::GetMapLocationCoordenates() const {
  const mapview::GeoPosition centre = MapView().Position();
  return {static_cast<float>(centre.longitude), static_cast<float>(centre.latitude)};
}

void Map::ChangeMapType(MapType mapType) { MapView().SetStyle(StyleText(mapType)); }

bool Map::Is_MapTypeSatellite() const { return MapView().Style() == StyleText(MapType::satellite); }

void Map::OnMapStop(std::function<void()> action, bool enable) {
  mapview::MapInertia& stops = *inertia;
  if (enable) {
    stops.onMapStopped.AddListener(std::move(action));
  } else {
    // The given action plays no part here; listeners added by other callers go too.
    stops.onMapStopped.RemoveAllListeners();
  }
}

// --- Distances -----------------------------------------------------------------------------------

double Map::toRad(double degrees) { return degrees * 3.1415927410125732 / 180.0; }

float Map::Check_Distance_by_Coordinates_From_Your_Location(engine::Vec2 Coordinates) const {
  return Check_Distance_by_Coordinates_From_Two_Location(FindMyPosition(), Coordinates);
}

float Map::Check_Distance_by_Coordinates_From_Two_Location(engine::Vec2 Coordinates1, engine::Vec2 Coordinates2) {
  // The differences are taken in single precision, as the positions are, and then widened.
  const float latitudeDifference = Coordinates2.y - Coordinates1.y;
  // Crossing the 180th meridian needs no special case: 179 to -179 gives -358, and the squared
  // sine of half of it equals that for 2 degrees.
  const float longitudeDifference = Coordinates2.x - Coordinates1.x;
  const double dLat = toRad(latitudeDifference);
  const double dLon = toRad(longitudeDifference);
  const double lat1 = toRad(Coordinates1.y);
  const double lat2 = toRad(Coordinates2.y);
  // Haversine formula: a is the squared half-chord between the points on a unit sphere. For 1
  // degree of latitude along one meridian, a is the square of sin(0.5 degrees), c comes to about
  // 0.01745 radians and the result to about 111.2 km.
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::sin(dLon / 2) * std::sin(dLon / 2) * std::cos(lat1) * std::cos(lat2);
  const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
  return static_cast<float>(c * kEarthRadiusKm);
}

float Map::BearingFromYourLocation(engine::Vec2 Coordinates) const {
  return BearingBetween(FindMyPosition(), Coordinates);
}

float Map::BearingBetween(engine::Vec2 Coordinates1, engine::Vec2 Coordinates2) {
  // The same conversions as the distance, so a range and its bearing describe one great circle.
  const float longitudeDifference = Coordinates2.x - Coordinates1.x;
  const double dLon = toRad(longitudeDifference);
  const double lat1 = toRad(Coordinates1.y);
  const double lat2 = toRad(Coordinates2.y);
  // East and north parts of the starting direction, so atan2 with east first measures clockwise
  // from north. From (0, 0) to (-10, 0) east is about -0.17 and north 0, giving -90 degrees.
  const double east = std::sin(dLon) * std::cos(lat2);
  const double north = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  const double degrees = std::atan2(east, north) / toRad(1.0);
  // atan2 gives -180 to 180; adding 360 makes it non-negative and fmod takes 360 itself back to 0.
  // So -90 becomes 270 and 0 stays 0.
  const double bearing = std::fmod(degrees + 360.0, 360.0);
  return static_cast<float>(bearing);
}

engine::Vec2 Map::FindMyPosition() const { return IsMyLocationValid() ? Location().Position() : kFallbackPosition; }

// --- Markers -------------------------------------------------------------------------------------

bool Map::CheckIfMarkersExist() const { return markers != nullptr && !markers->IsDestroyed(); }

mapview::Marker* Map::CreateMarker_UiBubble(engine::Vec2 Localization) {
  return &Markers().Create(Widened(Localization), nullptr, "");
}

void Map::CreateMarker(engine::Vec2 Localization, std::shared_ptr<engine::Texture> Image, std::int32_t /*Num*/) {
  Markers().Create(Widened(Localization), std::move(Image), "");
}

void Map::Update_Marker(engine::Vec2 newPosition) {
  mapview::MarkerManager& manager = Markers();
  if (manager.Count() >= 2) manager.At(1).SetPosition(Widened(newPosition));
}

void Map::Remove_Marker(const mapview::Marker* marker) {
  if (marker != nullptr) Markers().Remove(*marker);
}

void Map::Remove_GeoPoints() {
  mapview::MarkerManager& manager = Markers();
  // The pointers are copied out first because Remove changes the list that Items() walks; each is
  // used only until its own marker is removed.
  std::vector<const mapview::Marker*> snapshot;
  for (const auto& marker : manager.Items()) snapshot.push_back(marker.get());
  for (const mapview::Marker* marker : snapshot) {
    if (marker->Picture()) continue;
    engine::Log::Info("Apaga ");
    manager.Remove(*marker);
  }
}

void Map::Filter_GeoPoints() { Remove_GeoPoints(); }

void Map::GeoPoint_clicked(std::int32_t num) { SelectGeoPoint(num); }

void Map::SelectGeoPoint(std::int32_t /*num*/) {}

engine::Routine Map::ChangeMyTexture() {
  co_await engine::Until{[this] { return CheckIfMarkersExist(); }};
  for (const auto& marker : markers->Items()) {
    // Shared pointers compare by identity, so an equal picture loaded separately is left alone.
    // With a null defaultPicture, the markers without a picture match.
    if (marker->Picture() == defaultPicture) marker->SetPicture(defaultPicture);
  }
}

}  // namespace map
