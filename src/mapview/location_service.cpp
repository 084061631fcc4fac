#include "mapview/location_service.h"

#include "mapview/tile_map.h"

namespace mapview {

void LocationService::SetEmulatedPosition(engine::Vec2 position) {
  position_ = position;
  hasFix_ = true;
  if (follow_) MoveMapToDevice();
  onPositionChanged.Invoke();
}

void LocationService::SetFollow(bool follow) {
  follow_ = follow;
  if (follow_) MoveMapToDevice();
}

void LocationService::MoveMapToDevice() const {
  // Before the first fix there is nowhere to go: (0, 0) is not the user's position.
  if (map == nullptr || !hasFix_) return;
  map->SetPosition({position_.x, position_.y});
}

}  // namespace mapview
