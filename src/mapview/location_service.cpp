/*
 * Takes fixes from the platform's receiver or a caller through one path, SetEmulatedPosition,
 * which stores the position, moves a following map and then notifies listeners.
 */
#include "mapview/location_service.h"

#include "engine/runtime.h"
#include "mapview/tile_map.h"

namespace mapview {

// hasFix_ is set before the move, which does nothing without it; listeners run last and find the
// map already moved.
void LocationService::SetEmulatedPosition(engine::Vec2 position) {
  position_ = position;
  hasFix_ = true;
  if (follow_) MoveMapToDevice();
  onPositionChanged.Invoke();
}

double LocationService::UpdateDueIn() const {
  constexpr double kFixPeriod = 1.0;  // seconds
  return GetRuntime().GetPlatform().location != nullptr ? kFixPeriod : engine::kNever;
}

void LocationService::Update() {
  const engine::ILocationReceiver* receiver = GetRuntime().GetPlatform().location;
  if (receiver == nullptr) return;
  const std::optional<engine::GeoFix> fix = receiver->LastFix();
  // LastFix can return the same fix again; skipping it avoids recentring the map and raising the
  // event for nothing new.
  if (!fix || fix == receiverFix_) return;
  receiverFix_ = fix;
  SetEmulatedPosition({static_cast<float>(fix->longitude), static_cast<float>(fix->latitude)});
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
