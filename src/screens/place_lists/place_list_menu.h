// PlaceListMenu: the list of one kind of place of the dock the user is looking at
// (FilterDocks::Select_dockId), one row per place in catalogue order, with the header's search
// field narrowing the rows by name. The rows are rebuilt every time the screen becomes visible and
// the search field is cleared then. A photo opens full screen; the back key closes it first, and
// otherwise covers the screen and closes it.
//
// ListOfNauticStoreMenu and ListOfRestaurantMenu are its two screens (nautic_store.h,
// restaurant.h). Their shared members carry the kind-neutral names: SearchPlace is
// Search_NauticStore and Search_Restaurant, placePrefabs is list_NauticStorePrefab and
// list_RestaurantPrefab, listPlaceParent is listNauticStoreParent and listRestaurantParent,
// placePrefab is nauticStorePrefab and restaurantPrefab.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/api.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "navigation/fix_background.h"
#include "navigation/menu.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/prefab.h"
#include "screens/header/header.h"
#include "screens/place_lists/place_prefab.h"
#include "services/velk_pitch_zoom.h"

namespace catalogue {
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace screens {

// The ids of a dock's places, in catalogue order.
template <class Places>
[[nodiscard]] std::vector<int> IdsOf(const Places& places) {
  std::vector<int> ids;
  for (const auto& place : places) ids.push_back(place.id);
  return ids;
}

class PlaceListMenu : public navigation::Menu, public navigation::ISearch_Dock {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  // Stacks the rows.
  engine::Node* listPlaceParent = nullptr;
  Prefab<PlacePrefab> placePrefab;
  Header* header = nullptr;
  services::VelkPitchZoom* velkPitchZoom = nullptr;
  navigation::FixBackground* fixBackground = nullptr;
  // The dock's name, under the screen's title.
  engine::Text* dockTitle = nullptr;
  // All of the above but dockTitle, checked when the screen is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  // The rows, in creation order.
  std::vector<PlacePrefab*> placePrefabs;

  void Populate_PrefabList();
  // Destroys the rows from the last to the first.
  void Clear_List();
  void Event_Search(const std::string& dockSearch) override;
  void SearchPlace(const std::string& namePlace);
  void Show_ZoomImage(std::shared_ptr<engine::Sprite> image);
  void Hide_ZoomImage();
  void OnBackPressed() override;
  void GoToBack();

 protected:
  void OnShow() override;
  // The ids of the dock's places of this list's kind, in catalogue order.
  [[nodiscard]] virtual std::vector<int> PlaceIds(const catalogue::API::Docks& dock) const = 0;
};

}  // namespace screens
