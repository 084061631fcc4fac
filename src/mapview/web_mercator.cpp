/*
 * Converts between degrees, world pixels and tile numbers. TileAt goes through ToWorld and
 * TileBounds through FromWorld, and both projections scale by WorldSize, so results can be
 * combined only when they were taken at the same zoom.
 */
#include "mapview/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mapview {

double WorldSize(int zoom) { return std::ldexp(static_cast<double>(kTileSize), zoom); }

WorldPoint ToWorld(GeoPosition position, int zoom) {
  const double size = WorldSize(zoom);
  // At a pole sinLat would be 1 or -1 and the logarithm below would not be finite.
  const double latitude = std::clamp(position.latitude, -kMaxLatitude, kMaxLatitude);
  const double sinLat = std::sin(latitude * std::numbers::pi / 180.0);
  const double x = (position.longitude + 180.0) / 360.0;
  const double y = 0.5 - std::log((1.0 + sinLat) / (1.0 - sinLat)) / (4.0 * std::numbers::pi);
  return {x * size, y * size};
}

GeoPosition FromWorld(WorldPoint point, int zoom) {
  const double size = WorldSize(zoom);
  const double longitude = point.x / size * 360.0 - 180.0;
  const double n = std::numbers::pi * (1.0 - 2.0 * point.y / size);
  const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
  return {longitude, latitude};
}

TileId TileAt(GeoPosition position, int zoom) {
  const WorldPoint world = ToWorld(position, zoom);
  // At zoom 2 the world is 1024 pixels wide, so last is 3: longitude 180 gives x = 1024 and floor
  // 4, which is clamped to column 3.
  const double last = WorldSize(zoom) / kTileSize - 1.0;
  const auto index = [last](double pixels) {
    return static_cast<int>(std::clamp(std::floor(pixels / kTileSize), 0.0, last));
  };
  return {zoom, index(world.x), index(world.y)};
}

GeoBounds TileBounds(TileId tile) {
  const GeoPosition northWest =
      FromWorld({static_cast<double>(tile.x) * kTileSize, static_cast<double>(tile.y) * kTileSize}, tile.zoom);
  // The south-east corner is the north-west corner of the diagonal neighbour, so adjacent tiles
  // share their edges.
  const GeoPosition southEast = FromWorld(
      {static_cast<double>(tile.x + 1) * kTileSize, static_cast<double>(tile.y + 1) * kTileSize}, tile.zoom);
  return {northWest.longitude, southEast.latitude, southEast.longitude, northWest.latitude};
}

}  // namespace mapview
