// PricePrefab: one cell of the dock detail screen's berth price table: the boat icon (the eco one
// for an eco tariff), the boat lengths "8-10 mts" and the monthly price "25 €", numbers in the
// culture's general format.
#pragma once

#include <memory>
#include <string>

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/texture.h"
#include "engine/widgets.h"

namespace catalogue {
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace screens {

class DockMenu;

class PricePrefab : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  engine::Image* priceBoatIcon = nullptr;
  engine::Text* boatSize = nullptr;
  engine::Text* pricePrice = nullptr;
  std::shared_ptr<engine::Sprite> boat;
  std::shared_ptr<engine::Sprite> ecoBoat;
  // The store and the three widgets, checked when the cell is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  std::string minBoat;
  std::string maxBoat;
  catalogue::API::Docks dock;
  DockMenu* dockMenu = nullptr;

  // Fills the cell from price row priceIndex of the selected dock and joins the screen's rows.
  void Initialize(int priceIndex, DockMenu& _dockMenu);
  void Clear_Price();
};

}  // namespace screens
