/*
 * Fills one berth price cell from a tariff row of the selected dock, for the eye and for a screen
 * reader. Initialize needs the links that RequireLinks checks, and runs once per cell, because
 * each call appends the cell to the screen's list. Clear_Price ends the cell by destroying its
 * node.
 */
#include "screens/dock_detail/price_prefab.h"

#include <fmt/format.h>

#include "catalogue/culture_text.h"
#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/accessible.h"
#include "engine/node.h"
#include "localisation/translate.h"
#include "screens/dock_detail/dock_menu.h"

namespace screens {

namespace culture = catalogue::culture;

void PricePrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("priceBoatIcon", priceBoatIcon)
      .Require("boatSize", boatSize)
      .Require("pricePrice", pricePrice);
}

void PricePrefab::Initialize(int priceIndex, DockMenu& _dockMenu) {
  dockMenu = &_dockMenu;
  dock = docks->SelectedDock();
  // The reference points into the cell's own dock member, so it holds until dock is assigned
  // again. An index past the last row, or a negative one, which the cast turns huge, makes at()
  // throw.
  const catalogue::API::DockPrices& price = dock.dockPrices.at(static_cast<std::size_t>(priceIndex));
  priceBoatIcon->SetSprite(price.eco ? ecoBoat : boat);
  minBoat = culture::GeneralNumber(price.minBoatSize);
  maxBoat = culture::GeneralNumber(price.maxBoatSize);
  boatSize->SetText(minBoat + "-" + maxBoat + " mts");
  pricePrice->SetText(fmt::format("{0} €", culture::GeneralNumber(price.price)));
  // A screen reader hears the row as one phrase, in words rather than "0-8 mts" and "260 €".
  engine::Accessible& spoken = engine::Describe(GetNode());
  spoken.role = engine::AccessibleRole::Text;
  spoken.label = localisation::Translate::This("ACCESS_BOAT_LENGTH", {minBoat, maxBoat}) + ", " +
                 localisation::Translate::This("ACCESS_PRICE_MONTH", {culture::GeneralNumber(price.price)});
  // The label above already speaks both values, so the two texts are hidden from the reader.
  engine::Describe(boatSize->GetNode()).hidden = true;
  engine::Describe(pricePrice->GetNode()).hidden = true;
  dockMenu->list_PricePrefab.push_back(this);
}

void PricePrefab::Clear_Price() { GetNode().Destroy(); }

}  // namespace screens
