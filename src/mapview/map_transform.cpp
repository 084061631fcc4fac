/*
 * Holds the centre twice, as a geographic position and as centreWorld_, its projection at the
 * current zoom, from which view points, positions and visible tiles are worked out. Moves of the
 * centre end in SetCentre, which wraps, clamps and reprojects; Pan and PlaceAt reach it through
 * SetCentreWorld. A zoom change reprojects the same centre.
 */
#include "mapview/map_transform.h"

#include <algorithm>
#include <cmath>

namespace mapview {
namespace {

// The longitude in -180..180; values already inside are kept as they are.
double WrapLongitude(double longitude) {
  if (longitude >= -180.0 && longitude <= 180.0) return longitude;
  // 190 gives fmod(370, 360) = 10 and so -170; -190 gives -10, raised to 350, and so 170.
  const double wrapped = std::fmod(longitude + 180.0, 360.0);
  return (wrapped < 0.0 ? wrapped + 360.0 : wrapped) - 180.0;
}

}  // namespace

// In the body: the zoom is declared after the projected centre.
MapTransform::MapTransform() { centreWorld_ = ToWorld(centre_, zoom_); }

void MapTransform::SetCentre(GeoPosition centre) {
  centre_ = {WrapLongitude(centre.longitude), std::clamp(centre.latitude, -kMaxLatitude, kMaxLatitude)};
  // Applied after the wrap, so the bounds are compared with a longitude in -180..180. They need
  // west <= east and south <= north, as std::clamp requires.
  if (centreBounds_) {
    centre_ = {std::clamp(centre_.longitude, centreBounds_->west, centreBounds_->east),
               std::clamp(centre_.latitude, centreBounds_->south, centreBounds_->north)};
  }
  centreWorld_ = ToWorld(centre_, zoom_);
}

void MapTransform::SetCentreBounds(std::optional<GeoBounds> bounds) {
  centreBounds_ = bounds;
  // Setting the current centre again passes it through the new bounds.
  SetCentre(centre_);
}

void MapTransform::SetZoom(int zoom) {
  zoom_ = std::clamp(zoom, minZoom_, maxZoom_);
  // The projection depends on the zoom, so the old world point would be a different place at the
  // new one.
  centreWorld_ = ToWorld(centre_, zoom_);
}

void MapTransform::SetZoomRange(int minZoom, int maxZoom) {
  // The minimum is settled first because it is the lower limit for the maximum: a range of 5 to 3
  // becomes 5 to 5.
  minZoom_ = std::clamp(minZoom, 0, kMaxZoomLimit);
  maxZoom_ = std::clamp(maxZoom, minZoom_, kMaxZoomLimit);
  SetZoom(zoom_);
}

engine::Vec2 MapTransform::ViewPoint(GeoPosition position) const {
  const WorldPoint centre = CentreWorld();
  const WorldPoint world = ToWorld(position, zoom_);
  const double size = WorldSize(zoom_);
  // The copy of the position nearest the centre.
  double dx = std::fmod(world.x - centre.x, size);
  // In a world 1000 units wide, a copy 900 to the right becomes the one 100 to the left.
  if (dx > size / 2) dx -= size;
  if (dx < -size / 2) dx += size;
  return {static_cast<float>(viewSize_.x / 2.0 + dx), static_cast<float>(viewSize_.y / 2.0 + (world.y - centre.y))};
}

GeoPosition MapTransform::PositionAt(engine::Vec2 viewPoint) const {
  const WorldPoint centre = CentreWorld();
  const WorldPoint world{centre.x + (viewPoint.x - viewSize_.x / 2.0), centre.y + (viewPoint.y - viewSize_.y / 2.0)};
  const GeoPosition position = FromWorld(world, zoom_);
  return {WrapLongitude(position.longitude), position.latitude};
}

bool MapTransform::Contains(GeoPosition position) const {
  const engine::Vec2 p = ViewPoint(position);
  return p.x >= 0.0F && p.x <= viewSize_.x && p.y >= 0.0F && p.y <= viewSize_.y;
}

void MapTransform::SetCentreWorld(WorldPoint world) {
  const double size = WorldSize(zoom_);
  // Only y is clamped, since the world does not repeat north and south; x may run past the world
  // because SetCentre wraps the longitude.
  SetCentre(FromWorld({world.x, std::clamp(world.y, 0.0, size)}, zoom_));
}

void MapTransform::Pan(engine::Vec2 delta) {
  const WorldPoint centre = CentreWorld();
  SetCentreWorld({centre.x - delta.x, centre.y - delta.y});
}

// PositionAt is evaluated before PlaceAt changes the zoom, so it reads the position under the
// point as currently shown.
void MapTransform::ZoomAbout(int zoom, engine::Vec2 viewPoint) { PlaceAt(PositionAt(viewPoint), viewPoint, zoom); }

void MapTransform::PlaceAt(GeoPosition position, engine::Vec2 viewPoint, int zoom) {
  // The zoom comes first: the projection below must use the clamped zoom_, not the requested one.
  SetZoom(zoom);
  const WorldPoint world = ToWorld(position, zoom_);
  SetCentreWorld({world.x - (viewPoint.x - viewSize_.x / 2.0), world.y - (viewPoint.y - viewSize_.y / 2.0)});
}

std::vector<TileSlot> MapTransform::VisibleTiles() const {
  std::vector<TileSlot> slots;
  if (viewSize_.x <= 0.0F || viewSize_.y <= 0.0F) return slots;
  const WorldPoint centre = CentreWorld();
  const double left = centre.x - viewSize_.x / 2.0;
  const double top = centre.y - viewSize_.y / 2.0;
  const int tilesPerSide = 1 << zoom_;
  // Columns are left unbounded so the world can repeat: a left edge half a tile west of it gives
  // column -1. For the last column, a right edge exactly at 3 tiles gives 3 - 1 = 2, without an
  // extra tile of no visible width.
  const int firstColumn = static_cast<int>(std::floor(left / kTileSize));
  const int lastColumn = static_cast<int>(std::ceil((left + viewSize_.x) / kTileSize)) - 1;
  const int firstRow = std::max(0, static_cast<int>(std::floor(top / kTileSize)));
  const int lastRow = std::min(tilesPerSide - 1, static_cast<int>(std::ceil((top + viewSize_.y) / kTileSize)) - 1);
  // The first tile's corner in 1/64 units, then whole tiles from it: every sum is exact in a float,
  // so neighbouring tiles meet without a seam.
  const auto quantised = [](double v) { return static_cast<float>(std::round(v * 64.0) / 64.0); };
  const engine::Vec2 first{quantised(firstColumn * static_cast<double>(kTileSize) - left),
                           quantised(firstRow * static_cast<double>(kTileSize) - top)};
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      // The remainder keeps the sign in C++, so the side is added back: at zoom 3, column -1
      // becomes (-1 + 8) % 8 = 7.
      const int x = ((column % tilesPerSide) + tilesPerSide) % tilesPerSide;
      const engine::Vec2 topLeft = first + engine::Vec2{static_cast<float>((column - firstColumn) * kTileSize),
                                                        static_cast<float>((row - firstRow) * kTileSize)};
      slots.push_back({{zoom_, x, row}, column, topLeft});
    }
  }
  const engine::Vec2 middle = viewSize_ / 2.0F;
  const auto distance = [middle](const TileSlot& slot) {
    const engine::Vec2 d = slot.topLeft + engine::Vec2{kTileSize / 2.0F, kTileSize / 2.0F} - middle;
    return d.x * d.x + d.y * d.y;
  };
  // Stable, so tiles equally far from the middle keep their row and column order.
  std::stable_sort(slots.begin(), slots.end(),
                   [&distance](const TileSlot& a, const TileSlot& b) { return distance(a) < distance(b); });
  return slots;
}

}  // namespace mapview
