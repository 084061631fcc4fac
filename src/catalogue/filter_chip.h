// What the filter engine needs of a filter chip view: its value and the two paint calls. The header's
// chip view implements it; each call animates only on a change of state.
#pragma once

#include "catalogue/api.h"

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
