#include "screens/header/header.h"

#include <utility>

#include "catalogue/filter_docks.h"
#include "engine/errors.h"
#include "engine/node.h"
#include "navigation/screen_interfaces.h"
#include "services/extensions.h"

namespace screens {
namespace {

bool IsOpen(const engine::CanvasGroup* tab) { return tab != nullptr && tab->alpha == 1.0F; }

engine::CanvasGroup& Tab(engine::CanvasGroup* tab, const char* name) {
  if (tab == nullptr) throw engine::MissingReferenceError(std::string("The header has no ") + name);
  return *tab;
}

}  // namespace

// --- Preparation -----------------------------------------------------------------------------------

void Header::Initialize(std::function<void()> completion, bool onlyActivities) {
  ClearBoolVariables(onlyActivities);
  // The panel's backdrop starts hidden with the tabs, whatever the last visit left it as.
  Hide_Background();
  Get_ServicesValues();
  Get_ActivitiesValues();
  Populate_ServicesOnHeader();
  Populate_ActivitiesOnHeader();
  completion_ = std::move(completion);
  waitPending_ = true;
  Start_Waiting();
}

void Header::ClearBoolVariables(bool /*onlyActivities*/) {
  HideFilterTab(Tab(canvasServicesArea, "canvasServicesArea"));
  HideFilterTab(Tab(canvasActivitiesArea, "canvasActivitiesArea"));
  isGetServicesValue = false;
  isGetTourismActivitiesValue = false;
  isPopulateServices = false;
  isPopulateTourismActivities = false;
}

void Header::Get_ServicesValues() {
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
  filterServicesActivitiesPrefab.Instantiate(FilterPlace()).InitializeFavourites(filterServices, [this] {
    Event_Search();
  });
  for (const API::DockServices service : dockServices) {
    filterServicesActivitiesPrefab.Instantiate(FilterPlace())
        .Initialize(
            service, filterServices, [this] { Event_Search(); }, false);
  }
  Invoke("Fix_Panels", FIX_PANELS_DELAY, [this] { Fix_Panels(); });
  isPopulateServices = true;
}

void Header::Populate_ActivitiesOnHeader() {
  filterActivities.Clear_List();
  for (const API::TourismActivities activity : tourismActivities) {
    filterServicesActivitiesPrefab.Instantiate(FilterPlace())
        .Initialize(
            activity, filterActivities, [this] { Event_Search(); }, false);
  }
  Invoke("Fix_Panels", FIX_PANELS_DELAY, [this] { Fix_Panels(); });
  isPopulateTourismActivities = true;
}

void Header::OnEnable() { Start_Waiting(); }

void Header::Start_Waiting() {
  if (!waitPending_ || !IsActiveAndEnabled()) return;
  waitPending_ = false;
  StartRoutine(WaitForHeaderFinished(std::move(completion_)));
}

engine::Routine Header::WaitForHeaderFinished(std::function<void()> completion) {
  do {
    co_await engine::NextFrame{};
  } while (!(isGetServicesValue && isGetTourismActivitiesValue && isPopulateServices && isPopulateTourismActivities));
  if (completion) completion();
}

void Header::HideFilterTab(engine::CanvasGroup& tab) {
  // A clip still playing would open the tab again.
  if (auto* clips = tab.GetNode().GetComponent<engine::Animation>()) clips->Stop();
  tab.alpha = 0.0F;
  tab.interactable = false;
  tab.blocksRaycasts = false;
}

void Header::Hide_Background() {
  if (background == nullptr) return;
  if (auto* group = background->GetNode().GetComponent<engine::CanvasGroup>()) HideFilterTab(*group);
}

void Header::Fix_Panels() {
  if (rectServicesArea != nullptr) Extensions::ForceLayoutRebuilder(*rectServicesArea);
  if (rectActivitiesArea != nullptr) Extensions::ForceLayoutRebuilder(*rectActivitiesArea);
}

// --- Search ----------------------------------------------------------------------------------------

void Header::Event_Search() {
  if (auto* search = dynamic_cast<navigation::ISearch_Dock*>(&Owner())) search->Event_Search(Field().GetText());
}

void Header::Write_OnSearch(const std::string& word) {
  engine::InputField& field = Field();
  if (field.GetText() == word) {
    Event_Search();
  } else {
    field.SetText(word);
  }
}

void Header::Reset_Search() { Field().SetText(""); }

void Header::Set_SearchText(const std::string& word) { Field().SetTextWithoutNotify(word); }

// --- Buttons ---------------------------------------------------------------------------------------

void Header::Press_Back() { Owner().OnBackPressed(); }

void Header::Open_Settings() {
  if (contactMenu == nullptr) throw engine::MissingReferenceError("The header has no contactMenu");
  Owner().OpenMenu(*contactMenu);
}

void Header::Press_Filter() {
  if (IsOpen(canvasServicesArea) || IsOpen(canvasActivitiesArea)) {
    Play(background, "Hide");
    Desactivate_Activities();
    Desactivate_Services();
    return;
  }
  Play(background, "Show");
  const bool servicesTabActive = canvasServicesArea != nullptr && canvasServicesArea->GetNode().ActiveSelf();
  const FilterDocks& filters = Filters();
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
  Play(servicesArea, "Show");
  Desactivate_Activities();
}

void Header::Activate_Activities() {
  isServicesActive = false;
  Play(activitiesArea, "Show");
  Desactivate_Services();
}

void Header::Desactivate_Services() {
  if (IsOpen(canvasServicesArea)) Play(servicesArea, "Hide");
}

void Header::Desactivate_Activities() {
  if (IsOpen(canvasActivitiesArea)) Play(activitiesArea, "Hide");
}

void Header::Press_RemoveFilters() {
  Filters().Erase();
  Event_Search();
}

// --- References ------------------------------------------------------------------------------------

void Header::Play(engine::Animation* clips, const char* clip) const {
  if (clips == nullptr) throw engine::MissingReferenceError(std::string("The header has no clips for ") + clip);
  clips->Play(clip);
}

FilterDocks& Header::Filters() const {
  if (filterDocks == nullptr) throw engine::MissingReferenceError("The header has no filterDocks");
  return *filterDocks;
}

navigation::Menu& Header::Owner() const {
  if (currentMenu == nullptr) throw engine::MissingReferenceError("The header has no currentMenu");
  return *currentMenu;
}

engine::Node& Header::FilterPlace() const {
  if (filterPlace == nullptr) throw engine::MissingReferenceError("The header has no filterPlace");
  return *filterPlace;
}

engine::InputField& Header::Field() const {
  if (dockSearch == nullptr) throw engine::MissingReferenceError("The header has no dockSearch");
  return *dockSearch;
}

}  // namespace screens
