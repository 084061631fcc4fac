// Web Mercator for 256-pixel tiles, as slippy maps number them: at zoom z the world is a square of
// 256 * 2^z pixels, x grows east from longitude -180 and y grows south from latitude +85.0511.
// Tile (x, y) at zoom z covers world pixels [256x, 256x + 256) x [256y, 256y + 256).
#pragma once

namespace mapview {

inline constexpr int kTileSize = 256;
// The latitude at which the projected world is square; positions beyond it are clamped to it.
inline constexpr double kMaxLatitude = 85.05112877980659;

// Decimal degrees, x the longitude and y the latitude.
struct GeoPosition {
  double longitude = 0.0;
  double latitude = 0.0;
};

// World pixels at one zoom; fractions are kept, so a point is placed to sub-pixel precision.
struct WorldPoint {
  double x = 0.0;
  double y = 0.0;
};

struct TileId {
  int zoom = 0;
  int x = 0;
  int y = 0;

  constexpr bool operator==(const TileId&) const = default;
};

// A longitude/latitude box.
struct GeoBounds {
  double west = 0.0;
  double south = 0.0;
  double east = 0.0;
  double north = 0.0;

  [[nodiscard]] constexpr bool Contains(GeoPosition p) const {
    return p.longitude >= west && p.longitude <= east && p.latitude >= south && p.latitude <= north;
  }
};

// Width and height of the world in pixels at the zoom: 256 * 2^zoom.
[[nodiscard]] double WorldSize(int zoom);

[[nodiscard]] WorldPoint ToWorld(GeoPosition position, int zoom);
[[nodiscard]] GeoPosition FromWorld(WorldPoint point, int zoom);

// The tile holding the position, clamped to the tiles that exist at the zoom.
[[nodiscard]] TileId TileAt(GeoPosition position, int zoom);
// The geographic box a tile covers.
[[nodiscard]] GeoBounds TileBounds(TileId tile);

}  // namespace mapview
