/*
 * Fills one row of the dock list from a dock record and passes its tap on to the owning list.
 * Initialize looks the record up, then Draw_Dock derives the texts and the photo from the row's
 * own copy, with Verify_Price deciding the price part. The kind icon is set in Initialize alone,
 * so a further Draw_Dock leaves it as it was.
 */
#include "screens/dock_list/dock_prefab.h"

#include <span>

#include "catalogue/docks.h"
#include "engine/image/image_library.h"
#include "engine/node.h"
#include "localisation/translate.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/app_image_colors.h"
#include "screens/common/dock_status_mark.h"
#include "screens/common/sailing_text.h"
#include "screens/common/shared_texts.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/dock_list/sea_badge.h"

namespace screens {

void DockPrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("appImageColors", appImageColors)
      .Require("assets", assets)
      .Require("dockImage", dockImage)
      .Require("dockIcon", dockIcon)
      .Require("dockName", dockName)
      .Require("dockDistance", dockDistance)
      .Require("dockBearing", dockBearing)
      .Require("dockPrice", dockPrice)
      .Require("dockRadio", dockRadio)
      .Require("from", from);
}

void DockPrefab::Initialize(int id, ListOfDocksMenu& owner) {
  dock = docks->DockOfId(id);
  // Set before Draw_Dock, which asks the owner for its distance unit and falls back to kilometres
  // without one.
  listOfDocksMenu = &owner;
  dockIcon->SetSprite(appImageColors->Change_DockIcon(dock.isMainDock));
  dockIcon->SetColor(appImageColors->Change_DockColor(dock.isMainDock));
  Draw_Dock();
  // The owner keeps a bare pointer and Clear_Dock does not take it out again, so whoever clears
  // the rows must also drop these entries.
  owner.list_DockPrefab.push_back(this);
}

void DockPrefab::Draw_Dock() {
  Verify_Price();
  dockImage->SetSprite(assets->LoadSprite(dock.photo));
  dockName->SetText(dock.name);
  const sailing::Way way = sailing::WayTo(dock.coordinatesGPS);
  // Stays in kilometres whichever unit the row shows.
  distance = way.kilometres;
  const sailing::DistanceUnit unit =
      listOfDocksMenu != nullptr ? listOfDocksMenu->DistanceUnit() : sailing::DistanceUnit::Kilometres;
  dockDistance->SetText(sailing::DistanceText(way.kilometres, unit));
  // In nautical miles the range is the distance already shown: the bearing alone follows it.
  dockBearing->SetText(unit == sailing::DistanceUnit::NauticalMiles ? sailing::BearingText(way.bearing)
                                                                    : sailing::RangeAndBearingText(way));
  dockRadio->SetText(DefinedOrEmpty(dock.radio));
  // A row built without one of these three parts still draws the rest.
  if (openNow != nullptr) openNow->Show(dock.workingHours);
  if (seaBadge != nullptr) seaBadge->Show(dock.id);
  if (statusMark != nullptr) statusMark->Show(dock);
}

void DockPrefab::Verify_Price() {
  const std::span<const catalogue::API::DockPrices> prices(dock.dockPrices.data(), dock.dockPrices.size());
  // A dock whose prices are all beyond the catalogue's range has no cheapest price either.
  const std::string cheapest = prices.empty() ? std::string{} : catalogue::Docks::Get_MinimumDockPrice(prices);
  // Both texts are emptied together, so no label is left standing in front of a missing price.
  if (cheapest.empty()) {
    from->SetText("");
    dockPrice->SetText("");
    return;
  }
  from->SetText(localisation::Translate::This("DOCK_LIST_FROM"));
  dockPrice->SetText(cheapest + " €/mo");
}

void DockPrefab::Press_Dock() {
  // A row that has not been through Initialize has no owner to tell, so its tap does nothing.
  if (listOfDocksMenu == nullptr) return;
  static_cast<navigation::ISelect_Dock&>(*listOfDocksMenu).Select_Dock(dock.id);
}

void DockPrefab::Clear_Dock() { GetNode().Destroy(); }

std::string DockPrefab::DistanceText(float kilometres) {
  return sailing::DistanceText(kilometres, sailing::DistanceUnit::Kilometres);
}

}  // namespace screens
