/*
 * Drives the filter panel, the search reports and the chip rebuilding of a header. Initialize
 * resets the panel, refills two value lists, builds chips from them and leaves the completion to a
 * routine that polls four flags. Typed text, pressed chips and the remove-filters button all end
 * in Event_Search, which hands the field's text to the owning screen. No flag records whether the
 * panel is open: that is read from the alpha of the two tabs' canvas groups, which the clips
 * change.
 */
#include "screens/header/header.h"

#include <utility>

#include "catalogue/filter_docks.h"
#include "engine/node.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/screen_look.h"
#include "services/extensions.h"

namespace screens {

namespace API = catalogue::API;

namespace {

// The comparison is exact, so a tab halfway through a fade, say at alpha 0.6, does not count as
// open.
bool IsOpen(const engine::CanvasGroup& tab) { return tab.alpha == 1.0F; }

}  // namespace

// The methods below dereference most of these links without a null test, so a link added to the
// class belongs in this chain too.
void Header::RequireLinks(engine::LinkCheck& check) const {
  check.Require("filterDocks", filterDocks)
      .Require("dockSearch", dockSearch)
      .Require("noFilterButton", noFilterButton)
      .Require("rectServicesArea", rectServicesArea)
      .Require("servicesArea", servicesArea)
      .Require("canvasServicesArea", canvasServicesArea)
      .Require("rectActivitiesArea", rectActivitiesArea)
      .Require("activitiesArea", activitiesArea)
      .Require("canvasActivitiesArea", canvasActivitiesArea)
      .Require("background", background)
      .Require("contactMenu", contactMenu)
      .Require("currentMenu", currentMenu)
      .Require("filterPlace", filterPlace)
      .Require("filterServicesActivitiesPrefab", filterServicesActivitiesPrefab)
      .Require("filterServices.filterArea", filterServices.filterArea)
      .Require("filterActivities.filterArea", filterActivities.filterArea);
}

// --- Preparation -----------------------------------------------------------------------------------

void Header::Initialize(std::function<void()> completion, bool onlyActivities) {
  // Must come before the next four calls: it lowers the flags they raise, and run after them it
  // would leave WaitForHeaderFinished polling without end.
  ClearBoolVariables(onlyActivities);
  // The panel's backdrop starts hidden with the tabs, whatever the last visit left it as.
  HideBackground();
  Get_ServicesValues();
  Get_ActivitiesValues();
  Populate_ServicesOnHeader();
  Populate_ActivitiesOnHeader();
  // Kept in a member because the wait may not start yet: on an inactive header StartWaiting
  // returns at once, and OnEnable tries again later. Another Initialize before then replaces the
  // stored completion.
  completion_ = std::move(completion);
  waitPending_ = true;
  StartWaiting();
}

void Header::ClearBoolVariables(bool /*onlyActivities*/) {
  HideFilterTab(*canvasServicesArea);
  HideFilterTab(*canvasActivitiesArea);
  isGetServicesValue = false;
  isGetTourismActivitiesValue = false;
  isPopulateServices = false;
  isPopulateTourismActivities = false;
}

void Header::Get_ServicesValues() {
  // The list is static and outlives each visit, so without the clear every Initialize would append
  // all values again and duplicate the chips.
  dockServices.clear();
  for (const API::DockServices service : API::AllValues<API::DockServices>()) dockServices.push_back(service);
  isGetServicesValue = true;
}

void Header::Get_ActivitiesValues() {
  tourismActivities.clear();
  for (const API::TourismActivities activity : API::AllValues<API::TourismActivities>()) {
    tourismActivities.push_back(activity);
  }
  isGetTourismActivitiesValue = true;
}

void Header::Populate_ServicesOnHeader() {
  filterServices.Clear_List();
  // The favourites chip is requested before the loop, and only for the services tab.
  filterServicesActivitiesPrefab.Instantiate(*filterPlace).InitializeFavourites(filterServices, [this] {
    Event_Search();
  });
  for (const API::DockServices service : dockServices) {
    filterServicesActivitiesPrefab.Instantiate(*filterPlace)
        .Initialize(
            service, filterServices, [this] { Event_Search(); }, false);
  }
  // Chips wait in filterPlace for their width before they join a row, so a layout pass made right
  // now would come too early.
  Invoke("Fix_Panels", kFixPanelsDelay, [this] { Fix_Panels(); });
  // Means that the chips were created, not that they are placed: the completion can run before
  // Fix_Panels does.
  isPopulateServices = true;
}

void Header::Populate_ActivitiesOnHeader() {
  filterActivities.Clear_List();
  for (const API::TourismActivities activity : tourismActivities) {
    filterServicesActivitiesPrefab.Instantiate(*filterPlace)
        .Initialize(
            activity, filterActivities, [this] { Event_Search(); }, false);
  }
  Invoke("Fix_Panels", kFixPanelsDelay, [this] { Fix_Panels(); });
  isPopulateTourismActivities = true;
}

void Header::OnEnable() { StartWaiting(); }

// Initialize and OnEnable both call this, and whichever first finds the header active takes the
// wait. Lowering waitPending_ keeps a later enable from starting a second routine with the
// moved-out completion.
void Header::StartWaiting() {
  if (!waitPending_ || !IsActiveAndEnabled()) return;
  waitPending_ = false;
  StartRoutine(WaitForHeaderFinished(std::move(completion_)));
}

engine::Routine Header::WaitForHeaderFinished(std::function<void()> completion) {
  // Yields before the first test. The flags are already up when Initialize starts the wait, so a
  // plain while loop could call the completion from within Initialize.
  do {
    co_await engine::NextFrame{};
  } while (!(isGetServicesValue && isGetTourismActivitiesValue && isPopulateServices && isPopulateTourismActivities));
  // An empty function is accepted here; calling it would throw std::bad_function_call.
  if (completion) completion();
}

void Header::HideFilterTab(engine::CanvasGroup& tab) {
  // A clip still playing would open the tab again.
  if (auto* clips = tab.GetNode().GetComponent<engine::Animation>()) clips->Stop();
  look::SetShown(tab, false);
}

void Header::HideBackground() {
  if (auto* group = background->GetNode().GetComponent<engine::CanvasGroup>()) HideFilterTab(*group);
}

void Header::Fix_Panels() {
  services::Extensions::ForceLayoutRebuilder(*rectServicesArea);
  services::Extensions::ForceLayoutRebuilder(*rectActivitiesArea);
}

// --- Search ----------------------------------------------------------------------------------------

void Header::Event_Search() {
  // The cast yields null for a screen that is no ISearch_Dock, and the search is then dropped
  // silently.
  if (auto* search = dynamic_cast<navigation::ISearch_Dock*>(currentMenu)) search->Event_Search(dockSearch->GetText());
}

void Header::Write_OnSearch(const std::string& word) {
  engine::InputField& field = *dockSearch;
  // A changed text reaches Event_Search through the field's change listener, but an equal one
  // triggers no change. With "port" in the field, writing "port" takes the direct call and writing
  // "ports" goes through the listener.
  if (field.GetText() == word) {
    Event_Search();
  } else {
    field.SetText(word);
  }
}

void Header::Reset_Search() { dockSearch->SetText(""); }

void Header::SetSearchText(const std::string& word) { dockSearch->SetTextWithoutNotify(word); }

// --- Buttons ---------------------------------------------------------------------------------------

void Header::Press_Back() { currentMenu->OnBackPressed(); }

void Header::Open_Settings() { currentMenu->OpenMenu(*contactMenu); }

bool Header::ClosePanel() {
  // Tested before the backdrop's clip is played, so a closed panel does not play "Hide" again.
  if (!IsOpen(*canvasServicesArea) && !IsOpen(*canvasActivitiesArea)) return false;
  background->Play("Hide");
  Desactivate_Activities();
  Desactivate_Services();
  return true;
}

void Header::Press_Filter() {
  if (ClosePanel()) return;
  background->Play("Show");
  // False when the header was built without the services tab, which rules out both branches that
  // would open it.
  const bool servicesTabActive = canvasServicesArea->GetNode().ActiveSelf();
  const catalogue::FilterDocks& filters = *filterDocks;
  // Selected services come before selected activities, and the last opened tab decides only when
  // neither list has entries. With no services and two activities selected, the activities tab
  // opens even if isServicesActive is true.
  if (!filters.list_FilterDockServices.empty() && servicesTabActive) {
    Activate_Services();
  } else if (!filters.list_FilterTourismActivities.empty()) {
    Activate_Activities();
  } else if (isServicesActive && servicesTabActive) {
    Activate_Services();
  } else {
    Activate_Activities();
  }
}

void Header::Activate_Services() {
  isServicesActive = true;
  servicesArea->Play("Show");
  // Plays "Hide" only if the other tab is fully open, so opening the panel from closed runs a
  // single tab clip.
  Desactivate_Activities();
}

void Header::Activate_Activities() {
  isServicesActive = false;
  activitiesArea->Play("Show");
  Desactivate_Services();
}

void Header::Desactivate_Services() {
  if (IsOpen(*canvasServicesArea)) servicesArea->Play("Hide");
}

void Header::Desactivate_Activities() {
  if (IsOpen(*canvasActivitiesArea)) activitiesArea->Play("Hide");
}

void Header::SetVisible(bool visible) { noFilterButton->SetActive(visible); }

void Header::Press_RemoveFilters() {
  filterDocks->Erase();
  // Reported after the erase so that the screen searches with the updated selections; the text in
  // the field stays and still counts.
  Event_Search();
}

}  // namespace screens
