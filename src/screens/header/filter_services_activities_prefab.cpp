/*
 * Runs a filter chip from its label to its place in a row, and then its presses. The Initialize
 * variants differ in the toggle they store in AddToFilter and share Draw_Filter, which queues the
 * chip as waiting and asks for its measurement. WaitForSize takes the width once the layout has
 * produced one and hands the chip to its FilterLayout for placing. Pressing changes only the
 * shared FilterDocks and runs the callback; the selected look is switched separately.
 */
#include "screens/header/filter_services_activities_prefab.h"

#include <utility>

#include "catalogue/filter_docks.h"
#include "engine/node.h"
#include "localisation/translate.h"
#include "screens/header/filter_horizontal_layout_group_prefab.h"

namespace screens {

namespace API = catalogue::API;
using localisation::Translate;

void FilterServicesActivitiesPrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("filterDocks", filterDocks)
      .Require("horizontalLayoutGroup", horizontalLayoutGroup)
      .Require("serviceName", serviceName)
      .Require("rectTransformDockService", rectTransformDockService)
      .Require("filterHorizontalLayoutGroupPrefab", filterHorizontalLayoutGroupPrefab);
}

void FilterServicesActivitiesPrefab::Initialize(API::DockServices service, const API::FilterLayout& layout,
                                                std::function<void()> press, bool _isClearFilter) {
  dockServices = service;
  AddToFilter = [this] { AddOrRemove_Services(); };
  Draw_Filter(Translate::This(API::TranslationKey(service)), layout, std::move(press), _isClearFilter);
}

void FilterServicesActivitiesPrefab::Initialize(API::TourismActivities activity, const API::FilterLayout& layout,
                                                std::function<void()> press, bool _isClearFilter,
                                                std::function<void()> placed) {
  // Stored before Draw_Filter, which can start the measurement that ends by calling it.
  if (placed) AddCounterActivity = std::move(placed);
  tourismActivities = activity;
  AddToFilter = [this] { AddOrRemove_Activities(); };
  Draw_Filter(Translate::This(API::TranslationKey(activity)), layout, std::move(press), _isClearFilter);
}

void FilterServicesActivitiesPrefab::InitializeFavourites(const API::FilterLayout& layout,
                                                          std::function<void()> press) {
  isFavourites = true;
  // Flips a flag in the shared filter state instead of adding or removing a value as the other
  // chips do.
  AddToFilter = [this] { filterDocks->onlyFavourites = !filterDocks->onlyFavourites; };
  Draw_Filter(Translate::This("HEADER_FAVOURITES"), layout, std::move(press), false);
}

void FilterServicesActivitiesPrefab::Draw_Filter(const std::string& label, const API::FilterLayout& layout,
                                                 std::function<void()> press, bool _isClearFilter) {
  PressFilter = std::move(press);
  filterLayout = layout;
  isClearFilter = _isClearFilter;
  serviceName->SetText(label);
  // A waiting chip is in no row yet, so this entry is what lets Clear_List destroy it along with
  // its area.
  filterLayout.AddToWaitingList(*this);
  // Must be set before StartMeasuring, which otherwise does nothing. It stays set, so a chip that
  // is inactive now is measured from OnEnable later.
  measureRequested_ = true;
  StartMeasuring();
}

void FilterServicesActivitiesPrefab::OnEnable() { StartMeasuring(); }

void FilterServicesActivitiesPrefab::StartMeasuring() {
  // An enable that comes before Draw_Filter, or after the chip was placed, starts nothing.
  if (measureRequested_ && !placed_ && IsActiveAndEnabled()) StartRoutine(WaitForSize());
}

// Checks the width once a frame while it is zero, so a content that never gets a width leaves the
// chip waiting and unplaced.
engine::Routine FilterServicesActivitiesPrefab::WaitForSize() {
  while (rectTransformDockService->Width() == 0.0F) co_await engine::NextFrame{};
  const engine::HorizontalLayoutGroup& layout = *horizontalLayoutGroup;
  // A content of 180 with paddings of 24 and 24 books 228; the spacing between chips is added by
  // the row.
  size = rectTransformDockService->Width() + layout.padding.left + layout.padding.right;
  // Set before the chip is moved, so that an OnEnable during the move cannot start a second
  // measurement and place it twice.
  placed_ = true;
  filterLayout.Add_ToServicesList(filterHorizontalLayoutGroupPrefab, *this);
  if (AddCounterActivity) AddCounterActivity();
}

// Needs the size from WaitForSize and does not test whether the row has room; that is for the
// caller to settle.
void FilterServicesActivitiesPrefab::Change_Parent(FilterHorizontalLayoutGroupPrefab& row) {
  row.Add_Size(size);
  GetNode().SetParent(*row._filterGroup);
}

void FilterServicesActivitiesPrefab::Press_Filter() {
  // Erasing comes first, as it would otherwise discard the value just toggled. The press callback
  // comes last and so sees the finished filter state.
  if (isClearFilter) filterDocks->Erase();
  if (AddToFilter) AddToFilter();
  if (PressFilter) PressFilter();
}

void FilterServicesActivitiesPrefab::AddOrRemove_Services() { filterDocks->AddOrRemoveDockService(dockServices); }

void FilterServicesActivitiesPrefab::AddOrRemove_Activities() {
  filterDocks->AddOrRemoveTourismActivity(tourismActivities);
}

void FilterServicesActivitiesPrefab::Active_FilterServiceActivities() {
  // The flag records what is painted, not what FilterDocks holds, so repeated repaints do not
  // restart the clip.
  if (isActive) return;
  isActive = true;
  if (filterAnimation != nullptr) filterAnimation->Play("ActiveFilter");
}

void FilterServicesActivitiesPrefab::Desactive_FilterServiceActivities() {
  // A new chip starts inactive, so a first repaint as unselected plays nothing.
  if (!isActive) return;
  isActive = false;
  if (filterAnimation != nullptr) filterAnimation->Play("DesactiveFilter");
}

void FilterServicesActivitiesPrefab::Destroy_Service() { GetNode().Destroy(); }

}  // namespace screens
