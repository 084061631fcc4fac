// Puts a whole map view on a node: the tile map with its tile source, the marker manager, the
// drawing layer, the location service and the inertia, wired to each other. The node is stretched
// over its parent and clips what it draws (tiles reach past its edges). Whoever builds the map
// (the map controller's template) calls this once and keeps the parts it needs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/texture.h"
#include "mapview/drawing_layer.h"
#include "mapview/location_service.h"
#include "mapview/map_inertia.h"
#include "mapview/marker_manager.h"
#include "mapview/tile_map.h"
#include "mapview/tile_source.h"

namespace engine {
class Node;
}

namespace mapview {

struct MapViewSettings {
  GeoPosition centre{-16.95, 32.74};  // Madeira
  int zoom = 10;
  int minZoom = 3;
  int maxZoom = 18;
  // Where the map's centre may go (none: anywhere), so that the map cannot be lost in the ocean.
  std::optional<GeoBounds> centreBounds;
  std::string style = "google.terrain";
  // What markers without a picture of their own show; none draws nothing for them.
  std::shared_ptr<engine::Texture> defaultMarkerPicture;
  // The device position on a machine without a receiver (x longitude, y latitude); none: no fix.
  std::optional<engine::Vec2> emulatedPosition;
};

struct MapViewParts {
  TileMap& map;
  MarkerManager& markers;
  DrawingLayer& drawing;
  LocationService& location;
  MapInertia& inertia;
};

MapViewParts BuildMapView(engine::Node& node, const MapViewSettings& settings, std::unique_ptr<TileSource> tiles);

}  // namespace mapview
