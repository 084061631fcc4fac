/*
 * Narrows the catalogue to a list of dock ids by name, services, activities and favourites, in
 * that order. The first three stages each fill their own list, the later two from the list before;
 * the favourites step cuts the last list in place. Rerunning one stage therefore calls for
 * rerunning those after it, and a changed word or selection shows in the results only after such a
 * run.
 */
#include "catalogue/filter_docks.h"

#include <algorithm>

#include "catalogue/culture_text.h"
#include "catalogue/docks.h"
#include "catalogue/favourites.h"
#include "engine/errors.h"

namespace catalogue {

namespace {

// Removes the last occurrence of the value, or appends it when there is none.
template <class T>
void Toggle(std::vector<T>& selection, T value) {
  const auto found = std::find(selection.rbegin(), selection.rend(), value);
  if (found != selection.rend()) {
    // A reverse iterator's base() points one element further on, so it is advanced first. For {A,
    // B, A} and A, the search stops at index 2 and next(found).base() is index 2 as well;
    // found.base() would be the end.
    selection.erase(std::next(found).base());
  } else {
    selection.push_back(value);
  }
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the ids of `from` whose dock passes every selected value; all of them when none is selected.
template <class T, class Passes>
void Narrow(const Docks& catalogue, const std::vector<int>& from, const std::vector<T>& selected, Passes passes,
            std::vector<int>& to) {
  to.clear();
  for (const int id : from) {
    // The index is not bounds-checked, so the ids must belong to the catalogue now loaded. After
    // the catalogue is replaced, stage 1 has to run before this one.
    const API::Docks& dock = catalogue.docks[static_cast<std::size_t>(catalogue.Get_DockIndex(id))];
    if (std::all_of(selected.begin(), selected.end(), [&](T value) { return passes(dock, value); })) {
      to.push_back(id);
    }
  }
}

}  // namespace

const Docks& FilterDocks::Catalogue() const {
  if (docks == nullptr) throw engine::MissingReferenceError("FilterDocks.docks is not set");
  return *docks;
}

void FilterDocks::Initialize_Filters() {
  Filter_SearchWord();
  Filter_DockServices();
  Filter_TourismActivities();
  FilterFavourites();
}

void FilterDocks::Filter_SearchWord() {
  list_DocksIdSearch.clear();
  const std::vector<API::Docks>& catalogue = Catalogue().docks;
  // Without a word every id is listed in catalogue order, and no name needs lowering.
  if (wordInserted.empty()) {
    for (const API::Docks& dock : catalogue) list_DocksIdSearch.push_back(dock.id);
    return;
  }
  // The same test as Utils::ContainsString, with each side lowered once.
  const std::string word = culture::ToLower(wordInserted);
  const std::vector<std::string>& names = LoweredNames();
  // The lowered names share the catalogue's positions, so index i is the same dock in both.
  for (size_t i = 0; i < catalogue.size(); ++i) {
    if (names[i].find(word) != std::string::npos) list_DocksIdSearch.push_back(catalogue[i].id);
  }
}

const std::vector<std::string>& FilterDocks::LoweredNames() {
  const std::vector<API::Docks>& catalogue = Catalogue().docks;
  const std::string current = culture::Current();
  // Forgetting the source names makes the comparison below fail for each non-empty name, which
  // lowers them again under the new culture's rules.
  if (current != loweredCulture_) {
    loweredCulture_ = current;
    loweredFrom_.clear();
  }
  namesLowered_.resize(catalogue.size());
  loweredFrom_.resize(catalogue.size());  // an empty name lowers to itself, so "" marks "not yet"
  for (size_t i = 0; i < catalogue.size(); ++i) {
    // The test is on the name held at this position, so after a reload only positions whose name
    // differs are lowered again.
    if (loweredFrom_[i] == catalogue[i].name) continue;
    loweredFrom_[i] = catalogue[i].name;
    namesLowered_[i] = culture::ToLower(catalogue[i].name);
  }
  return namesLowered_;
}

void FilterDocks::Filter_DockServices() {
  Narrow(Catalogue(), list_DocksIdSearch, list_FilterDockServices,
         [](const API::Docks& dock, API::DockServices service) { return dock.Check_Services(service); },
         list_DocksIdSearchAndServices);
}

void FilterDocks::Filter_TourismActivities() {
  Narrow(Catalogue(), list_DocksIdSearchAndServices, list_FilterTourismActivities,
         [](const API::Docks& dock, API::TourismActivities activity) { return dock.Check_Activities(activity); },
         list_DocksIdSearchServicesAndActivities);
}

void FilterDocks::FilterFavourites() {
  // Turning the flag off does not bring removed docks back by itself; stage 3 has to refill the
  // list first.
  if (!onlyFavourites) return;
  const Docks& catalogue = Catalogue();
  std::erase_if(list_DocksIdSearchServicesAndActivities, [this, &catalogue](int id) {
    const API::Docks& dock = catalogue.docks.at(static_cast<std::size_t>(catalogue.Get_DockIndex(id)));
    return favourites == nullptr || !favourites->Contains(dock);
  });
}

void FilterDocks::AddOrRemoveDockService(API::DockServices service) { Toggle(list_FilterDockServices, service); }

void FilterDocks::AddOrRemoveTourismActivity(API::TourismActivities activity) {
  Toggle(list_FilterTourismActivities, activity);
}

void FilterDocks::PaintChip(IFilterChip& chip, bool isService) const {
  // A chip holds both a service and an activity value, each with a default, so isService has to
  // say which one counts. The favourites flag is tested first and overrides both.
  const bool selected = chip.isFavourites ? onlyFavourites
                       : isService        ? Contains(list_FilterDockServices, chip.dockServices)
                                  : Contains(list_FilterTourismActivities, chip.tourismActivities);
  if (selected) {
    chip.Active_FilterServiceActivities();
  } else {
    chip.Desactive_FilterServiceActivities();
  }
}

// The result lists end up empty, not full, although no filter is left. Initialize_Filters must run
// before they are read again; with the word and selections gone, it then lists every dock.
void FilterDocks::Erase() {
  wordInserted.clear();
  onlyFavourites = false;
  list_FilterDockServices.clear();
  list_FilterTourismActivities.clear();
  list_DocksIdSearch.clear();
  list_DocksIdSearchAndServices.clear();
  list_DocksIdSearchServicesAndActivities.clear();
}

}  // namespace catalogue
