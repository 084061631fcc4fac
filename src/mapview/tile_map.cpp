/*
 * Shows a map as layers of child nodes and turns touches, drags and the wheel into moves of one
 * transform_. Pans, zooms and changes of bounds note the centre and zoom, alter transform_, then
 * call Changed, which redraws and tells the listeners what differs. Refresh lays out tiles, lines,
 * markers and credit from transform_ and style_, using the nodes Awake built. Tile arrivals and
 * marker or line edits merely set dirty_, which Update turns into one redraw a frame. The node's
 * size has to be copied into transform_ before a projection or a move relies on it.
 */
#include "mapview/tile_map.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "mapview/basemap_palette.h"
#include "mapview/coastline.h"
#include "mapview/drawing_layer.h"
#include "mapview/map_inertia.h"
#include "mapview/map_layer.h"
#include "mapview/marker_manager.h"

namespace mapview {
namespace {

constexpr float kTileUnits = static_cast<float>(kTileSize);
// Reference units: a line about 12 pixels high on a 450-pixel-wide phone, legible and big enough
// to tap, and low enough to stay under the screens' floating bottom buttons (40 units up).
constexpr int kAttributionFontSize = 24;
constexpr engine::Padding kAttributionPadding{12.0F, 12.0F, 3.0F, 3.0F};

// Compares exactly, with no tolerance: the smallest shift of the centre counts as a move.
bool SameCentre(GeoPosition a, GeoPosition b) { return a.longitude == b.longitude && a.latitude == b.latitude; }

}  // namespace

TileMap::TileMap(std::unique_ptr<TileSource> tiles) : tiles_(std::move(tiles)) {
  tiles_->onTileArrived.AddListener([this] { dirty_ = true; });
}

TileMap::~TileMap() = default;

// Each of the three may be null: the map then has no markers, no lines or no glide, and the code
// that uses them checks for it.
void TileMap::SetCompanions(MarkerManager* markers, DrawingLayer* drawing, MapInertia* inertia) {
  markers_ = markers;
  drawing_ = drawing;
  inertia_ = inertia;
  // Marker and line edits come in bursts (a redraw of every dock pointer): draw once per frame.
  if (markers_ != nullptr) {
    markers_->onChanged.AddListener([this] {
      dirty_ = true;
      // Kept apart from dirty_ so that Refresh can tell an edit of the markers, which needs them
      // placed anew, from a mere move of the map.
      markersChanged_ = true;
    });
  }
  if (drawing_ != nullptr) drawing_->onChanged.AddListener([this] { dirty_ = true; });
  dirty_ = true;
}

// --- Centre, zoom and style ----------------------------------------------------------------------

void TileMap::SetPosition(GeoPosition position) {
  // Unlike the moves that go through Changed, this redraws and notifies without comparing, so
  // setting the position already held still reaches the listeners.
  transform_.SetCentre(position);
  Refresh();
  onChangePosition.Invoke();
}

void TileMap::SetZoom(int zoom) {
  const GeoPosition centre = Position();
  const int before = Zoom();
  transform_.SetZoom(zoom);
  Changed(centre, before);
}

void TileMap::SetZoomRange(int minZoom, int maxZoom) {
  const GeoPosition centre = Position();
  const int before = Zoom();
  transform_.SetZoomRange(minZoom, maxZoom);
  Changed(centre, before);
}

void TileMap::SetStyle(std::string style) {
  style_ = std::move(style);
  Refresh();
}

void TileMap::SetOnlineTiles(bool enabled) {
  tiles_->SetOnlineEnabled(enabled);
  Refresh();
}

// Call it after transform_ has been altered, with the values read before. A request that changed
// nothing ends here without a redraw or an event. Both differences are taken before a listener
// runs, so a listener that moves the map itself doesn't alter which events this call sends, and
// the redraw is done by the time they hear of it.
void TileMap::Changed(GeoPosition centreBefore, int zoomBefore) {
  const bool moved = !SameCentre(centreBefore, Position());
  const bool zoomed = zoomBefore != Zoom();
  if (!moved && !zoomed) return;
  Refresh();
  if (moved) onChangePosition.Invoke();
  if (zoomed) onChangeZoom.Invoke();
}

// --- Projection ----------------------------------------------------------------------------------

void TileMap::SyncViewSize() const { transform_.SetViewSize(GetNode().Size()); }

// The size is synced on each call because layout may resize the node between two redraws, and a
// point projected with the old size would be off.
const MapTransform& TileMap::View() const {
  SyncViewSize();
  return transform_;
}

engine::Vec2 TileMap::ToView(engine::Vec2 screenPoint) const { return GetNode().WorldToLocal(screenPoint); }

engine::Vec2 TileMap::ScreenPointOf(GeoPosition position) const {
  return GetNode().LocalToWorld(View().ViewPoint(position));
}

GeoPosition TileMap::PositionAtScreenPoint(engine::Vec2 screenPoint) const {
  return View().PositionAt(ToView(screenPoint));
}

bool TileMap::InsideVisibleMap(GeoPosition position) const { return View().Contains(position); }

// --- Moves ---------------------------------------------------------------------------------------

void TileMap::PanBy(engine::Vec2 delta) {
  if (delta.x == 0.0F && delta.y == 0.0F) return;
  const GeoPosition centre = Position();
  const int zoom = Zoom();
  SyncViewSize();
  transform_.Pan(delta);
  Changed(centre, zoom);
}

void TileMap::SetCentreBounds(std::optional<GeoBounds> bounds) {
  const GeoPosition centre = Position();
  transform_.SetCentreBounds(bounds);
  // Zoom() is read after the change, so this path can report a moved centre but never a zoom.
  Changed(centre, Zoom());
}

void TileMap::ZoomAbout(int zoom, engine::Vec2 screenPoint) {
  const GeoPosition centre = Position();
  const int before = Zoom();
  // A request past the end of the range stops here: at zoom 18 with a maximum of 18, asking for 19
  // clamps to 18 and the map stays put.
  if (std::clamp(zoom, MinZoom(), MaxZoom()) == before) return;
  const engine::Vec2 point = ToView(screenPoint);
  SyncViewSize();
  transform_.ZoomAbout(zoom, point);
  Changed(centre, before);
}

// --- Drawing -------------------------------------------------------------------------------------

engine::Node& TileMap::LayerNode(const std::string& name) {
  engine::Node& node = GetNode().CreateChild(name);
  node.Stretch();
  return node;
}

void TileMap::Awake() {
  // The layers go under anything the template put on the map's node, bottom to top.
  engine::Node& background = LayerNode("Background");
  background_ = &background.AddComponent<engine::Image>();
  standInLayer_ = &LayerNode("TileStandIns");
  tileLayer_ = &LayerNode("Tiles");
  lineLayer_ = &LayerNode("Lines");
  auto& lines = lineLayer_->AddComponent<engine::Image>();
  lines.raycastTarget = false;
  lineLayer_->SetActive(false);
  markerLayer_ = &LayerNode("Markers");
  markerPlaces_ = &markerLayer_->AddComponent<MapLayer>();
  // The marker layer holds the callback; Refresh reaches PlaceMarkers through it, with Place or
  // MapChanged, and doesn't call it directly.
  markerPlaces_->SetMap(*this, [this] { PlaceMarkers(); });

  attribution_ = &GetNode().CreateChild("Attribution");
  attribution_->PlaceAt({1.0F, 1.0F}, {1.0F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F});
  auto& box = attribution_->AddComponent<engine::Image>();
  box.SetColor(engine::Color::White().WithAlpha(0.7F));
  // Without a link the credit takes no touches, so they fall through to the map beneath it.
  box.raycastTarget = !tiles_->AttributionUrl().empty();
  auto& row = attribution_->AddComponent<engine::HorizontalLayoutGroup>();
  row.padding = kAttributionPadding;
  auto& fitter = attribution_->AddComponent<engine::ContentSizeFitter>();
  fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto& credit = attribution_->CreateChild("Credit").AddComponent<engine::Text>();
  credit.SetFontSize(kAttributionFontSize);
  credit.SetWrap(false);
  credit.SetColor(engine::Color::Hex(0x333333));
  if (!tiles_->AttributionUrl().empty()) {
    // The online tiles' credit links to their provider's copyright page.
    attribution_->AddComponent<engine::Button>().onClick.AddListener([this] {
      // Decided at the tap rather than when the button is made: the style can change after Awake,
      // and the credit on show may then not be the provider's.
      engine::IUrlOpener* opener = GetRuntime().GetPlatform().urlOpener;
      if (opener != nullptr && tiles_->CreditsProvider(style_)) opener->OpenURL(tiles_->AttributionUrl());
    });
  }
  attribution_->SetActive(false);

  // The template's own children already exist when Awake runs, so the new layers were added after
  // them; giving these the indices from 0 up moves them underneath, in the order listed.
  int index = 0;
  for (engine::Node* layer : {&background, standInLayer_, tileLayer_, lineLayer_, markerLayer_, attribution_}) layer->SetSiblingIndex(index++);
}

void TileMap::OnEnable() { Refresh(); }

// While the map is off, the request is only remembered in dirty_, and OnEnable draws it.
// markersChanged_ also survives, since the early return comes before it is cleared.
void TileMap::Refresh() {
  if (!IsActiveAndEnabled()) {
    dirty_ = true;
    return;
  }
  // Cleared before the drawing, so a change signalled while drawing sets it again and gets its own
  // redraw.
  dirty_ = false;
  SyncViewSize();
  background_->SetColor(PaletteForStyle(style_).sea);
  PlaceTiles();
  DrawLineLayer();
  if (markersChanged_) {
    markersChanged_ = false;
    markerPlaces_->Place();
  } else {
    markerPlaces_->MapChanged();
  }
  ShowAttribution();
}

void TileMap::PlaceTiles() {
  const std::vector<TileSlot> slots = transform_.VisibleTiles();
  std::vector<TileId> wanted;
  wanted.reserve(slots.size());
  for (const TileSlot& slot : slots) wanted.push_back(slot.tile);
  tiles_->SetWanted(style_, std::move(wanted));
  // Images are pooled: slot i uses image i, and the pool grows to the largest number of slots
  // seen. If 12 slots shrink to 9, images 9 to 11 find no slot below and are emptied and hidden.
  while (tileImages_.size() < slots.size()) {
    engine::Node& node = tileLayer_->CreateChild("Tile");
    node.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {}, {kTileUnits, kTileUnits});
    auto& image = node.AddComponent<engine::Image>();
    image.raycastTarget = false;
    tileImages_.push_back(&image);
  }
  std::size_t pieces = 0;
  for (std::size_t i = 0; i < tileImages_.size(); ++i) {
    engine::Image& image = *tileImages_[i];
    engine::Node& node = image.GetNode();
    auto sprite = i < slots.size() ? tiles_->SpriteFor(slots[i].tile, style_) : nullptr;
    if (!sprite && i < slots.size()) {
      // Until the tile comes, another level's stands in: an ancestor's part in the tile's own image,
      // children in images of their own.
      std::vector<TilePiece> standIns = tiles_->StandInsFor(slots[i].tile, style_);
      // One piece as wide as the tile can be shown in the tile's own image. Anything smaller goes
      // to the layer below the tiles, with pieces counting on across all slots so that no two
      // share an image.
      if (standIns.size() == 1 && standIns[0].place.width == kTileUnits) {
        sprite = std::move(standIns[0].sprite);
      } else {
        for (TilePiece& piece : standIns) PlaceStandIn(pieces++, slots[i].topLeft, std::move(piece));
      }
    }
    node.SetActive(sprite != nullptr);
    // A hidden image lets its picture go, so memory's bound is what holds tiles.
    if (sprite != image.GetSprite()) image.SetSprite(sprite);
    if (!sprite) continue;
    node.SetAnchoredPosition(slots[i].topLeft);
  }
  for (std::size_t i = pieces; i < standInImages_.size(); ++i) {
    standInImages_[i]->GetNode().SetActive(false);
    if (standInImages_[i]->GetSprite()) standInImages_[i]->SetSprite(nullptr);
  }
}

