/*
 * Fills the screen with one row per tourism company of the selected dock and keeps the overlay up
 * until their layout has settled. Initialize starts both the waiting routine and the population;
 * each row registers itself and later reports that its chips are placed. When the reports equal
 * the number of companies, WaitForSize schedules the steps that show and hide the list, the last
 * of which takes the overlay away. Searches then show or hide the existing rows without building
 * them again.
 */
#include "screens/tourism_list/list_of_tourism_menu.h"

#include <utility>

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "screens/common/screen_exit.h"
#include "screens/common/settle_passes.h"
#include "services/extensions.h"

namespace screens {

namespace Extensions = services::Extensions;

namespace {

// WaitForSize schedules the steps under these names and Initialize cancels them by the same ones,
// so both must use this one set.
constexpr SettlePasses kTourismPasses{"Fix_TourismActive", "Fix_TourismDesactive", "Fix_TourismEnd"};

}  // namespace

void ListOfTourismMenu::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("filterDocks", filterDocks)
      .Require("listTourismParent", listTourismParent)
      .Require("prefabList", prefabList)
      .Require("tourismCompanyPrefab", tourismCompanyPrefab)
      .Require("header", header)
      .Require("velkPitchZoom", velkPitchZoom)
      .Require("fixBackground", fixBackground);
}

void ListOfTourismMenu::OnShow() {
  header->Initialize([this] { Initialize(); }, true);
}

void ListOfTourismMenu::Initialize() {
  header->Reset_Search();
  header->Press_RemoveFilters();
  // Must be 0 before the wait starts: a stale 4 from the last visit would end the wait at once for
  // another dock with 4 companies.
  counterTourismPrefabIn = 0;
  // A visit left before the list settled may have left it hidden, with steps still due.
  CancelSettlePasses(*this, kTourismPasses);
  prefabList->SetActive(true);
  StartRoutine(WaitForSize());
  Populate_PrefabList();
  if (canvasListOfTourism != nullptr) canvasListOfTourism->alpha = 1.0F;
}

void ListOfTourismMenu::Populate_PrefabList() {
  Clear_List();
  const catalogue::API::Docks& dock = docks->SelectedDock();
  if (dockTitle != nullptr) dockTitle->SetText(dock.name);
  for (const catalogue::API::TourismCompanies& company : dock.tourismCompanies) {
    tourismCompanyPrefab.Instantiate(*listTourismParent)
        .Initialize(
            company.id, *header, [this](std::shared_ptr<engine::Sprite> image) { Show_ZoomImage(std::move(image)); },
            [this](TourismCompanyPrefab& row) { AddToList(row); }, [this] { AddToCounter(); });
  }
}

// The vector holds plain pointers to rows it does not own, so it is emptied as soon as their nodes
// are destroyed; otherwise the next search would call into rows that are gone.
void ListOfTourismMenu::Clear_List() {
  for (auto row = list_TourismCompanyPrefab.rbegin(); row != list_TourismCompanyPrefab.rend(); ++row) {
    (*row)->Destroy_TourismCompany();
  }
  list_TourismCompanyPrefab.clear();
}

void ListOfTourismMenu::AddToList(TourismCompanyPrefab& row) { list_TourismCompanyPrefab.push_back(&row); }

void ListOfTourismMenu::AddToCounter() { ++counterTourismPrefabIn; }

// With 4 companies this turns true on the fourth report. A dock without companies gives 0 == 0 and
// passes without any row.
bool ListOfTourismMenu::Check_AllDone() const {
  return counterTourismPrefabIn == static_cast<int>(docks->SelectedDock().tourismCompanies.size());
}

engine::Routine ListOfTourismMenu::WaitForSize() {
  co_await engine::Until{[this] { return Check_AllDone(); }};
  RebuildList();
  prefabList->SetActive(false);
  // Three rounds of the show and hide steps plus the end step make 3 x 2 + 1 = 7 steps, so the
  // last falls at 7 x 0.1 = 0.7 s.
  ScheduleSettlePasses(
      *this, kTourismPasses, 3, kSettleStepSeconds,
      {[this] { Fix_TourismActive(); }, [this] { Fix_TourismDesactive(); }, [this] { Fix_TourismEnd(); }});
}

void ListOfTourismMenu::RebuildHeaderAreas() {
  Extensions::ForceLayoutRebuilder(*header->rectServicesArea);
  Extensions::ForceLayoutRebuilder(*header->rectActivitiesArea);
}

void ListOfTourismMenu::RebuildList() { Extensions::ForceLayoutRebuilder(*prefabList); }

void ListOfTourismMenu::Fix_TourismDesactive() {
  RebuildHeaderAreas();
  header->filterActivities.filterArea->SetActive(false);
  RebuildList();
  prefabList->SetActive(false);
}

// The list is shown before it is rebuilt here, and rebuilt before it is hidden in
// Fix_TourismDesactive, so neither step lays it out after switching it off.
void ListOfTourismMenu::Fix_TourismActive() {
  RebuildHeaderAreas();
  header->filterActivities.filterArea->SetActive(true);
  prefabList->SetActive(true);
  RebuildList();
}

void ListOfTourismMenu::Fix_TourismEnd() {
  RebuildHeaderAreas();
  header->filterActivities.filterArea->SetActive(true);
  prefabList->SetActive(true);
  fixBackground->Hide();
}

void ListOfTourismMenu::Event_Search(const std::string& dockSearch) { Search_TourismCompany(dockSearch); }

void ListOfTourismMenu::Search_TourismCompany(const std::string& name) {
  for (TourismCompanyPrefab* row : list_TourismCompanyPrefab) row->Check_Filters(name);
  filterDocks->Draw_FilterSelected(*header, header->ActivityChips(), false);
  Hide_ZoomImage();
}

void ListOfTourismMenu::Show_ZoomImage(std::shared_ptr<engine::Sprite> image) {
  velkPitchZoom->Show(std::move(image), false);
}

void ListOfTourismMenu::Hide_ZoomImage() { velkPitchZoom->HideIfOpen(); }

void ListOfTourismMenu::OnBackPressed() {
  GoBackBehindOverlay(velkPitchZoom, *fixBackground, [this] { GoToBack(); });
}

void ListOfTourismMenu::GoToBack() {
  header->Press_RemoveFilters();
  // Menu is named explicitly because a plain OnBackPressed would run this class's override, which
  // hands GoToBack over again.
  Menu::OnBackPressed();
}

}  // namespace screens
