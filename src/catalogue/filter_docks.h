// The shared search and filter state: the search word, the selected services and activities, the
// results of the three filter stages and the dock the user opened. One object for the whole run; the
// screens run the pipeline (Initialize_Filters) before they read the results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/api.h"
#include "catalogue/filter_chip.h"

namespace catalogue {

class Docks;
class Favourites;

class FilterDocks {
 public:
  // Name, then services, then activities; each stage narrows the previous stage's result.
  void Initialize_Filters();
  // Stage 1: docks whose name contains the word (culture lower-casing), every dock for no word.
  void Filter_SearchWord();
  // Stage 2: stage 1 docks that offer every selected service.
  void Filter_DockServices();
  // Stage 3: stage 2 docks where every selected activity is offered by some company of the dock.
  void Filter_TourismActivities();
  // While only favourites are asked for, the final result keeps only the favourite docks.
  void FilterFavourites();

  // Toggle a selection; the pipeline is not rerun.
  void AddOrRemoveDockService(API::DockServices service);
  void AddOrRemoveTourismActivity(API::TourismActivities activity);

  // Shows the remove-filters button when any service, activity or the favourites is selected, and paints each chip
  // (pointers to IFilterChip or to classes derived from it) as selected or not.
  template <class Chips>
  void Draw_FilterSelected(IRemoveFiltersButton& button, const Chips& chips, bool isService) const {
    button.SetVisible(!list_FilterDockServices.empty() || !list_FilterTourismActivities.empty() || onlyFavourites);
    for (IFilterChip* chip : chips) PaintChip(*chip, isService);
  }

  // Clears the word, the selections and the results; Select_dockId stays.
  void Erase();

  Docks* docks = nullptr;
  std::vector<int> list_DocksIdSearch;
  std::vector<int> list_DocksIdSearchAndServices;
  std::vector<int> list_DocksIdSearchServicesAndActivities;
  std::vector<API::DockServices> list_FilterDockServices;
  std::vector<API::TourismActivities> list_FilterTourismActivities;
  int32_t Select_dockId = 0;
  std::string wordInserted;
  // The user's favourite docks (none: no dock is one), and whether only they are shown.
  Favourites* favourites = nullptr;
  bool onlyFavourites = false;

 private:
  void PaintChip(IFilterChip& chip, bool isService) const;
  [[nodiscard]] const Docks& Catalogue() const;
  // The docks' names lower-cased in the current culture, in catalogue order. Each search would
  // otherwise lower every name again; an entry is made again when its name or the culture changed.
  const std::vector<std::string>& LoweredNames();

  std::string loweredCulture_;
  std::vector<std::string> namesLowered_;
  std::vector<std::string> loweredFrom_;
};

}  // namespace catalogue