void TileMap::PlaceStandIn(std::size_t index, engine::Vec2 tileTopLeft, TilePiece piece) {
  // The caller counts index up from 0 without gaps, so it is at most one past the pool and adding
  // a single image is enough.
  if (index == standInImages_.size()) {
    engine::Node& node = standInLayer_->CreateChild("StandIn");
    node.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {}, {});
    auto& image = node.AddComponent<engine::Image>();
    image.raycastTarget = false;
    standInImages_.push_back(&image);
  }
  engine::Image& image = *standInImages_[index];
  engine::Node& node = image.GetNode();
  node.SetActive(true);
  // The piece's place is relative to its tile's top left corner, so the slot's position is added.
  node.SetAnchoredPosition(tileTopLeft + engine::Vec2{piece.place.x, piece.place.y});
  node.SetSizeDelta({piece.place.width, piece.place.height});
  if (piece.sprite != image.GetSprite()) image.SetSprite(std::move(piece.sprite));
}

void TileMap::PlaceMarkers() {
  const int count = markers_ != nullptr ? markers_->Count() : 0;
  while (static_cast<int>(markerImages_.size()) < count) {
    engine::Node& node = markerLayer_->CreateChild("Marker");
    // The pivot is the middle of the picture's bottom edge, so a pointer's tip rests on its
    // position whatever the picture's size.
    node.PlaceAt({0.0F, 0.0F}, {0.5F, 1.0F}, {}, {});
    auto& image = node.AddComponent<engine::Image>();
    image.raycastTarget = false;
    markerImages_.push_back(&image);
  }
  for (int i = 0; i < static_cast<int>(markerImages_.size()); ++i) {
    engine::Image& image = *markerImages_[static_cast<std::size_t>(i)];
    engine::Node& node = image.GetNode();
    const std::shared_ptr<engine::Texture>* picture = i < count ? &markers_->At(i).ShownPicture() : nullptr;
    node.SetActive(picture != nullptr && *picture != nullptr);
    // From here on the picture is known to be there: images beyond the marker count and markers
    // without a picture were just made inactive.
    if (!node.ActiveSelf()) continue;
    const auto& texture = *picture;
    node.SetAnchoredPosition(transform_.ViewPoint(markers_->At(i).Position()));
    node.SetSizeDelta({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    const auto& sprite = image.GetSprite();
    // A sprite carries its own rectangle, so it is made anew when the texture is another one or
    // has changed size, and otherwise kept.
    if (!sprite || sprite->texture != texture || sprite->rect.width != static_cast<float>(texture->Width()) ||
        sprite->rect.height != static_cast<float>(texture->Height())) {
      image.SetSprite(engine::Sprite::FromTexture(texture));
    }
  }
}

void TileMap::DrawLineLayer() {
  const bool show = drawing_ != nullptr && drawing_->Count() > 0;
  lineLayer_->SetActive(show);
  if (!show) return;
  lines_.Draw(drawing_->Lines(), transform_);
  const auto& texture = lines_.Texture();
  auto* image = lineLayer_->GetComponent<engine::Image>();
  const auto& sprite = image->GetSprite();
  // Draw has just renewed the texture's content; the sprite needs replacing only when the size it
  // was made for no longer fits.
  if (!sprite || sprite->rect.width != static_cast<float>(texture->Width()) ||
      sprite->rect.height != static_cast<float>(texture->Height())) {
    image->SetSprite(engine::Sprite::FromTexture(texture));
  }
}

void TileMap::ShowAttribution() {
  // Online tiles credit their provider; the offline basemap, the coastline's sources.
  const std::string credit = tiles_->Attribution(style_);
  attribution_->Child(0).GetComponent<engine::Text>()->SetText(credit);
  attribution_->SetActive(!credit.empty());
}

// --- Frames and gestures -------------------------------------------------------------------------

void TileMap::Update() {
  TrackTouches(GetRuntime().CurrentInput());
  // First, so the tiles that came since the last frame show in this one.
  tiles_->Pump();
  if (GetNode().Size() != transform_.ViewSize()) dirty_ = true;
  if (dirty_) Refresh();
}

double TileMap::UpdateDueIn() const {
  // These are the two conditions on which Update redraws, so a pending redraw asks for a frame at
  // once instead of waiting for the tiles' next work.
  if (dirty_ || GetNode().Size() != transform_.ViewSize()) return 0.0;
  return tiles_->WorkDueIn();
}

void TileMap::OnDisable() {
  // A finger still down when the map comes back is not picked up again, since tracking starts only
  // at Began.
  touches_.clear();
  pinch_.reset();
  multiTouch_ = false;
}

bool TileMap::IsMovedByUser() const { return IsTouched() || (inertia_ != nullptr && inertia_->IsGliding()); }

// The graphic the raycast returns must belong to the map, so a touch on a button lying over it
// isn't tracked.
bool TileMap::HitsMap(engine::Vec2 screenPoint) const {
  const engine::Graphic* hit = GetRuntime().Events().Raycast(screenPoint);
  if (hit == nullptr) return false;
  const engine::Node& node = hit->GetNode();
  return &node == &GetNode() || node.IsDescendantOf(GetNode());
}

// Tracks only touches that began on the map, in order of arrival; later phases of other touches
// find no entry and are ignored. The pinch is updated last, once touches_ reflects the whole
// frame.
void TileMap::TrackTouches(const engine::InputFrame& input) {
  const double now = GetRuntime().Time();
  for (const engine::Touch& touch : input.touches) {
    const auto tracked = std::find_if(touches_.begin(), touches_.end(), [&](const TrackedTouch& t) { return t.id == touch.id; });
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        if (tracked != touches_.end() || !HitsMap(touch.position)) break;
        touches_.push_back({touch.id, touch.position, now, 0.0F});
        if (touches_.size() == 1) {
          multiTouch_ = false;
          if (inertia_ != nullptr) inertia_->Hold();
        } else {
          // Stays set until a new first finger lands, so the last finger lifted from a pinch can't
          // pass for a tap.
          multiTouch_ = true;
        }
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // Keeps the farthest distance from the start, so a finger that wanders off and returns is
        // no tap.
        if (tracked != touches_.end()) tracked->moved = std::max(tracked->moved, engine::Vec2::Distance(tracked->start, touch.position));
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: {
        if (tracked == touches_.end()) break;
        // Copied because erase invalidates the iterator, and the start point and time are still
        // needed.
        const TrackedTouch ended = *tracked;
        touches_.erase(tracked);
        const float moved = std::max(ended.moved, engine::Vec2::Distance(ended.start, touch.position));
        const bool tap = touch.phase == engine::TouchPhase::Ended && !multiTouch_ && moved < tapMovement &&
                         now - ended.startTime <= tapSeconds;
        if (touches_.empty() && inertia_ != nullptr) inertia_->Release();
        if (tap) Tapped(touch.position);
        break;
      }
    }
  }
  UpdatePinch(input);
}

void TileMap::Tapped(engine::Vec2 screenPoint) {
  const double now = GetRuntime().Time();
  if (lastTapTime_ >= 0.0 && now - lastTapTime_ <= doubleTapSeconds &&
      engine::Vec2::Distance(lastTapPoint_, screenPoint) <= doubleTapDistance) {
    // A negative time means no tap is waiting. Of three quick taps the second zooms and the third
    // starts a new pair, rather than zooming again.
    lastTapTime_ = -1.0;
    ZoomAbout(Zoom() + 1, screenPoint);
    return;
  }
  lastTapTime_ = now;
  lastTapPoint_ = screenPoint;
}

void TileMap::UpdatePinch(const engine::InputFrame& input) {
  const engine::Touch* first = touches_.size() >= 2 ? input.FindTouch(touches_[0].id) : nullptr;
  const engine::Touch* second = touches_.size() >= 2 ? input.FindTouch(touches_[1].id) : nullptr;
  if (first == nullptr || second == nullptr) {
    pinch_.reset();
    return;
  }
  const engine::Vec2 middle = (first->position + second->position) / 2.0F;
  // Held at 1 or more, so two fingers on the same point give neither a division by zero nor the
  // logarithm of 0.
  const float distance = std::max(1.0F, engine::Vec2::Distance(first->position, second->position));
  if (!pinch_) {
    // The first frame only records the start; the anchor is the place on the map that later frames
    // keep under the fingers' middle.
    pinch_ = Pinch{distance, Zoom(), PositionAtScreenPoint(middle)};
    return;
  }
  // Whole levels: a doubled distance is one level in, a halved one level out.
  const int steps = static_cast<int>(std::lround(std::log2(distance / pinch_->startDistance)));
  const GeoPosition centre = Position();
  const int zoom = Zoom();
  SyncViewSize();
  // Steps count from the pinch's start, so rounding doesn't add up over frames. From distance 100
  // at zoom 10, 140 gives log2(1.4) = 0.49, still 10, and 150 gives 0.58, so 11.
  transform_.PlaceAt(pinch_->anchor, ToView(middle), pinch_->startZoom + steps);
  if (inertia_ != nullptr && (zoom != Zoom() || !SameCentre(centre, Position()))) inertia_->Track({});
  Changed(centre, zoom);
}

void TileMap::OnBeginDrag(engine::Vec2 /*position*/) {
  // Touches are tracked from the frame's input; a drag only pans, in OnDrag.
}

void TileMap::OnDrag(engine::Vec2 position, engine::Vec2 delta) {
  // While two fingers pinch, the pinch moves the map; their drags do not.
  if (pinch_) return;
  // Converting both ends and subtracting cancels the node's offset and leaves the movement in the
  // map's own units.
  const engine::Vec2 viewDelta = ToView(position) - ToView(position - delta);
  PanBy(viewDelta);
  if (inertia_ != nullptr) inertia_->Track(viewDelta);
}

void TileMap::OnEndDrag(engine::Vec2 /*position*/) {
  // The release is seen in the frame's input, with the inertia told there.
}

bool TileMap::OnPan(engine::Vec2 delta) {
  // A pan has no position of its own, so the map's centre serves as the point at which the
  // movement is converted.
  const engine::Vec2 centre = GetNode().WorldRect().Center();
  PanBy(ToView(centre) - ToView(centre - delta));
  if (inertia_ != nullptr) inertia_->Nudged();
  return true;
}

bool TileMap::OnScroll(engine::Vec2 position, float amount) {
  wheel_ += amount;
  // Whole notches; a little slack so that ten tenths make one.
  constexpr float kSlack = 1e-3F;
  const auto notches = static_cast<int>(wheel_ / wheelNotch + (wheel_ > 0.0F ? kSlack : -kSlack));
  if (notches == 0) return true;
  // The part short of a notch is kept for the next event: with a notch of 1, two scrolls of 0.6
  // give no zoom, then one level with 0.2 left over.
  wheel_ -= static_cast<float>(notches) * wheelNotch;
  ZoomAbout(Zoom() + notches, position);
  return true;
}

}  // namespace mapview
