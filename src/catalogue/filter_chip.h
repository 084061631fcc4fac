// What the filter engine needs of the filter views: of a chip, its value and the two paint calls (each
// animates only on a change of state); of the button that removes every filter, to show or hide it.
// The header's chip view and the header implement them, so the engine draws through them and builds
// no view of its own.
#pragma once

#include "catalogue/api.h"

namespace catalogue {

class IFilterChip {
 public:
  virtual ~IFilterChip() = default;

  virtual void Active_FilterServiceActivities() = 0;
  virtual void Desactive_FilterServiceActivities() = 0;

  // The chip's value: dockServices for a service chip, tourismActivities for an activity chip.
  API::DockServices dockServices = API::DockServices::SailsRepair;
  API::TourismActivities tourismActivities = API::TourismActivities::BoatTrips;
  // The favourites chip: selected while only favourites are shown, whatever its other values.
  bool isFavourites = false;
};

class IRemoveFiltersButton {
 public:
  virtual ~IRemoveFiltersButton() = default;

  // Shown exactly while any filter is selected.
  virtual void SetVisible(bool visible) = 0;
};

}  // namespace catalogue
