// Calls back after every move and every zoom of a map view, until stopped or destroyed. The map may
// go first: a follower of a destroyed map simply stops.
#pragma once

#include <functional>

#include "engine/object_ref.h"
#include "mapview/tile_map.h"

namespace screens {

class MapFollower {
 public:
  MapFollower() = default;
  ~MapFollower() { Stop(); }
  MapFollower(const MapFollower&) = delete;
  MapFollower& operator=(const MapFollower&) = delete;

  // Follows this map from now on, instead of any before.
  void Follow(mapview::TileMap& view, const std::function<void()>& changed);
  void Stop();
  // The followed map while it lives.
  [[nodiscard]] mapview::TileMap* View() const { return view_.Get(); }

 private:
  engine::WeakRef<mapview::TileMap> view_;
  int positionHandler_ = 0;
  int zoomHandler_ = 0;
};

}  // namespace screens
