#include "screens/dock_list/dock_prefab.h"

#include <span>

#include "catalogue/culture_text.h"
#include "catalogue/docks.h"
#include "engine/errors.h"
#include "engine/node.h"
#include "engine/sdl/services/assets.h"
#include "localisation/translate.h"
#include "map/map.h"
#include "navigation/screen_interfaces.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/main_map/app_image_colors.h"

namespace screens {
namespace {

constexpr const char* kNotDefined = "ND";

// From the user, or from the fallback position when no map controller (and so no user) exists.
float DistanceFromUser(engine::Vec2 coordinates) {
  if (const map::Map* map = map::Map::Instance())
    return map->Check_Distance_by_Coordinates_From_Your_Location(coordinates);
  return map::Map::Check_Distance_by_Coordinates_From_Two_Location(map::Map::kFallbackPosition, coordinates);
}

}  // namespace

void DockPrefab::Initialize(int id, ListOfDocksMenu& owner) {
  if (docks == nullptr || appImageColors == nullptr || assets == nullptr || dockImage == nullptr ||
      dockIcon == nullptr || dockName == nullptr || dockDistance == nullptr || dockPrice == nullptr ||
      dockRadio == nullptr || from == nullptr) {
    throw engine::MissingReferenceError("The dock row " + GetNode().Name() + " is not fully authored");
  }
  dock = docks->docks.at(static_cast<std::size_t>(docks->Get_DockIndex(id)));
  listOfDocksMenu = &owner;
  dockIcon->SetSprite(appImageColors->Change_DockIcon(dock.isMainDock));
  dockIcon->SetColor(appImageColors->Change_DockColor(dock.isMainDock));
  Draw_Dock();
  owner.list_DockPrefab.push_back(this);
}

void DockPrefab::Draw_Dock() {
  Verify_Price();
  dockImage->SetSprite(assets->LoadSprite(dock.photo));
  dockName->SetText(dock.name);
  dockDistance->SetText(DistanceText(DistanceFromUser(dock.coordinatesGPS)));
  dockRadio->SetText(dock.radio == kNotDefined ? std::string{} : dock.radio);
}

void DockPrefab::Verify_Price() {
  const std::span<const API::DockPrices> prices(dock.dockPrices.data(), dock.dockPrices.size());
  // A dock whose prices are all beyond the catalogue's range has no cheapest price either.
  const std::string cheapest = prices.empty() ? std::string{} : Docks::Get_MinimumDockPrice(prices);
  if (cheapest.empty()) {
    from->SetText("");
    dockPrice->SetText("");
    return;
  }
  from->SetText(Translate::This("DOCK_LIST_FROM"));
  dockPrice->SetText(cheapest + " €/mo");
}

void DockPrefab::Press_Dock() {
  if (listOfDocksMenu == nullptr) return;
  static_cast<navigation::ISelect_Dock&>(*listOfDocksMenu).Select_Dock(dock.id);
}

void DockPrefab::Clear_Dock() { GetNode().Destroy(); }

std::string DockPrefab::DistanceText(float kilometres) { return culture::FixedNumber(kilometres, 2) + " Km"; }

}  // namespace screens
