// The main map screen, where the user lands after start-up: the region's map over the whole
// screen with one pointer per dock that passes the current search and filters, the header on top,
// and buttons to the dock list, to the user's position and to switch the map style (saved at
// once). Tapping a pointer opens that dock.
//
// Each showing: the header starts; once it is ready the map controller is created when none
// exists, and once the map is there the stored search word goes back into the field (which
// searches) or the pointers are drawn directly; then the cover and the overlay go and the saved
// style is applied.
//
// The map the screen creates opens on the view that frames every dock of the catalogue with its
// pointer inside the map area (the screen less openingInsets). Where name pills would overlap, only
// one of them shows (VisibleDockNames), again after every zoom and every move once the map rests
// (while the user moves it, the pointers keep their places relative to each other, so the pills
// shown cannot come to overlap). A search that leaves
// pointers only outside the map area frames them the same way. The user's position
// shows as a dot under the pointers while there is a fix.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layout.h"
#include "engine/links.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "map/map_template.h"
#include "mapview/map_layer.h"
#include "navigation/fix_background.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/prefab.h"
#include "screens/header/header.h"
#include "screens/main_map/map_dock_pointer_prefab.h"
#include "screens/main_map/map_follower.h"
#include "screens/main_map/region_frame.h"
#include "screens/main_map/user_location.h"

namespace catalogue {
class FilterDocks;
class AppSavedData;
}  // namespace catalogue

namespace screens {

class AppImageColors;

class MainMenu : public navigation::Menu, public navigation::ISearch_Dock, public navigation::ISelect_Dock {
 public:
  // --- Authored values ----------------------------------------------------------------------------
  catalogue::FilterDocks* filterDocks = nullptr;
  AppImageColors* appImageColors = nullptr;
  catalogue::AppSavedData* appSavedData = nullptr;
  // The frame the pointers place themselves in: this screen's canvas.
  engine::Canvas* canvas = nullptr;
  // Covers the screen until the map is ready.
  engine::Node* background = nullptr;
  // Parent of the pointers; spans the canvas with the same origin.
  engine::Node* dockParent = nullptr;
  // On dockParent: the user's moves of the map move the pointers as one layer.
  mapview::MapLayer* pointerLayer = nullptr;
  // The map-style button's icon.
  engine::Image* changeMapType = nullptr;
  const navigation::MenuLinker* listOfDocksMenu = nullptr;
  const navigation::MenuLinker* dockMenu = nullptr;
  // Says "Location unavailable" when "My location" is tapped before there is a fix.
  const navigation::MenuLinker* toastPopUp = nullptr;
  Prefab<MapDockPointerPrefab> mapDockPointerPrefab;
  Header* header = nullptr;
  // Builds the map controller with its map view.
  std::shared_ptr<const map::MapTemplate> mapPrefab;
  navigation::FixBackground* fixBackground = nullptr;
  // The device position's dot.
  UserLocation* userLocation = nullptr;
  // Says that no dock passes the search and filters.
  engine::Node* noMatch = nullptr;
  // The map area the opening view frames the docks in: the screen less these (header, buttons).
  engine::Padding openingInsets;
  // How far a pointer reaches around its dock, for that frame.
  PointerReach pointerReach;
  // The links the screen cannot do without, checked when it is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State --------------------------------------------------------------------------------------
  // The pointers on the map, in creation order.
  std::vector<MapDockPointerPrefab*> list_mapDockPointerPrefab;

  // --- Operations ---------------------------------------------------------------------------------
  // The header is ready.
  void FinishHeader();
  void ShowMap();
  engine::Routine Check_IsMapInitialize();
  // The header's search: stores the word and redraws.
  void Event_Search(const std::string& dockSearch) override;
  // Runs the filters, paints the header's chips and rebuilds the pointers.
  void Draw_Scene();
  void PopulateMap();
  void Clear_Map();
  // Centres and zooms the map so that every dock of the catalogue shows inside the map area.
  void FrameRegion(mapview::TileMap& view) const;
  // When no pointer of the search is inside the map area, frames them as the opening view does;
  // when there is none, says so.
  void ShowMatches();
  void Frame(mapview::TileMap& view, const std::vector<mapview::GeoPosition>& positions) const;
  // Shows the name pills that do not collide with a pill of higher rank, hides the others.
  void ArrangeDockNames();
  // Puts every pointer over its marker (the pointer layer at home), then arranges the names.
  void PlacePointers();
  // A pointer was tapped.
  void Select_Dock(int id) override;
  void GoTo_SelectDock();
  void Press_ListView();
  void GoTo_ListView();
  void Press_FindMyLocation();
  // Toggles the map style, applies it and saves it.
  void Press_MapType();
  // Applies the saved style (and saves it again).
  void Check_MapType();

 protected:
  void OnShow() override;
  void OnDestroy() override;

 private:
  void ShowMapTypeIcon(const std::shared_ptr<engine::Sprite>& icon);

  // Tells the pointer layer of every move and zoom.
  MapFollower layerFollower_;
};

}  // namespace screens
