/*
 * Draws the dock list and handles its controls. Showing the screen starts the header, whose
 * callback uncovers the screen and either replays the stored search word or draws directly. Both
 * ways end in Draw_Scene, which brings the filters up to date, then the chips, then the rows.
 * Changes of unit, order or forecast leave the set of docks alone and only rebuild the rows
 * through Populate_PrefabList.
 */
#include "screens/dock_list/dock_list_menu.h"

#include <algorithm>
#include <utility>

#include "catalogue/app_saved_data.h"
#include "catalogue/culture_text.h"
#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "localisation/translate.h"
#include "map/map.h"
#include "screens/common/screen_exit.h"
#include "screens/dock_list/sea_badge.h"
#include "sea/sea_state.h"

namespace screens {

// The links left out here, such as the sea state, the control buttons and the count, are optional
// and are tested for null where they are used.
void ListOfDocksMenu::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("filterDocks", filterDocks)
      .Require("appSavedData", appSavedData)
      .Require("listDocksParent", listDocksParent)
      .Require("dockPrefab", dockPrefab)
      .Require("mainMenu", mainMenu)
      .Require("dockMenu", dockMenu)
      .Require("header", header)
      .Require("fixBackground", fixBackground);
}

void ListOfDocksMenu::OnShow() {
  if (seaState != nullptr) seaState->Refresh();
  header->Initialize([this] { FinishHeader(); }, false);
}

void ListOfDocksMenu::FinishHeader() {
  fixBackground->Hide();
  Check_HeaderWordInserted();
}

void ListOfDocksMenu::Check_HeaderWordInserted() {
  // A copy, because the search it sets off ends in Event_Search, which writes wordInserted again.
  const std::string word = filterDocks->wordInserted;
  if (!word.empty()) {
    // The field reports the search, which draws the rows.
    header->Write_OnSearch(word);
    return;
  }
  // The field shows the word in effect, also after the filters were erased elsewhere.
  header->SetSearchText("");
  Draw_Scene();
}

void ListOfDocksMenu::Event_Search(const std::string& word) {
  filterDocks->wordInserted = word;
  Draw_Scene();
}

void ListOfDocksMenu::Draw_Scene() {
  engine::Log::Info("Draw Scene");
  catalogue::FilterDocks& filters = *filterDocks;
  Header& bar = *header;
  filters.Initialize_Filters();
  filters.Draw_FilterSelected(bar, bar.ServiceChips(), true);
  filters.Draw_FilterSelected(bar, bar.ActivityChips(), false);
  Populate_PrefabList();
}

// Reads the filters' last result without running them again. One id list serves the rows, the
// empty notice and the count, so the three agree.
void ListOfDocksMenu::Populate_PrefabList() {
  Clear_List();
  DrawControls();
  const std::vector<int> ids = RowOrder();
  for (const int id : ids) dockPrefab.Instantiate(*listDocksParent).Initialize(id, *this);
  if (emptyList != nullptr) emptyList->SetActive(ids.empty());
  if (dockCount != nullptr) {
    const auto count = static_cast<double>(ids.size());
    dockCount->SetText(
        localisation::Translate::Plural("DOCK_LIST_COUNT", count, {catalogue::culture::GeneralNumber(count)}));
  }
}

void ListOfDocksMenu::Clear_List() {
  ClearLastToFirst(list_DockPrefab, [](DockPrefab& row) { row.Clear_Dock(); });
  list_DockPrefab.clear();
}

void ListOfDocksMenu::Select_Dock(int id) {
  // Set before the menu opens, so the detail screen finds the new dock when it shows.
  filterDocks->Select_dockId = id;
  OpenMenu(*dockMenu);
}

void ListOfDocksMenu::Press_MapView() { OpenMenu(*mainMenu); }

void ListOfDocksMenu::PressDistanceUnit() { FlipChoice(appSavedData->listInNauticalMiles); }

// The choice must be a field of appSavedData, as SaveData is what stores the flipped value.
void ListOfDocksMenu::FlipChoice(bool& choice) {
  choice = !choice;
  appSavedData->SaveData();
  Populate_PrefabList();
}

bool ListOfDocksMenu::HasFix() {
  const map::Map* map = map::Map::Instance();
  return map != nullptr && map->IsMyLocationValid();
}

sailing::DistanceUnit ListOfDocksMenu::DistanceUnit() const {
  return appSavedData->listInNauticalMiles ? sailing::DistanceUnit::NauticalMiles : sailing::DistanceUnit::Kilometres;
}

