/*
 * Takes the map screen from the header's start to a map with pointers on it, and redraws it when a
 * search arrives. OnShow leads through FinishHeader and ShowMap to a routine that waits for the
 * map controller and then draws, either through the header's search field or directly. Draw_Scene
 * runs the filters first, since PopulateMap and ShowMatches both read the resulting id list in
 * filterDocks. Pointers add themselves to list_mapDockPointerPrefab, which placing, naming and
 * clearing then walk through. The dock page and the dock list open from the overlay's callback,
 * not from the tap itself.
 */
#include "screens/main_map/main_menu.h"

#include <algorithm>
#include <numeric>

#include "catalogue/app_saved_data.h"
#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "localisation/translate.h"
#include "map/map.h"
#include "navigation/toast_pop_up.h"
#include "screens/common/app_image_colors.h"
#include "screens/main_map/dock_names.h"

namespace screens {
namespace {

// Where and how long the "Location unavailable" toast shows, as the dock page's "Copied".
constexpr float kToastFromBottom = 240.0F;
constexpr float kToastSeconds = 2.0F;

}  // namespace

// background, changeMapType, toastPopUp, userLocation and noMatch are left out on purpose of this
// check: the code tests them for null before use, so the screen works without them.
void MainMenu::RequireLinks(engine::LinkCheck& check) const {
  check.Require("filterDocks", filterDocks)
      .Require("appImageColors", appImageColors)
      .Require("appSavedData", appSavedData)
      .Require("canvas", canvas)
      .Require("dockParent", dockParent)
      .Require("pointerLayer", pointerLayer)
      .Require("listOfDocksMenu", listOfDocksMenu)
      .Require("dockMenu", dockMenu)
      .Require("mapDockPointerPrefab", mapDockPointerPrefab)
      .Require("header", header)
      .Require("mapPrefab", mapPrefab)
      .Require("fixBackground", fixBackground);
}

void MainMenu::OnShow() {
  Header& bar = *header;
  bar.Initialize([this] { FinishHeader(); }, false);
  bar.Desactivate_Activities();
  bar.Desactivate_Services();
}

void MainMenu::FinishHeader() { ShowMap(); }

void MainMenu::ShowMap() {
  if (map::Map::Instance() == nullptr) {
    // Under everything else the screen shows.
    const map::Map& created = mapPrefab->Instantiate(GetNode(), 0);
    // Only a map created just now is framed. On a later showing the existing controller is reused
    // and keeps the view the user left.
    if (created.map != nullptr) FrameRegion(*created.map);
  }
  StartRoutine(Check_IsMapInitialize());
}

// The test comes before the wait, so with a controller already there the routine goes on without
// giving up a frame.
engine::Routine MainMenu::Check_IsMapInitialize() {
  while (map::Map::Instance() == nullptr) co_await engine::NextFrame{};
  if (userLocation != nullptr) userLocation->Follow(*map::Map::Instance());
  // A copy, because the search started below comes back through Event_Search, which assigns
  // wordInserted.
  const std::string word = filterDocks->wordInserted;
  if (!word.empty()) {
    // The field reports the search, which draws the pointers.
    header->Write_OnSearch(word);
  } else {
    // The field shows the word in effect, also after the filters were erased elsewhere.
    header->SetSearchText("");
    Draw_Scene();
  }
  // The cover goes only after the pointers are drawn, so the user does not see them being built.
  if (background != nullptr) background->SetActive(false);
  fixBackground->Hide();
  Check_MapType();
}

void MainMenu::Event_Search(const std::string& dockSearch) {
  filterDocks->wordInserted = dockSearch;
  Draw_Scene();
}

// The order matters: the filters settle the id list, PopulateMap builds the pointers from it and
// starts following the map, and ShowMatches comes last because it may move the map, which the
// pointer layer must hear of.
void MainMenu::Draw_Scene() {
  catalogue::FilterDocks& filters = *filterDocks;
  Header& bar = *header;
  filters.Initialize_Filters();
  filters.Draw_FilterSelected(bar, bar.ServiceChips(), true);
  filters.Draw_FilterSelected(bar, bar.ActivityChips(), false);
  PopulateMap();
  ShowMatches();
}

void MainMenu::PopulateMap() {
  Clear_Map();
  // Pointers stand on the map; until it exists there is nothing to draw them on.
  if (map::Map::Instance() == nullptr) return;
  // The controller can exist without a view. The pointers are then still created, but nothing is
  // followed or arranged.
  mapview::TileMap* view = map::Map::Instance()->map;
  // The layer goes home first, so each pointer places itself where it belongs at rest.
  if (view != nullptr) pointerLayer->SetMap(*view, [this] { PlacePointers(); });
  // Initialize appends the pointer to list_mapDockPointerPrefab, so that list has the order of the
  // ids here.
  for (const int id : filterDocks->list_DocksIdSearchServicesAndActivities) {
    mapDockPointerPrefab.Instantiate(*dockParent).Initialize(id, *canvas, *this);
  }
  // The name pills' widths now, so that the collisions are known before the frame is drawn.
  GetRuntime().ForceRebuildLayout(*dockParent);
  if (view == nullptr) return;
  // Following has to start before ArrangeDockNames, which takes its view from layerFollower_ and
  // does nothing without one.
  layerFollower_.Follow(*view, [this] { pointerLayer->MapChanged(); });
  pointerLayer->Placed();
  ArrangeDockNames();
}

// Positions and scales first: the names are arranged by the pills' rectangles on the screen, which
// move with the pointers.
void MainMenu::PlacePointers() {
  for (MapDockPointerPrefab* pointer : list_mapDockPointerPrefab) pointer->UpdateBubblePosition();
  ArrangeDockNames();
}

namespace {

std::vector<mapview::GeoPosition> PositionsOf(const catalogue::Docks& catalogue, const std::vector<int>& ids) {
  std::vector<mapview::GeoPosition> positions;
  positions.reserve(ids.size());
  for (const int id : ids) {
    const engine::Vec2 at = catalogue.docks.at(static_cast<std::size_t>(id)).coordinatesGPS;
    // GeoPosition takes the longitude first, and coordinatesGPS holds it in x.
    positions.push_back({at.x, at.y});
  }
  return positions;
}

}  // namespace

// Without a catalogue, or with an empty one, the map stays at the centre and zoom of its settings.
void MainMenu::FrameRegion(mapview::TileMap& view) const {
  const catalogue::Docks* catalogue = filterDocks->docks;
  if (catalogue == nullptr || catalogue->docks.empty()) return;
  std::vector<int> every(catalogue->docks.size());
  std::iota(every.begin(), every.end(), 0);
  Frame(view, PositionsOf(*catalogue, every));
}

void MainMenu::Frame(mapview::TileMap& view, const std::vector<mapview::GeoPosition>& positions) const {
  if (positions.empty() || canvas == nullptr) return;
  const MapFrame frame =
      FramePositions(positions, canvas->GetNode().Size(), openingInsets, view.MinZoom(), view.MaxZoom(), pointerReach);
  view.SetZoom(frame.zoom);
  view.SetPosition(frame.centre);
}

// The message is switched before the early return, so it is right even while there is no map. The
// view moves only when no match lies in the map area; one match inside is enough to leave the
// user's view alone.
void MainMenu::ShowMatches() {
  const std::vector<int>& ids = filterDocks->list_DocksIdSearchServicesAndActivities;
  if (noMatch != nullptr) noMatch->SetActive(ids.empty());
  map::Map* controller = map::Map::Instance();
  const catalogue::Docks* catalogue = filterDocks->docks;
  if (ids.empty() || controller == nullptr || controller->map == nullptr || catalogue == nullptr || canvas == nullptr) {
    return;
  }
  mapview::TileMap& view = *controller->map;
  const engine::Rect screen = canvas->GetNode().WorldRect();
  // With insets of 40 left and right, a screen 1080 wide starting at x 0 gives an area 1000 wide,
  // from 40 to 1040.
  const engine::Rect area{screen.x + openingInsets.left, screen.y + openingInsets.top,
                          screen.width - openingInsets.left - openingInsets.right,
                          screen.height - openingInsets.top - openingInsets.bottom};
  const std::vector<mapview::GeoPosition> positions = PositionsOf(*catalogue, ids);
  // Tests the dock's own point, not the pointer's reach, so a dock just inside the edge counts as
  // in view even if its pointer sticks out.
  const bool anyInView = std::any_of(positions.begin(), positions.end(), [&](const mapview::GeoPosition& position) {
    return area.Contains(view.ScreenPointOf(position));
  });
  if (!anyInView) Frame(view, positions);
}

// Pills hidden by an earlier pass are measured too, so they can come back once there is room. The
// flags are matched to the pointers by index, so pills must be filled in list order.
void MainMenu::ArrangeDockNames() {
  const mapview::TileMap* view = layerFollower_.View();
  if (view == nullptr) return;
  std::vector<DockNamePill> pills;
  pills.reserve(list_mapDockPointerPrefab.size());
  for (const MapDockPointerPrefab* pointer : list_mapDockPointerPrefab) {
    pills.push_back({pointer->namePill->WorldRect(), pointer->dock.isMainDock});
  }
  const std::vector<bool> shown = VisibleDockNames(pills, view->GetNode().WorldRect().Center());
  for (std::size_t i = 0; i < shown.size(); ++i) list_mapDockPointerPrefab[i]->ShowName(shown[i]);
}

// Following stops first, so that no move of the map is passed on while the pointers are being
// removed.
void MainMenu::Clear_Map() {
  layerFollower_.Stop();
  ClearLastToFirst(list_mapDockPointerPrefab, [](MapDockPointerPrefab& pointer) { pointer.DeleteMapPointer(); });
  list_mapDockPointerPrefab.clear();
}

// OpenMenu is given only the menu's link, so the chosen id travels in filterDocks and must be
// stored before the overlay starts.
void MainMenu::Select_Dock(int id) {
  filterDocks->Select_dockId = id;
  fixBackground->Show([this] { GoTo_SelectDock(); });
}

void MainMenu::GoTo_SelectDock() { OpenMenu(*dockMenu); }

void MainMenu::Press_ListView() {
  fixBackground->Show([this] { GoTo_ListView(); });
}

void MainMenu::GoTo_ListView() { OpenMenu(*listOfDocksMenu); }

// Without a controller the tap does nothing; with one but no valid fix, the toast is the only
// answer.
void MainMenu::Press_FindMyLocation() {
  map::Map* map = map::Map::Instance();
  if (map == nullptr) return;
  if (map->IsMyLocationValid()) {
    map->GoToMyLocation();
  } else if (toastPopUp != nullptr) {
    OpenMenuOfType<navigation::ToastPopUp>(*toastPopUp)
        .ShowMessage(localisation::Translate::This("MAIN_MENU_GPS_ERROR"), kToastFromBottom, kToastSeconds, {});
  }
}

// Change_MapType takes the style wanted and returns the button's icon. Here the saved flag is
// inverted (false asks for satellite); Check_MapType passes it unchanged.
void MainMenu::Press_MapType() { ShowMapTypeIcon(appImageColors->Change_MapType(!appSavedData->isSatellite)); }

void MainMenu::Check_MapType() { ShowMapTypeIcon(appImageColors->Change_MapType(appSavedData->isSatellite)); }

// The follower's callback captures this screen, so following must end with it; Clear_Map sees to
// that as well as to the pointers.
void MainMenu::OnDestroy() {
  engine::Log::Info("OnDestroy");
  Clear_Map();
}

void MainMenu::ShowMapTypeIcon(const std::shared_ptr<engine::Sprite>& icon) {
  if (changeMapType != nullptr) changeMapType->SetSprite(icon);
}

}  // namespace screens
