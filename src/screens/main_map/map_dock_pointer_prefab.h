// One dock on the map: an interface element (not a map marker) that keeps itself over an invisible
// anchor marker at the dock's position and scales with the zoom (full size from zoom 11 on, smaller
// below). It stands on the screen's pointer layer, which follows the user's moves of the map as one
// node and has every pointer placed again on a zoom and when the map rests (MainMenu::PlacePointers).
// It shows the kind's pin and the dock's shortened name; a closed or ruined dock's pointer is
// greyed, its status beside the name. A tap opens the dock through the owning screen. It is never
// hidden: a dock outside the visible map simply lies outside the screen. Its name pill may be,
// where it would cover another's (the screen decides which, MainMenu::ArrangeDockNames).
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/object_ref.h"
#include "engine/widgets.h"
#include "mapview/marker_manager.h"
#include "mapview/tile_map.h"

namespace catalogue {
class Docks;
}  // namespace catalogue

namespace screens {

class AppImageColors;
class DockStatusMark;
class MainMenu;

class MapDockPointerPrefab : public engine::Behaviour {
 public:
  // From this zoom on a pointer has its full size.
  static constexpr int kFullSizeZoom = 11;
  // The share of the zoom's fraction of kFullSizeZoom a pointer keeps below it.
  static constexpr float kZoomScaleFactor = 0.7F;

  ~MapDockPointerPrefab() override;

  // --- Authored values ----------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  AppImageColors* appImageColors = nullptr;
  engine::Text* dockName = nullptr;
  // The pill around the name.
  engine::Node* namePill = nullptr;
  engine::Image* mapDockPointer = nullptr;
  // The pin's rectangle, which takes the scale of the dock's kind.
  engine::Node* pointerIcon = nullptr;
  // Shown on a favourite dock's pointer.
  engine::Node* favouriteStar = nullptr;
  // Greys a closed or ruined dock's pointer and says which.
  DockStatusMark* statusMark = nullptr;
  // All of the above but favouriteStar, checked when the pointer is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State --------------------------------------------------------------------------------------
  engine::Canvas* canvas = nullptr;
  engine::WeakRef<mapview::Marker> targetMarker;
  MainMenu* mainMenu = nullptr;
  std::int32_t dockIndex = 0;
  catalogue::API::Docks dock;

  // Shows the dock of that id, joins the screen's pointers, and anchors itself to a new marker.
  void Initialize(int _dockID, engine::Canvas& _canvas, MainMenu& _mainMenu);
  // The name without its "Marina da ", "Cais de "... and "Porto de abrigo de" parts, wherever they
  // stand (exact, case-sensitive, each removal working on the result of the one before).
  [[nodiscard]] static std::string Fix_DockName(std::string _name);
  // Puts the pointer over its marker, in the pointer layer where it stands now, and scales it by the
  // map's zoom.
  void UpdateBubblePosition();
  // The pointer's tap.
  void Click_Pointer();
  // Leaves the map and goes; while no map controller exists it does nothing.
  void DeleteMapPointer();

  // The pointer's name for a screen reader.
  void Describe_Pointer(bool favourite);

  // Shows or hides the name pill; the pointer itself stays.
  void ShowName(bool shown);

  // The scale of a pointer at a zoom level.
  [[nodiscard]] static float ZoomScale(int zoom);

 private:
  engine::WeakRef<mapview::TileMap> view_;
};

}  // namespace screens
