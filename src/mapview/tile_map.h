// The slippy map: a behaviour on the map's node that keeps child nodes with engine::Image sprites
// for the visible tiles, the drawing layer's lines and the markers, so the generic renderer draws
// it. Under those it keeps a background in the style's sea colour, which is also what takes the
// map's touches. A tile not yet at hand shows what memory holds of another level in its place
// (the parent's part scaled up, or the children scaled down) until it comes, on a later frame.
//
// State: the centre (double longitude and latitude), the integer zoom with its limits, and the
// style text, read back exactly as written ("google.terrain", "google.satellite", "google.relief";
// an unknown text draws the road map's look). Every change of centre or zoom, by code or by a
// gesture, raises onChangePosition or onChangeZoom (or both) once the view has been redrawn.
//
// Gestures: a drag pans (through engine::DragHandler); two fingers pinch the zoom about their
// midpoint, a doubled distance being one level; the wheel zooms one level per notch about the
// pointer; a double tap zooms in one level about the tap. The user's touches go to the inertia
// component, which glides after a release.
//
// Screen points are in the run time's screen space (origin top-left, y down). One view unit is
// one tile pixel.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "mapview/line_overlay.h"
#include "mapview/map_transform.h"
#include "mapview/tile_source.h"
#include "mapview/web_mercator.h"

namespace engine {
class Node;
struct InputFrame;
}  // namespace engine

namespace mapview {

class MarkerManager;
class DrawingLayer;
class MapInertia;
class MapLayer;

class TileMap : public engine::DragHandler {
 public:
  explicit TileMap(std::unique_ptr<TileSource> tiles);
  ~TileMap() override;

  // --- Centre, zoom and style ------------------------------------------------------------------
  [[nodiscard]] GeoPosition Position() const { return transform_.Centre(); }
  // Raises onChangePosition, also when the centre stays where it was.
  void SetPosition(GeoPosition position);
  [[nodiscard]] int Zoom() const { return transform_.Zoom(); }
  // Clamped to the limits; raises onChangeZoom when the zoom changed.
  void SetZoom(int zoom);
  [[nodiscard]] int MinZoom() const { return transform_.MinZoom(); }
  [[nodiscard]] int MaxZoom() const { return transform_.MaxZoom(); }
  void SetZoomRange(int minZoom, int maxZoom);
  [[nodiscard]] const std::string& Style() const { return style_; }
  void SetStyle(std::string style);
  // Keeps the centre inside the bounds through every pan, glide, zoom and SetPosition (none: free).
  void SetCentreBounds(std::optional<GeoBounds> bounds);
  // Shows the provider's tiles (where a style has them) or the offline basemap only.
  void SetOnlineTiles(bool enabled);

  engine::Event<> onChangePosition;
  engine::Event<> onChangeZoom;

  // --- Projection --------------------------------------------------------------------------------
  [[nodiscard]] engine::Vec2 ScreenPointOf(GeoPosition position) const;
  [[nodiscard]] GeoPosition PositionAtScreenPoint(engine::Vec2 screenPoint) const;
  // Whether the position lies inside the visible map, edges included.
  [[nodiscard]] bool InsideVisibleMap(GeoPosition position) const;

  // --- Moves -------------------------------------------------------------------------------------
  // Moves the content by a delta in view units, as a drag does; the inertia's glide uses it.
  void PanBy(engine::Vec2 delta);
  // Zooms (clamped) about a screen point: the position under it stays under it.
  void ZoomAbout(int zoom, engine::Vec2 screenPoint);
  // Whether a finger (or the mouse button) that went down on the map is still down.
  [[nodiscard]] bool IsTouched() const { return !touches_.empty(); }
  // Whether the user is moving the map: a finger is down on it, or it glides after one.
  [[nodiscard]] bool IsMovedByUser() const;

  // --- Companions, set when the map view is built ------------------------------------------------
  void SetCompanions(MarkerManager* markers, DrawingLayer* drawing, MapInertia* inertia);
  [[nodiscard]] TileSource& Tiles() const { return *tiles_; }
  [[nodiscard]] DrawingLayer* Drawing() const { return drawing_; }

