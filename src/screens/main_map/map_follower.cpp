/*
 * Links one callback to both change events of a map view, which it holds only weakly.
 */
#include "screens/main_map/map_follower.h"

namespace screens {

void MapFollower::Follow(mapview::TileMap& view, const std::function<void()>& changed) {
  Stop();
  view_ = engine::MakeRef(&view);
  positionHandler_ = view.onChangePosition.AddListener(changed);
  zoomHandler_ = view.onChangeZoom.AddListener(changed);
}

void MapFollower::Stop() {
  if (mapview::TileMap* view = view_.Get()) {
    view->onChangePosition.RemoveListener(positionHandler_);
    view->onChangeZoom.RemoveListener(zoomHandler_);
  }
  // An empty reference makes a second Stop do nothing.
  view_ = {};
}

}  // namespace screens
