/*
 * Turns the app's configuration into map settings and assembles map nodes from them. The
 * constructor prepares one offline basemap, which each Build shares with its new tile source along
 * with the HTTP client. Instantiate hands the detached node from Build to a parent and returns the
 * controller found on it.
 */
#include "map/map_template.h"

#include <utility>

#include "engine/accessible.h"
#include "engine/links.h"
#include "engine/node.h"
#include "map/map.h"
#include "mapview/coastline.h"

namespace map {
namespace {

// Below this folder of the persistent data folder the downloaded tiles are kept.
constexpr const char* kTileCacheFolder = "tiles";

}  // namespace

MapSettings MapSettings::FromConfig(const engine::Config& config, const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& persistentFolder,
                                    std::optional<engine::Vec2> emulatedPosition) {
  MapSettings settings;
  // The style text is both the configuration lookup and the key in urlTemplates, so the two cannot
  // drift apart.
  for (const Map::MapType type : {Map::MapType::terrain, Map::MapType::satellite, Map::MapType::relief}) {
    const std::string style = Map::StyleText(type);
    settings.tiles.urlTemplates[style] = config.TileUrlTemplate(style);
  }
  settings.tiles.key = config.mapsKey;
  settings.tiles.attribution = config.tileAttribution;
  settings.tiles.attributionUrl = config.tileAttributionUrl;
  settings.tiles.cacheFolder = persistentFolder / kTileCacheFolder;
  settings.coastlineFile = dataFolder / mapview::Coastline::kFileName;
  settings.service = {config.mapsApiHost, config.mapsKey};
  settings.view.emulatedPosition = emulatedPosition;
  return settings;
}

// basemap_ reads the path from settings_, not from the moved-from parameter, so settings_ must
// stay declared before basemap_.
MapTemplate::MapTemplate(MapSettings settings, engine::HttpClient& http)
    : settings_(std::move(settings)),
      http_(http),
      basemap_(std::make_shared<const mapview::OfflineBasemap>(mapview::Coastline::Load(settings_.coastlineFile))) {}

std::unique_ptr<engine::Node> MapTemplate::Build(engine::Runtime& runtime) const {
  auto root = engine::Node::Create(runtime, "Map");
  auto tiles = std::make_unique<mapview::TileSource>(runtime, basemap_, settings_.tiles, &http_);
  // The parts belong to root's tree; the controller below keeps plain pointers to them, valid only
  // while that tree lives.
  const mapview::MapViewParts parts = mapview::BuildMapView(*root, settings_.view, std::move(tiles));
  // A picture with a meaning: a screen reader says what the map shows.
  engine::Accessible& spoken = engine::Describe(*root);
  spoken.role = engine::AccessibleRole::Image;
  spoken.labelKey = "ACCESS_MAP";
  auto& controller = root->AddComponent<Map>(settings_.service, http_);
  controller.defaultPicture = settings_.view.defaultMarkerPicture;
  controller.map = &parts.map;
  controller.myLocation = &parts.location;
  controller.markers = &parts.markers;
  controller.inertia = &parts.inertia;
  // The check comes after the last assignment, since links still unset would be seen as missing.
  engine::VerifyLinks(controller, "The map");
  return root;
}

// The dereference relies on Build having added a Map to the very node it returns.
Map& MapTemplate::Instantiate(engine::Node& parent, int index) const {
  engine::Node& node = parent.AddChild(Build(parent.GetRuntime()), index);
  return *node.GetComponent<Map>();
}

}  // namespace map
