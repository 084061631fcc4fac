#include "mapview/map_layer.h"

#include <utility>

#include "engine/node.h"
#include "mapview/tile_map.h"

namespace mapview {

void MapLayer::SetMap(TileMap& map, std::function<void()> place) {
  map_ = engine::MakeRef(&map);
  place_ = std::move(place);
  // What moves as one may be drawn as one while it moves.
  GetNode().SetDrawnCached(true);
  // Set again, the layer keeps the home it had.
  if (placed_) GetNode().SetAnchoredPosition(home_);
  home_ = GetNode().AnchoredPosition();
  placed_ = false;
}

engine::Vec2 MapLayer::Offset() const { return GetNode().AnchoredPosition() - home_; }

void MapLayer::MapChanged() {
  const TileMap* map = map_.Get();
  if (map == nullptr) return;
  const engine::Node* parent = GetNode().Parent();
  // Only the user's moves are followed by the layer: each of them is followed by another, and by a
  // placement once the map rests. A move by code places at once, so it ends as exact as it starts.
  if (!placed_ || parent == nullptr || map->Zoom() != zoom_ || map->GetNode().Size() != viewSize_ ||
      !map->IsMovedByUser()) {
    Place();
    return;
  }
  GetNode().SetAnchoredPosition(home_ + parent->WorldToLocal(map->ScreenPointOf(reference_)) - referencePoint_);
}

void MapLayer::Place() {
  if (map_.Get() == nullptr) return;
  GetNode().SetAnchoredPosition(home_);
  Placed();
  if (place_) place_();
}

void MapLayer::Placed() {
  const TileMap* map = map_.Get();
  if (map == nullptr) return;
  zoom_ = map->Zoom();
  viewSize_ = map->GetNode().Size();
  reference_ = map->Position();
  // Where the reference stands in the parent, with the layer at home.
  const engine::Node* parent = GetNode().Parent();
  referencePoint_ =
      parent != nullptr ? parent->WorldToLocal(map->ScreenPointOf(reference_)) - Offset() : engine::Vec2{};
  placed_ = true;
}

void MapLayer::Update() {
  // The engine may also run this when nothing is due (the first frame after the screen shows
  // again): a layer at home has its things where they belong, and placing 10 000 of them again
  // would cost a whole frame for nothing.
  if (GetNode().AnchoredPosition() == home_) return;
  const TileMap* map = map_.Get();
  if (map == nullptr) {
    GetNode().SetAnchoredPosition(home_);
  } else if (!map->IsMovedByUser()) {
    Place();
  }
}

double MapLayer::UpdateDueIn() const {
  // Away from home only while the user moves the map; the frame after, the things are placed.
  return GetNode().AnchoredPosition() != home_ ? 0.0 : engine::kNever;
}

}  // namespace mapview
