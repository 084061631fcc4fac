// The map controller's template: builds the map's node with the map view (tiles, markers, lines,
// location service, inertia) and the Map controller wired to it, from the map's settings. The
// main map screen keeps one MapTemplate and, when Map::Instance() is empty, instantiates it under
// its own node, below the dock pointers:
//
//   map::MapTemplate mapPrefab(map::MapSettings::FromConfig(config, dataDir, dataFolder, position),
//                              httpClient);
//   ...
//   if (map::Map::Instance() == nullptr) mapPrefab.Instantiate(screenRoot);
//
// A pointer over a marker: marker = Map::Instance()->CreateMarker_UiBubble(position); subscribe to
// the map view's onChangePosition and onChangeZoom; in the handler place the pointer at
// map->ScreenPointOf(marker->Position()) raised by marker->PixelHeight() (screen y grows downwards),
// converted with the canvas node's WorldToLocal; unsubscribe and Remove_Marker when done
// (UIBubblePopupPrefab does exactly this).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/config/config.h"
#include "engine/http/http_client.h"
#include "engine/math.h"
#include "mapview/map_view.h"
#include "mapview/maps_service_request.h"
#include "mapview/offline_basemap.h"
#include "mapview/tile_source.h"

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace map {

class Map;

struct MapSettings {
  // Centre, zoom and limits, style, default marker picture, emulated position.
  mapview::MapViewSettings view;
  // Online tile URL templates per style text (none by default), their key and attribution, the
  // disk cache's folder and bounds.
  mapview::TileSourceSettings tiles;
  // The region's coastline for the offline basemap (data/coastline.bin).
  std::filesystem::path coastlineFile;
  // The online maps service's host and key.
  mapview::MapsServiceAccess service;

  // The settings the app's configuration gives: tile templates, attribution and key, the service's
  // host and key, the coastline in the app's data folder, the tile cache in the persistent data
  // folder, and the emulated position (the command line's --position).
  [[nodiscard]] static MapSettings FromConfig(const engine::Config& config, const std::filesystem::path& dataFolder,
                                              const std::filesystem::path& persistentFolder,
                                              std::optional<engine::Vec2> emulatedPosition);
};

class MapTemplate {
 public:
  // Reads the coastline once, for every map it builds. The client must outlive the maps.
  MapTemplate(MapSettings settings, engine::HttpClient& http);

  // A detached node "Map" that stretches over the parent it is added to; its Map is
  // Map::Instance() from now on.
  [[nodiscard]] std::unique_ptr<engine::Node> Build(engine::Runtime& runtime) const;
  // Builds the map and adds it as the parent's child at the index (first by default, so the
  // parent's other children draw over it).
  Map& Instantiate(engine::Node& parent, int index = 0) const;

 private:
  MapSettings settings_;
  engine::HttpClient& http_;
  std::shared_ptr<const mapview::OfflineBasemap> basemap_;
};

}  // namespace map
