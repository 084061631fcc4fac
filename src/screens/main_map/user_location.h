// The user on the main map: a dot with a halo at the device position, above the tiles and below the
// dock pointers. It moves with every fix and every move or zoom of the map, and is absent (its node
// inactive) while there is no fix.
#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/widgets.h"
#include "map/map.h"
#include "screens/main_map/map_follower.h"

namespace screens {

class UserLocation : public engine::Behaviour {
 public:
  // --- Authored values ----------------------------------------------------------------------------
  // The frame the dot places itself in: the screen's canvas.
  engine::Canvas* canvas = nullptr;

  ~UserLocation() override;

  // Shows the device position of this map controller from now on.
  void Follow(map::Map& map);
  // Puts the dot at the device position, or hides it without a fix.
  void UpdatePosition();

 private:
  void StopFollowing();

  MapFollower follower_;
  engine::WeakRef<mapview::LocationService> location_;
  int fixHandler_ = 0;
};

}  // namespace screens