void ListOfDocksMenu::PressSort() { FlipChoice(appSavedData->listNearestFirst); }

// Without a fix the stored choice is kept but has no effect; it counts again at the first redraw
// with a fix.
bool ListOfDocksMenu::SortsNearestFirst() const { return appSavedData->listNearestFirst && HasFix(); }

std::vector<int> ListOfDocksMenu::RowOrder() const {
  std::vector<int> ids = NearestOrder();
  // Sheltered first keeps the order above among harbours of one verdict.
  if (SortsShelteredFirst()) ShelteredFirst(ids, *seaState);
  return ids;
}

// Works on a copy, so the filters' own list keeps the catalogue's order for when the sort is
// switched off.
std::vector<int> ListOfDocksMenu::NearestOrder() const {
  std::vector<int> ids = filterDocks->list_DocksIdSearchServicesAndActivities;
  if (!SortsNearestFirst()) return ids;
  // A closed or ruined dock is no place to head for: it comes after every dock in use.
  std::vector<std::tuple<bool, float, int>> byDistance;
  byDistance.reserve(ids.size());
  for (const int id : ids) {
    const catalogue::API::Docks& dock = docks->DockOfId(id);
    // Always in kilometres, so the order does not depend on the unit shown. With dock 7 in use at
    // 12 km, dock 3 closed at 2 km and dock 9 in use at 5 km, the result is 9, 7, 3, since false
    // sorts before true.
    byDistance.emplace_back(dock.OutOfUse(), sailing::WayTo(dock.coordinatesGPS).kilometres, id);
  }
  // Docks at the same distance keep the catalogue's order.
  std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) {
    // The id is left out of the comparison: with it, docks at equal distances would be ordered by
    // id.
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = std::get<2>(byDistance[i]);
  return ids;
}

namespace {
constexpr const char* kShelteredFirstSetting = "ListShelteredFirst";
}  // namespace

bool ListOfDocksMenu::SortsShelteredFirst() const {
  const engine::ISettingsStore* settings = GetRuntime().GetPlatform().settings;
  // A setting never stored counts as 0, which is off.
  return seaState != nullptr && seaState->Shown() != nullptr && settings != nullptr &&
         settings->GetInt(kShelteredFirstSetting).value_or(0) != 0;
}

void ListOfDocksMenu::PressShelteredFirst() {
  engine::ISettingsStore* settings = GetRuntime().GetPlatform().settings;
  if (settings == nullptr) return;
  // Flips the state in effect, not the raw setting. The two agree at a tap, because the button is
  // hidden while no forecast is shown.
  settings->SetInt(kShelteredFirstSetting, SortsShelteredFirst() ? 0 : 1);
  settings->Save();
  Populate_PrefabList();
}

void ListOfDocksMenu::DrawControls() {
  if (sortButton != nullptr && sortButtonText != nullptr) {
    // Without a fix the label tells where distances start from, whatever order is stored, and the
    // button is disabled.
    const bool fix = HasFix();
    sortButton->interactable = fix;
    const char* key =
        !fix ? "DOCK_LIST_FROM_FUNCHAL" : (SortsNearestFirst() ? "DOCK_LIST_SORT_NEAREST" : "DOCK_LIST_SORT_CATALOGUE");
    sortButtonText->SetText(localisation::Translate::This(key));
  }
  if (shelteredFirstButton != nullptr) {
    const bool forecast = seaState != nullptr && seaState->Shown() != nullptr;
    shelteredFirstButton->SetActive(forecast);
    // Dimmed while off: a tap turns it on.
    if (auto* group = shelteredFirstButton->GetComponent<engine::CanvasGroup>())
      group->alpha = SortsShelteredFirst() ? 1.0F : kControlOffAlpha;
  }
  // The control names the unit now shown; a tap changes it.
  if (unitButtonText != nullptr)
    unitButtonText->SetText(localisation::Translate::This(
        DistanceUnit() == sailing::DistanceUnit::NauticalMiles ? "DOCK_LIST_UNIT_NM" : "DOCK_LIST_UNIT_KM"));
}

void ListOfDocksMenu::OnBackPressed() {
  GoBackBehindOverlay(nullptr, *fixBackground, [this] { GoToBack(); });
}

// The qualified call reaches the base class directly; an unqualified one would come back to this
// class's override and start the exit again.
void ListOfDocksMenu::GoToBack() { navigation::Menu::OnBackPressed(); }

}  // namespace screens
