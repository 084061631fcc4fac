// One filter chip: a service or tourism activity shown by its translated name. A chip is built
// inside a holding container, waits for the layout to give its label a width, and then places
// itself into a row of its chip area (API::FilterLayout). Pressing it toggles its value in the
// shared FilterDocks (after erasing every filter first, for a clear-filter chip) and runs its press
// callback; its look changes only when the owning screen repaints it (Draw_FilterSelected).
//
// The same chip serves the header's tabs, the services of the dock detail screen and the
// activities of a tourism company row; the configuration is in the Initialize call:
//
//   auto& chip = chipTemplate.Instantiate(holdingContainer);
//   chip.Initialize(API::DockServices::Showers, dockService, [this] { Select_Filter(); }, true);
#pragma once

#include <functional>
#include <string>

#include "catalogue/api.h"
#include "catalogue/filter_chip.h"
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/layout.h"
#include "engine/links.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "screens/common/prefab.h"
#include "screens/header/filter_layout.h"

namespace catalogue {
class FilterDocks;
}  // namespace catalogue

namespace screens {

class FilterHorizontalLayoutGroupPrefab;

class FilterServicesActivitiesPrefab : public engine::Behaviour, public catalogue::IFilterChip {
 public:
  // --- Authored values ----------------------------------------------------------------------------
  catalogue::FilterDocks* filterDocks = nullptr;
  // The chip's own layout; its left and right padding count into the chip's size.
  engine::HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;
  engine::Text* serviceName = nullptr;
  // The rectangle whose laid-out width is measured: the chip's content, which its layout sizes.
  engine::Node* rectTransformDockService = nullptr;
  // Clips "ActiveFilter" and "DesactiveFilter"; may be absent.
  engine::Animation* filterAnimation = nullptr;
  // Used when the chip needs a new row.
  Prefab<FilterHorizontalLayoutGroupPrefab> filterHorizontalLayoutGroupPrefab;
  // All of the above but filterAnimation, checked when the chip is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State --------------------------------------------------------------------------------------
  // The measured width, padding included.
  float size = 0.0F;
  // Painted as selected.
  bool isActive = false;
  // Pressing the chip first erases all filters and the search word.
  bool isClearFilter = false;
  catalogue::API::FilterLayout filterLayout;
  // Runs after the chip toggled its value.
  std::function<void()> PressFilter;
  // Toggles the chip's value in FilterDocks.
  std::function<void()> AddToFilter;
  // Runs once the chip has been placed in a row; may be empty.
  std::function<void()> AddCounterActivity;

  // --- Operations ---------------------------------------------------------------------------------
  void Initialize(catalogue::API::DockServices service, const catalogue::API::FilterLayout& layout,
                  std::function<void()> press, bool _isClearFilter);
  void Initialize(catalogue::API::TourismActivities activity, const catalogue::API::FilterLayout& layout,
                  std::function<void()> press, bool _isClearFilter, std::function<void()> placed = {});
  // The favourites chip: shows only the favourite docks while selected.
  void InitializeFavourites(const catalogue::API::FilterLayout& layout, std::function<void()> press);
  void Draw_Filter(const std::string& label, const catalogue::API::FilterLayout& layout, std::function<void()> press,
                   bool _isClearFilter);
  // Measures the chip once the layout has sized it, then places it in its area.
  engine::Routine WaitForSize();
  // Books the chip's size in the row, shows the row and moves the chip in, after the row's chips.
  void Change_Parent(FilterHorizontalLayoutGroupPrefab& row);
  // Bound to the chip's button.
  void Press_Filter();
  void AddOrRemove_Services();
  void AddOrRemove_Activities();
  // Each plays its clip only on a change of state.
  void Active_FilterServiceActivities() override;
  void Desactive_FilterServiceActivities() override;
  void Destroy_Service();

 protected:
  // A chip built under a container that is still being shown starts measuring once it is shown; one
  // hidden while it measured starts again.
  void OnEnable() override;

 private:
  void StartMeasuring();

  bool measureRequested_ = false;
  bool placed_ = false;
};

}  // namespace screens
