// The app's one controller over the map view: where the user is, centring and following, the map
// centre, the map style, distances from the user, map markers, and the requests to the online maps
// service (address search, reverse geocoding, place details, routes; map_search.cpp).
//
// The controller registers itself as Map::Instance() the moment it is created and clears it when
// it is destroyed; the rest of the app reaches it only that way and takes no instance as a map
// that is not ready yet. Its map view and companions are wired by its template (map_template.h),
// on the same node; it never creates or looks them up.
//
// Positions are single precision, x the longitude and y the latitude, in decimal degrees;
// distances are kilometres.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/http/http_client.h"
#include "engine/links.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "mapview/maps_service_request.h"

namespace mapview {
class TileMap;
class LocationService;
class MarkerManager;
class MapInertia;
class Marker;
}  // namespace mapview

namespace map {

class Map : public engine::Behaviour {
 public:
  enum class MapType : std::int32_t { terrain = 0, satellite = 1, relief = 2 };

  // A found place; coordenates (0, 0) when the answer carried none.
  struct MapPlace {
    std::string placeId;
    std::string addressName;
    engine::Vec2 coordenates;
    bool operator==(const MapPlace&) const = default;
  };

  // A search's results: none when nothing was found (never an empty list).
  using Places = std::optional<std::vector<MapPlace>>;
  using SearchCallback = std::function<void(const Places&)>;
  using PlaceCallback = std::function<void(const MapPlace&)>;
  using TravelTimeCallback = std::function<void(std::int32_t)>;

  // Where the user stands while the device has no position fix.
  static constexpr engine::Vec2 kFallbackPosition{-16.927F, 32.658F};

  // The service's host and key come from the configuration; the client must outlive the map.
  Map(mapview::MapsServiceAccess service, engine::HttpClient& http);
  ~Map() override;

  [[nodiscard]] static Map* Instance();
  // The same for callers that cannot do without it: raises MissingReferenceError while there is none.
  [[nodiscard]] static Map& Live();
  // The map view's style text of a map type: "google." and the member's name.
  [[nodiscard]] static std::string StyleText(MapType mapType);

  // --- Fields ------------------------------------------------------------------------------------
  // The key sent with every request to the online maps service; read-only, from the configuration.
  [[nodiscard]] const std::string& GOOGLE_API_KEY() const { return service_.key; }
  // The picture ChangeMyTexture applies again.
  std::shared_ptr<engine::Texture> defaultPicture;
  mapview::TileMap* map = nullptr;
  mapview::LocationService* myLocation = nullptr;
  mapview::MarkerManager* markers = nullptr;
  mapview::MapInertia* inertia = nullptr;
  // The four parts of the map view, checked when the map is built.
  void RequireLinks(engine::LinkCheck& check) const;
  // Receiver of the travel time of the last route request.
  TravelTimeCallback GetHowMuchTime;
  // Whether the last route request draws its line.
  bool drawInMap = false;
  // The last address or coordinate search's results, the last place details, and whether the
  // answer to the last request started has arrived. Each request also keeps its own answer, so
  // overlapping requests each hand their caller their own result.
  Places searchResults;
  MapPlace mapPlace;
  bool resultsCompleted = false;

  // --- Position and view -------------------------------------------------------------------------
  [[nodiscard]] bool IsMyLocationValid() const;
  void GoToMyLocation();
  void GoToTheseCoordinates(engine::Vec2 coordenates);
  void FollowMyLocation(bool follow);
  [[nodiscard]] engine::Vec2 GetMapLocationCoordenates() const;
  void ChangeMapType(MapType mapType);
  [[nodiscard]] bool Is_MapTypeSatellite() const;
  // enable: adds the action to the map-stopped notification; otherwise empties it entirely.
  void OnMapStop(std::function<void()> action, bool enable);

