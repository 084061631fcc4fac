/*
 * Fills the list screen from the selected dock and passes searches and photos on.
 * Populate_PrefabList turns each id from PlaceIds into a row under listPlaceParent, and the row's
 * Initialize adds it to placePrefabs, the vector that searching and clearing walk.
 */
#include "screens/place_lists/place_list_menu.h"

#include <utility>

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "screens/common/screen_exit.h"

namespace screens {

void PlaceListMenu::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("listPlaceParent", listPlaceParent)
      .Require("placePrefab", placePrefab)
      .Require("header", header)
      .Require("velkPitchZoom", velkPitchZoom)
      .Require("fixBackground", fixBackground);
}

void PlaceListMenu::OnShow() {
  fixBackground->Hide();
  Populate_PrefabList();
  header->Reset_Search();
}

void PlaceListMenu::Populate_PrefabList() {
  // Rows append themselves to placePrefabs, so without this a second showing would list the places
  // twice.
  Clear_List();
  const catalogue::API::Docks& dock = docks->SelectedDock();
  if (dockTitle != nullptr) dockTitle->SetText(dock.name);
  for (const int id : PlaceIds(dock)) placePrefab.Instantiate(*listPlaceParent).Initialize(id, *this);
}

void PlaceListMenu::Clear_List() {
  for (auto row = placePrefabs.rbegin(); row != placePrefabs.rend(); ++row) (*row)->DeletePlace();
  // The vector holds plain pointers, which must not outlive the rows just destroyed.
  placePrefabs.clear();
}

void PlaceListMenu::Event_Search(const std::string& dockSearch) { SearchPlace(dockSearch); }

void PlaceListMenu::SearchPlace(const std::string& namePlace) {
  for (PlacePrefab* row : placePrefabs) row->Check_Name(namePlace);
  // A photo left open would cover the rows the search has just narrowed.
  Hide_ZoomImage();
}

void PlaceListMenu::Show_ZoomImage(std::shared_ptr<engine::Sprite> image) {
  velkPitchZoom->Show(std::move(image), false);
}

void PlaceListMenu::Hide_ZoomImage() { velkPitchZoom->HideIfOpen(); }

void PlaceListMenu::OnBackPressed() {
  GoBackBehindOverlay(velkPitchZoom, *fixBackground, [this] { GoToBack(); });
}

void PlaceListMenu::GoToBack() { Menu::OnBackPressed(); }

}  // namespace screens
