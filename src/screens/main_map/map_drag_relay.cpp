#include "screens/main_map/map_drag_relay.h"

#include "map/map.h"
#include "mapview/map_inertia.h"
#include "mapview/tile_map.h"

namespace screens {

// The map's own touch tracking holds and releases the glide for touches that land on it; these do
// the same for touches that land on a pointer.
void MapDragRelay::OnBeginDrag(engine::Vec2 /*position*/) {
  if (map::Map* map = map::Map::Instance(); map != nullptr && map->inertia != nullptr) map->inertia->Hold();
}

void MapDragRelay::OnDrag(engine::Vec2 position, engine::Vec2 delta) {
  if (map::Map* map = map::Map::Instance(); map != nullptr && map->map != nullptr) map->map->OnDrag(position, delta);
}

void MapDragRelay::OnEndDrag(engine::Vec2 /*position*/) {
  if (map::Map* map = map::Map::Instance(); map != nullptr && map->inertia != nullptr) map->inertia->Release();
}

bool MapDragRelay::OnScroll(engine::Vec2 position, float amount) {
  map::Map* map = map::Map::Instance();
  return map != nullptr && map->map != nullptr && map->map->OnScroll(position, amount);
}

bool MapDragRelay::OnPan(engine::Vec2 delta) {
  map::Map* map = map::Map::Instance();
  return map != nullptr && map->map != nullptr && map->map->OnPan(delta);
}

}  // namespace screens
