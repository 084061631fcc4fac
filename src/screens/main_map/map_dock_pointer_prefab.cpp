/*
 * Sets up one dock's pointer, keeps it over its place on the map and takes it away again.
 * Initialize copies the dock, fills in the look, joins the screen's list and asks the map for an
 * anchor marker; from then on UpdateBubblePosition derives place and scale from that marker and
 * the view. Both are held by weak references, so a pointer whose marker or view has gone simply
 * stays where it is. Taps go back to the owning MainMenu, which also decides whether the name
 * shows and when the pointer is deleted.
 */
#include "screens/main_map/map_dock_pointer_prefab.h"

#include <array>
#include <string_view>

#include "catalogue/docks.h"
#include "catalogue/favourites.h"
#include "catalogue/filter_docks.h"
#include "engine/accessible.h"
#include "engine/node.h"
#include "localisation/translate.h"
#include "map/map.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/app_image_colors.h"
#include "screens/common/dock_status_mark.h"
#include "screens/common/sailing_text.h"
#include "screens/main_map/main_menu.h"

namespace screens {
namespace {

// In the order they are removed.
constexpr std::array<std::string_view, 9> kNameParts{"Marina da ", "Marina do ", "Marina de ",
                                                     "Marina ",    "Cais do ",   "Cais de ",
                                                     "Cais da ",   "Cais ",      "Porto de abrigo de"};

// The search resumes where the part was cut out, so a repeat that closes up there is found too:
// "Cais Cais X" becomes "Cais X" and then "X". part must not be empty, or the loop would never
// end.
void RemoveEvery(std::string& text, std::string_view part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

// favouriteStar and statusMark are not demanded here; their uses test for null.
void MapDockPointerPrefab::RequireLinks(engine::LinkCheck& check) const {
  check.Require("docks", docks)
      .Require("appImageColors", appImageColors)
      .Require("dockName", dockName)
      .Require("namePill", namePill)
      .Require("mapDockPointer", mapDockPointer)
      .Require("pointerIcon", pointerIcon);
}

MapDockPointerPrefab::~MapDockPointerPrefab() = default;

void MapDockPointerPrefab::Initialize(int _dockID, engine::Canvas& _canvas, MainMenu& _mainMenu) {
  canvas = &_canvas;
  mainMenu = &_mainMenu;
  dockIndex = docks->Get_DockIndex(_dockID);
  dock = docks->docks.at(static_cast<std::size_t>(dockIndex));
  appImageColors->Draw_MapPointer(dock.isMainDock, *mapDockPointer, *pointerIcon);
  dockName->SetText(Fix_DockName(dock.name));
  if (statusMark != nullptr) statusMark->Show(dock);
  const catalogue::Favourites* favourites = docks->filterDocks != nullptr ? docks->filterDocks->favourites : nullptr;
  const bool favourite = favourites != nullptr && favourites->Contains(dock);
  if (favouriteStar != nullptr) favouriteStar->SetActive(favourite);
  // Clear_Map reaches the pointers through this list only, so a pointer must be on it to be
  // removed with the others.
  mainMenu->list_mapDockPointerPrefab.push_back(this);
  // Needs an existing controller; PopulateMap returns before creating pointers when there is none.
  map::Map& map = map::Map::Live();
  Describe_Pointer(favourite);
  // When the map gives no marker, targetMarker stays empty and UpdateBubblePosition leaves the
  // pointer alone.
  if (mapview::Marker* marker = map.CreateMarker_UiBubble(dock.coordinatesGPS)) targetMarker = marker->Ref();
  if (map.map != nullptr) view_ = engine::MakeRef(map.map);
  UpdateBubblePosition();
}

void MapDockPointerPrefab::Describe_Pointer(bool favourite) {
  // A screen reader hears the whole name, the way to the dock once the device knows where it is,
  // whether it is out of use and whether it is a favourite: what the pin, the pill, the mark and the
  // star show. Worked out when it is
  // read, so the way follows the user.
  engine::Describe(GetNode()).describe = [this, favourite] {
    std::string label = dock.name;
    const map::Map* map = map::Map::Instance();
    if (map != nullptr && map->IsMyLocationValid()) {
      const sailing::Way way = sailing::WayTo(dock.coordinatesGPS);
      label += ", " + sailing::DistanceText(way.kilometres, sailing::DistanceUnit::Kilometres) + ", " +
               sailing::BearingText(way.bearing);
    }
    // Takes the words from the visible mark, so speech and picture agree. A hidden or empty label
    // adds nothing, not even a comma.
    if (statusMark != nullptr && statusMark->label != nullptr && statusMark->label->IsActiveAndEnabled() &&
        !statusMark->label->GetText().empty()) {
      label += ", " + statusMark->label->GetText();
    }
    if (favourite) label += ", " + localisation::Translate::This("ACCESS_FAVOURITE");
    return label;
  };
}

// Longer parts come before the shorter ones they contain: "Marina do Funchal" loses "Marina do "
// and leaves "Funchal", whereas removing "Marina " first would leave "do Funchal".
std::string MapDockPointerPrefab::Fix_DockName(std::string _name) {
  for (const std::string_view part : kNameParts) RemoveEvery(_name, part);
  return _name;
}

// Zoom 10 gives 10 / 11 * 0.7, about 0.64, and zoom 8 about 0.51; at 11 the scale jumps to 1. The
// casts matter, since 10 / 11 in whole numbers is 0.
float MapDockPointerPrefab::ZoomScale(int zoom) {
  if (zoom >= kFullSizeZoom) return 1.0F;
  return static_cast<float>(zoom) / static_cast<float>(kFullSizeZoom) * kZoomScaleFactor;
}

void MapDockPointerPrefab::UpdateBubblePosition() {
  const mapview::Marker* marker = targetMarker.Get();
  const mapview::TileMap* view = view_.Get();
  if (marker == nullptr || view == nullptr || canvas == nullptr) return;
  // Raised by the marker's height: on the screen, up is towards smaller y.
  engine::Vec2 point = view->ScreenPointOf(marker->Position());
  point.y -= static_cast<float>(marker->PixelHeight());
  engine::Node& node = GetNode();
  // The layer stands off its home while the user moves the map.
  const engine::Vec2 layer =
      mainMenu != nullptr && mainMenu->pointerLayer != nullptr ? mainMenu->pointerLayer->Offset() : engine::Vec2{};
  // The layer's shift is added again when its children are drawn, so it is taken off here: for a
  // target at x 500 and a layer shifted by 30, the pointer stores 470 and appears at 500.
  node.SetAnchoredPosition(canvas->GetNode().WorldToLocal(point) - layer);
  const float scale = ZoomScale(view->Zoom());
  // The pointer's pivot is its tip, so scaling leaves the tip on the dock.
  node.SetLocalScale({scale, scale});
}

// mainMenu is null until Initialize has run, and a tap before that is ignored. The dock's id is
// sent, not dockIndex.
void MapDockPointerPrefab::Click_Pointer() {
  if (mainMenu == nullptr) return;
  static_cast<navigation::ISelect_Dock&>(*mainMenu).Select_Dock(dock.id);
}

// Called for all pointers whenever the names are arranged, so the node is touched only when its
// state really changes.
void MapDockPointerPrefab::ShowName(bool shown) {
  if (namePill != nullptr && namePill->ActiveSelf() != shown) namePill->SetActive(shown);
}

// The marker is removed while targetMarker still refers to it, and the node goes last. The pointer
// does not take itself off the screen's list; Clear_Map empties that afterwards.
void MapDockPointerPrefab::DeleteMapPointer() {
  map::Map* map = map::Map::Instance();
  if (map == nullptr) return;
  view_ = {};
  map->Remove_Marker(targetMarker.Get());
  targetMarker = {};
  GetNode().Destroy();
}

}  // namespace screens
