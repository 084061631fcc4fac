// One row of the dock list: the dock's photo, its kind icon tinted by kind, its name, its distance
// from the user (two decimals in the current culture, " Km", or " NM" when the list is set so), the
// range and true bearing for a boat, its radio channel (empty for "ND")
// and, when it has berth prices, "from" and its cheapest price a month; a closed or ruined dock's
// row is greyed and says which (dock_status_mark.h). A tap opens the dock. The
// row keeps its own copy of the record; the distance is measured once, when the row is built.
#pragma once

#include <string>

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/widgets.h"
#include "screens/common/opening_hours.h"

namespace catalogue {
class Docks;
}  // namespace catalogue

namespace engine {
class ImageLibrary;
}

namespace screens {

class AppImageColors;
class SeaBadge;
class DockStatusMark;
class ListOfDocksMenu;

class DockPrefab : public engine::Behaviour {
 public:
  // --- Authored values ----------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  AppImageColors* appImageColors = nullptr;
  // Where the photos come from.
  engine::ImageLibrary* assets = nullptr;
  engine::Image* dockImage = nullptr;
  engine::Image* dockIcon = nullptr;
  engine::Text* dockName = nullptr;
  engine::Text* dockDistance = nullptr;
  // The range in nautical miles and the true bearing from the user; only the bearing while the
  // distance itself is in nautical miles.
  engine::Text* dockBearing = nullptr;
  engine::Text* dockPrice = nullptr;
  engine::Text* dockRadio = nullptr;
  // The label in front of the price; emptied when the dock has no price.
  engine::Text* from = nullptr;
  // "Open now" or when it opens, on the photo.
  hours::OpenNowLabel* openNow = nullptr;
  // The verdict and the sea now, on the photo's foot.
  SeaBadge* seaBadge = nullptr;
  // Greys a closed or ruined dock's row and says which.
  DockStatusMark* statusMark = nullptr;
  // All of the above but openNow, checked when the row is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State --------------------------------------------------------------------------------------
  ListOfDocksMenu* listOfDocksMenu = nullptr;
  catalogue::API::Docks dock;

  // Shows the dock of that id and joins the owner's rows.
  void Initialize(int id, ListOfDocksMenu& owner);
  void Draw_Dock();
  void Verify_Price();
  // The row's tap.
  void Press_Dock();
  void Clear_Dock();

  // "3,14 Km" in pt-PT: the distance with two decimals in the current culture.
  [[nodiscard]] static std::string DistanceText(float kilometres);
  // Kilometres from the user, as the row was built.
  float distance = 0.0F;
};

}  // namespace screens
