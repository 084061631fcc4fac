#include "screens/dock_list/dock_list_menu.h"

#include <algorithm>
#include <utility>

#include "catalogue/app_saved_data.h"
#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/node.h"
#include "localisation/translate.h"
#include "map/map.h"

namespace screens {

void ListOfDocksMenu::OnShow() {
  TheHeader().Initialize([this] { FinishHeader(); }, false);
}

void ListOfDocksMenu::FinishHeader() {
  Overlay().Hide();
  Check_HeaderWordInserted();
}

void ListOfDocksMenu::Check_HeaderWordInserted() {
  const std::string word = Filters().wordInserted;
  if (!word.empty()) {
    // The field reports the search, which draws the rows.
    TheHeader().Write_OnSearch(word);
    return;
  }
  // The field shows the word in effect, also after the filters were erased elsewhere.
  TheHeader().Set_SearchText("");
  Draw_Scene();
}

void ListOfDocksMenu::Event_Search(const std::string& word) {
  Filters().wordInserted = word;
  Draw_Scene();
}

void ListOfDocksMenu::Draw_Scene() {
  engine::Log::Info("Draw Scene");
  FilterDocks& filters = Filters();
  Header& bar = TheHeader();
  if (bar.noFilterButton == nullptr) {
    throw engine::MissingReferenceError("The header of ListOfDocksMenu has no noFilterButton");
  }
  filters.Initialize_Filters();
  filters.Draw_FilterSelected(*bar.noFilterButton, bar.ServiceChips(), true);
  filters.Draw_FilterSelected(*bar.noFilterButton, bar.ActivityChips(), false);
  Populate_PrefabList();
}

void ListOfDocksMenu::Populate_PrefabList() {
  Clear_List();
  Draw_Controls();
  if (listDocksParent == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no listDocksParent");
  const std::vector<int> ids = RowOrder();
  for (const int id : ids) dockPrefab.Instantiate(*listDocksParent).Initialize(id, *this);
  if (emptyList != nullptr) emptyList->SetActive(ids.empty());
}

void ListOfDocksMenu::Clear_List() {
  for (auto row = list_DockPrefab.rbegin(); row != list_DockPrefab.rend(); ++row) (*row)->Clear_Dock();
  list_DockPrefab.clear();
}

void ListOfDocksMenu::Select_Dock(int id) {
  Filters().Select_dockId = id;
  if (dockMenu == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no dockMenu");
  OpenMenu(*dockMenu);
}

void ListOfDocksMenu::Press_MapView() {
  if (mainMenu == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no mainMenu");
  OpenMenu(*mainMenu);
}

void ListOfDocksMenu::Press_DistanceUnit() { Flip_Choice(Saved().listInNauticalMiles); }

void ListOfDocksMenu::Flip_Choice(bool& choice) {
  choice = !choice;
  Saved().SaveData();
  Populate_PrefabList();
}

bool ListOfDocksMenu::HasFix() {
  const map::Map* map = map::Map::Instance();
  return map != nullptr && map->IsMyLocationValid();
}

sailing::DistanceUnit ListOfDocksMenu::DistanceUnit() const {
  return appSavedData != nullptr && appSavedData->listInNauticalMiles ? sailing::DistanceUnit::NauticalMiles
                                                                      : sailing::DistanceUnit::Kilometres;
}

void ListOfDocksMenu::Press_Sort() { Flip_Choice(Saved().listNearestFirst); }

bool ListOfDocksMenu::SortsNearestFirst() const {
  return appSavedData != nullptr && appSavedData->listNearestFirst && HasFix();
}

std::vector<int> ListOfDocksMenu::RowOrder() const {
  std::vector<int> ids = Filters().list_DocksIdSearchServicesAndActivities;
  if (!SortsNearestFirst() || docks == nullptr) return ids;
  std::vector<std::pair<float, int>> byDistance;
  byDistance.reserve(ids.size());
  for (const int id : ids) {
    const API::Docks& dock = docks->DockOfId(id);
    byDistance.emplace_back(sailing::WayTo(dock.coordinatesGPS).kilometres, id);
  }
  // Docks at the same distance keep the catalogue's order.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = byDistance[i].second;
  return ids;
}

void ListOfDocksMenu::Draw_Controls() {
  if (sortButton != nullptr && sortButtonText != nullptr) {
    const bool fix = HasFix();
    sortButton->interactable = fix;
    const char* key =
        !fix ? "DOCK_LIST_FROM_FUNCHAL" : (SortsNearestFirst() ? "DOCK_LIST_SORT_NEAREST" : "DOCK_LIST_SORT_CATALOGUE");
    sortButtonText->SetText(Translate::This(key));
  }
  // The control names the unit now shown; a tap changes it.
  if (unitButtonText != nullptr)
    unitButtonText->SetText(Translate::This(
        DistanceUnit() == sailing::DistanceUnit::NauticalMiles ? "DOCK_LIST_UNIT_NM" : "DOCK_LIST_UNIT_KM"));
}

void ListOfDocksMenu::OnBackPressed() {
  Overlay().Show([this] { GoToBack(); });
}

void ListOfDocksMenu::GoToBack() { navigation::Menu::OnBackPressed(); }

FilterDocks& ListOfDocksMenu::Filters() const {
  if (filterDocks == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no filterDocks");
  return *filterDocks;
}

AppSavedData& ListOfDocksMenu::Saved() const {
  if (appSavedData == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no appSavedData");
  return *appSavedData;
}

Header& ListOfDocksMenu::TheHeader() const {
  if (header == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no header");
  return *header;
}

navigation::FixBackground& ListOfDocksMenu::Overlay() const {
  if (fixBackground == nullptr) throw engine::MissingReferenceError("ListOfDocksMenu has no fixBackground");
  return *fixBackground;
}

}  // namespace screens
