/*
 * Places the user's dot from two sources: the map view's moves and zooms, and the location
 * service's fixes. Both lead to UpdatePosition, which works out visibility and place anew;
 * StopFollowing detaches both, before a new map is followed and on destruction.
 */
#include "screens/main_map/user_location.h"

#include "engine/node.h"
#include "mapview/location_service.h"

namespace screens {

UserLocation::~UserLocation() { StopFollowing(); }

void UserLocation::Follow(map::Map& map) {
  StopFollowing();
  if (map.map == nullptr || map.myLocation == nullptr) return;
  follower_.Follow(*map.map, [this] { UpdatePosition(); });
  location_ = engine::MakeRef(map.myLocation);
  fixHandler_ = map.myLocation->onPositionChanged.AddListener([this] { UpdatePosition(); });
  UpdatePosition();
}

void UserLocation::UpdatePosition() {
  const mapview::TileMap* view = follower_.View();
  const mapview::LocationService* location = location_.Get();
  const bool shown = view != nullptr && location != nullptr && canvas != nullptr && location->HasFix();
  // Set before the early return, so a lost fix or a destroyed map hides the dot at the next
  // update.
  GetNode().SetActive(shown);
  if (!shown) return;
  const engine::Vec2 position = location->Position();
  GetNode().SetAnchoredPosition(canvas->GetNode().WorldToLocal(view->ScreenPointOf({position.x, position.y})));
}

void UserLocation::StopFollowing() {
  follower_.Stop();
  if (mapview::LocationService* location = location_.Get()) location->onPositionChanged.RemoveListener(fixHandler_);
  location_ = {};
}

}  // namespace screens
