// The header every content screen carries at its top: back button, search field, settings button,
// a filter button that opens a panel with two tabs of chips (dock services and tourism
// activities), and a remove-filters button shown while any filter is selected. The header filters
// nothing itself: whenever the user types (or a screen writes into the field) or presses a chip, it
// reports the field's text to its screen's ISearch_Dock, and the screen runs the search. The
// selections live in the shared FilterDocks, so every header shows the same ones.
//
// The owning screen calls Initialize each time it becomes visible; the chips are rebuilt then, and
// the completion step runs at the header's first per-frame check after it (never inside it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/api.h"
#include "catalogue/filter_chip.h"
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "screens/common/prefab.h"
#include "screens/header/filter_layout.h"
#include "screens/header/filter_services_activities_prefab.h"

namespace catalogue {
class FilterDocks;
}  // namespace catalogue

namespace screens {

class Header : public engine::Behaviour, public catalogue::IRemoveFiltersButton {
 public:
  // Seconds after each chip-building step at which the tabs are laid out again.
  static constexpr double kFixPanelsDelay = 0.1;

  // --- Authored values ----------------------------------------------------------------------------
  catalogue::FilterDocks* filterDocks = nullptr;
  engine::InputField* dockSearch = nullptr;
  // Shown only while any filter is selected (FilterDocks::Draw_FilterSelected).
  engine::Node* noFilterButton = nullptr;
  // Each tab: its area (laid out again by Fix_Panels), its clips "Show" and "Hide", and its canvas
  // group, whose alpha is exactly 1 only while the tab is open.
  engine::Node* rectServicesArea = nullptr;
  engine::Animation* servicesArea = nullptr;
  engine::CanvasGroup* canvasServicesArea = nullptr;
  engine::Node* rectActivitiesArea = nullptr;
  engine::Animation* activitiesArea = nullptr;
  engine::CanvasGroup* canvasActivitiesArea = nullptr;
  // The panel's backdrop, with clips "Show" and "Hide" driving its canvas group.
  engine::Animation* background = nullptr;
  const navigation::MenuLinker* contactMenu = nullptr;
  // The screen that owns this header; it reports searches only to an ISearch_Dock.
  navigation::Menu* currentMenu = nullptr;
  // Where new chips wait for their width before they are placed into a row.
  engine::Node* filterPlace = nullptr;
  catalogue::API::FilterLayout filterServices;
  catalogue::API::FilterLayout filterActivities;
  Prefab<FilterServicesActivitiesPrefab> filterServicesActivitiesPrefab;
  // All of the above, checked when the header is built (AddHeader).
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State --------------------------------------------------------------------------------------
  // The services tab was the last one opened.
  bool isServicesActive = true;
  bool isGetServicesValue = false;
  bool isGetTourismActivitiesValue = false;
  bool isPopulateServices = false;
  bool isPopulateTourismActivities = false;

  // Every value of each enumeration, ascending; shared by all headers, refilled by each Initialize.
  static inline std::vector<catalogue::API::DockServices> dockServices;
  static inline std::vector<catalogue::API::TourismActivities> tourismActivities;

  // --- Preparation --------------------------------------------------------------------------------
  // onlyActivities is carried and not used.
  void Initialize(std::function<void()> completion, bool onlyActivities);
  // Hides both tabs and clears the readiness flags.
  void ClearBoolVariables(bool onlyActivities);
  void Get_ServicesValues();
  void Get_ActivitiesValues();
  void Populate_ServicesOnHeader();
  void Populate_ActivitiesOnHeader();
  // Waits, a frame at a time, until the four preparation steps are done, then calls the completion.
  engine::Routine WaitForHeaderFinished(std::function<void()> completion);
  void HideFilterTab(engine::CanvasGroup& tab);
  void Fix_Panels();

  // --- Search -------------------------------------------------------------------------------------
  // Reports the field's text to the owning screen.
  void Event_Search();
  // Puts the word in the field; the owning screen is told once, also when the field held it already.
  void Write_OnSearch(const std::string& word);
  void Reset_Search();
  // Puts the word in the field without reporting a search.
  void SetSearchText(const std::string& word);

  // --- Buttons ------------------------------------------------------------------------------------
  void Press_Back();
  void Open_Settings();
  // Closes the panel when a tab is open, otherwise opens the tab the selections or the last use
  // point to.
  void Press_Filter();
  // Closes the filter panel when it is open; true when it was.
  bool ClosePanel();
  void Activate_Services();
  void Activate_Activities();
  void Desactivate_Services();
  void Desactivate_Activities();
  void Press_RemoveFilters();

  // The remove-filters button, as Draw_FilterSelected shows and hides it.
  void SetVisible(bool visible) override;
  // The placed chips of each tab, for Draw_FilterSelected.
  [[nodiscard]] const std::vector<FilterServicesActivitiesPrefab*>& ServiceChips() const {
    return filterServices.filterServicesActivitiesList();
  }
  [[nodiscard]] const std::vector<FilterServicesActivitiesPrefab*>& ActivityChips() const {
    return filterActivities.filterServicesActivitiesList();
  }

 protected:
  // A header started while its screen is still being shown begins its wait once it is shown.
  void OnEnable() override;

 private:
  void StartWaiting();
  void HideBackground();

  std::function<void()> completion_;
  bool waitPending_ = false;
};

}  // namespace screens