  // --- Gesture settings ---------------------------------------------------------------------------
  float doubleTapSeconds = 0.35F;
  float doubleTapDistance = 30.0F;
  // A touch that moves less than this and lifts within tapSeconds is a tap.
  float tapMovement = 10.0F;
  float tapSeconds = 0.3F;
  // The wheel axis of one notch.
  float wheelNotch = engine::kWheelAxisPerNotch;

  // --- The drawn nodes, for the front end's inspection and tests ----------------------------------
  [[nodiscard]] engine::Node* TileLayer() const { return tileLayer_; }
  // Pieces of tiles of other levels, shown where the view's own tiles are not yet at hand.
  [[nodiscard]] engine::Node* StandInLayer() const { return standInLayer_; }
  [[nodiscard]] engine::Node* MarkerLayer() const { return markerLayer_; }
  [[nodiscard]] engine::Node* LineLayer() const { return lineLayer_; }
  [[nodiscard]] engine::Node* AttributionNode() const { return attribution_; }

  // engine::DragHandler
  void OnBeginDrag(engine::Vec2 position) override;
  void OnDrag(engine::Vec2 position, engine::Vec2 delta) override;
  void OnEndDrag(engine::Vec2 position) override;
  bool OnScroll(engine::Vec2 position, float amount) override;
  // An arrow key: the map moves by the delta at once, with no glide.
  bool OnPan(engine::Vec2 delta) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override;

 private:
  struct TrackedTouch {
    int id = 0;
    engine::Vec2 start;
    double startTime = 0.0;
    float moved = 0.0F;
  };
  struct Pinch {
    float startDistance = 1.0F;
    int startZoom = 0;
    GeoPosition anchor;
  };

  // The transform with the view's current size.
  [[nodiscard]] const MapTransform& View() const;
  void SyncViewSize() const;
  [[nodiscard]] engine::Vec2 ToView(engine::Vec2 screenPoint) const;
  // Redraws and raises the notifications of what changed.
  void Changed(GeoPosition centreBefore, int zoomBefore);
  void Refresh();
  void PlaceTiles();
  void PlaceStandIn(std::size_t index, engine::Vec2 tileTopLeft, TilePiece piece);
  void PlaceMarkers();
  void DrawLineLayer();
  void ShowAttribution();
  [[nodiscard]] engine::Node& LayerNode(const std::string& name);
  [[nodiscard]] bool HitsMap(engine::Vec2 screenPoint) const;
  void TrackTouches(const engine::InputFrame& input);
  void Tapped(engine::Vec2 screenPoint);
  void UpdatePinch(const engine::InputFrame& input);

  std::unique_ptr<TileSource> tiles_;
  mutable MapTransform transform_;
  std::string style_ = "google.terrain";
  MarkerManager* markers_ = nullptr;
  DrawingLayer* drawing_ = nullptr;
  MapInertia* inertia_ = nullptr;
  bool dirty_ = true;

  engine::Image* background_ = nullptr;
  engine::Node* standInLayer_ = nullptr;  // under the tiles: pieces of other levels standing in for missing ones
  engine::Node* tileLayer_ = nullptr;
  engine::Node* lineLayer_ = nullptr;
  engine::Node* markerLayer_ = nullptr;
  MapLayer* markerPlaces_ = nullptr;  // on markerLayer_: a pan moves the markers as one
  bool markersChanged_ = true;
  engine::Node* attribution_ = nullptr;
  std::vector<engine::Image*> tileImages_;
  std::vector<engine::Image*> standInImages_;
  std::vector<engine::Image*> markerImages_;
  LineOverlay lines_;

  std::vector<TrackedTouch> touches_;
  bool multiTouch_ = false;  // more than one finger since the first went down
  std::optional<Pinch> pinch_;
  double lastTapTime_ = -1.0;
  engine::Vec2 lastTapPoint_;
  float wheel_ = 0.0F;
};

}  // namespace mapview
