// The map's transform: centre, integer zoom with its limits and the size of the view, and the
// projection between geographic positions and points of the view. Pure state with no clock, no
// input and no I/O, so gestures, inertia and tests all move the map through the same few calls.
//
// View points are in the view's own units, one unit per tile pixel, with the origin at the view's
// top-left corner and y growing downwards. The world repeats east and west: a position is shown
// at its copy nearest the centre, and the centre's longitude stays within -180..180.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "mapview/web_mercator.h"

namespace mapview {

// One tile of the view: the tile to show (x wrapped into the world) and the view point of its
// top-left corner. column is the tile's x before wrapping, so repeats of the world stay apart.
struct TileSlot {
  TileId tile;
  int column = 0;
  engine::Vec2 topLeft;
};

class MapTransform {
 public:
  MapTransform();

  [[nodiscard]] GeoPosition Centre() const { return centre_; }
  // The latitude is clamped to the projected square, the longitude wrapped into -180..180, and both
  // into the centre's bounds when there are any.
  void SetCentre(GeoPosition centre);
  // Where the centre may go, whatever moves it (none: anywhere); the centre is brought inside now.
  void SetCentreBounds(std::optional<GeoBounds> bounds);

  [[nodiscard]] int Zoom() const { return zoom_; }
  [[nodiscard]] int MinZoom() const { return minZoom_; }
  [[nodiscard]] int MaxZoom() const { return maxZoom_; }
  // Clamped to the limits.
  void SetZoom(int zoom);
  // The limits are kept in 0..kMaxZoomLimit with min <= max; the zoom is clamped into them.
  void SetZoomRange(int minZoom, int maxZoom);

  [[nodiscard]] engine::Vec2 ViewSize() const { return viewSize_; }
  void SetViewSize(engine::Vec2 size) { viewSize_ = size; }

  [[nodiscard]] engine::Vec2 ViewPoint(GeoPosition position) const;
  [[nodiscard]] GeoPosition PositionAt(engine::Vec2 viewPoint) const;
  // Whether the position's view point lies within the view, edges included.
  [[nodiscard]] bool Contains(GeoPosition position) const;

  // Moves the map's content by the delta, as a finger dragging it would.
  void Pan(engine::Vec2 delta);
  // Sets the zoom (clamped) and keeps the position under the view point where it was.
  void ZoomAbout(int zoom, engine::Vec2 viewPoint);
  // Sets the zoom (clamped) and the centre so that the position lies at the view point.
  void PlaceAt(GeoPosition position, engine::Vec2 viewPoint, int zoom);

  // The tiles that cover the view, nearest the view's centre first.
  [[nodiscard]] std::vector<TileSlot> VisibleTiles() const;

  static constexpr int kMaxZoomLimit = 22;

 private:
  [[nodiscard]] WorldPoint CentreWorld() const { return centreWorld_; }
  void SetCentreWorld(WorldPoint world);

  GeoPosition centre_;
  std::optional<GeoBounds> centreBounds_;
  WorldPoint centreWorld_;  // the centre projected at the zoom, kept with them
  int zoom_ = 3;
  int minZoom_ = 3;
  int maxZoom_ = 18;
  engine::Vec2 viewSize_;
};

}  // namespace mapview