  // --- Distances ---------------------------------------------------------------------------------
  [[nodiscard]] float Check_Distance_by_Coordinates_From_Your_Location(engine::Vec2 Coordinates) const;
  [[nodiscard]] static float Check_Distance_by_Coordinates_From_Two_Location(engine::Vec2 Coordinates1,
                                                                             engine::Vec2 Coordinates2);
  // Degrees to radians with single precision's pi, as the distances are defined.
  [[nodiscard]] static double toRad(double degrees);
  // The true bearing, in degrees from north clockwise in [0, 360), at which the great circle from
  // the first position sets out towards the second; from the user's position for the first form.
  [[nodiscard]] float BearingFromYourLocation(engine::Vec2 Coordinates) const;
  [[nodiscard]] static float BearingBetween(engine::Vec2 Coordinates1, engine::Vec2 Coordinates2);
  static constexpr double kKilometresPerNauticalMile = 1.852;
  [[nodiscard]] engine::Vec2 FindMyPosition() const;

  // --- Markers -----------------------------------------------------------------------------------
  [[nodiscard]] bool CheckIfMarkersExist() const;
  // An anchor marker for an interface element that follows it: the default picture, no label.
  mapview::Marker* CreateMarker_UiBubble(engine::Vec2 Localization);
  // Image none gives the default picture; Num has no use.
  void CreateMarker(engine::Vec2 Localization, std::shared_ptr<engine::Texture> Image, std::int32_t Num);
  // Moves the second marker, when there are at least two.
  void Update_Marker(engine::Vec2 newPosition);
  void Remove_Marker(const mapview::Marker* marker);
  // Removes every marker without a picture of its own, logging "Apaga " for each.
  void Remove_GeoPoints();
  void Filter_GeoPoints();
  void GeoPoint_clicked(std::int32_t num);
  void SelectGeoPoint(std::int32_t num);
  // Waits until the marker manager exists, then gives every marker showing defaultPicture that
  // picture again, so it is read again and the map redraws.
  engine::Routine ChangeMyTexture();

  // --- Address search and routing (map_search.cpp) ------------------------------------------------
  // Two numbers joined by one comma are a coordinate pair, longitude first, and reverse-geocoded;
  // any other text is searched as text.
  void SearchAddresses(const std::string& address, SearchCallback OnGoogleAPISearchComplete);
  void SearchAddressesByCoordenates(engine::Vec2 coordenates, SearchCallback OnGoogleAPISearchComplete);
  void GetAddressInfo(const std::string& placeId, PlaceCallback OnGoogleAPIGetInfoComplete);
  // A route from the device position (not the fallback) to the destination.
  void StartFindBestRoute(bool drawRouteMap, engine::Vec2 goToCoordenates, TravelTimeCallback action);
  // Removes the drawing layer's first element, the route line when one was drawn.
  void ClearMapp();

  // The completion handlers: each reads an answer text into the shared result fields and
  // returns what it read.
  Places GoogleAPI_SearchComplete(const std::string& results);
  Places GoogleAPI_CoordenatesSearchComplete(const std::string& results);
  MapPlace GoogleAPI_PlaceIDComplete(const std::string& results);
  // Uses drawInMap and GetHowMuchTime, as the last route request left them.
  void OnGoogleDirectionsComplete(const std::string& response);

 protected:
  void OnDestroy() override;

 private:
  // The coordinate pair a search text stands for, when it is one.
  [[nodiscard]] static std::optional<engine::Vec2> CoordinatePair(std::string_view address);
  void FinishRoute(const std::string& response, bool drawRoute, const TravelTimeCallback& action);
  [[nodiscard]] mapview::TileMap& MapView() const;
  [[nodiscard]] mapview::LocationService& Location() const;
  [[nodiscard]] mapview::MarkerManager& Markers() const;

  mapview::MapsServiceAccess service_;
  engine::HttpClient& http_;
  // Route requests answered through callbacks; dropped once done.
  std::vector<std::unique_ptr<mapview::MapsServiceRequest>> routeRequests_;
};

}  // namespace map
