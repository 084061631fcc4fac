// The dock list: the alternative to the map, one row per dock that passes the current search and
// filters, in catalogue order, each with its photo, kind icon, name, distance from the user, radio
// channel and cheapest berth price. A tap on a row opens the dock; the map button goes back to the
// map. The header's searches and chips redraw the list; the word and the filters are the ones the
// map shows, so both show the same docks.
#pragma once

#include <string>
#include <vector>

#include "engine/links.h"
#include "navigation/fix_background.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/prefab.h"
#include "screens/common/sailing_text.h"
#include "screens/dock_list/dock_prefab.h"
#include "screens/header/header.h"

namespace catalogue {
class AppSavedData;
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace sea {
class SeaState;
}  // namespace sea

namespace screens {

class ListOfDocksMenu : public navigation::Menu, public navigation::ISelect_Dock, public navigation::ISearch_Dock {
 public:
  // How much of a switched-off control shows.
  static constexpr float kControlOffAlpha = 0.55F;
  // --- Authored values ----------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  // Holds the list's unit and order.
  catalogue::AppSavedData* appSavedData = nullptr;
  // Flips between kilometres and nautical miles.
  engine::Text* unitButtonText = nullptr;
  // Flips between the catalogue's order and nearest first; without a position fix it only says
  // where the distances are measured from, and cannot be pressed.
  engine::Button* sortButton = nullptr;
  engine::Text* sortButtonText = nullptr;
  // The sea at each harbour; none: the list knows nothing of it.
  sea::SeaState* seaState = nullptr;
  // Puts the sheltered harbours first while a forecast is shown; hidden otherwise.
  engine::Node* shelteredFirstButton = nullptr;
  // Receives the rows; lays them out top to bottom.
  engine::Node* listDocksParent = nullptr;
  Prefab<DockPrefab> dockPrefab;
  const navigation::MenuLinker* mainMenu = nullptr;
  const navigation::MenuLinker* dockMenu = nullptr;
  Header* header = nullptr;
  // Opaque while the screen prepares and while it leaves through back.
  navigation::FixBackground* fixBackground = nullptr;
  // Shown while no dock passes the search.
  engine::Node* emptyList = nullptr;
  // How many docks the list shows ("5 harbours"), beside the title.
  engine::Text* dockCount = nullptr;
  // The links the screen cannot do without, checked when it is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State --------------------------------------------------------------------------------------
  // The rows now shown, in display order.
  std::vector<DockPrefab*> list_DockPrefab;

  // --- Operations ---------------------------------------------------------------------------------
  // The header is ready: uncover the screen and search.
  void FinishHeader();
  // Puts the stored word back into the field (which searches) or draws directly.
  void Check_HeaderWordInserted();
  void Event_Search(const std::string& word) override;
  void Draw_Scene();
  void Populate_PrefabList();
  void Clear_List();
  // A row was tapped: the detail screen shows that dock.
  void Select_Dock(int id) override;
  void Press_MapView();
  // The unit control: kilometres and nautical miles in turn, stored, and the rows redrawn.
  void PressDistanceUnit();
  [[nodiscard]] sailing::DistanceUnit DistanceUnit() const;
  // The sort control: the catalogue's order and nearest first in turn, stored, and the rows redrawn.
  void PressSort();
  // Nearest first is chosen and there is a position fix to measure from.
  [[nodiscard]] bool SortsNearestFirst() const;
  // The "Sheltered first" control: on and off in turn, stored, and the rows redrawn.
  void PressShelteredFirst();
  // Sheltered first is chosen and a forecast is shown to sort by.
  [[nodiscard]] bool SortsShelteredFirst() const;
  // Back leaves behind the overlay.
  void OnBackPressed() override;
  void GoToBack();

 protected:
  void OnShow() override;

 private:
  // The controls show the stored choices.
  void DrawControls();
  // A list choice flipped, stored and shown.
  void FlipChoice(bool& choice);
  // Whether the user's position is known, so distances are measured from it.
  [[nodiscard]] static bool HasFix();
  // The final result's ids in the order the rows show them.
  [[nodiscard]] std::vector<int> RowOrder() const;
  // The final result's ids, nearest first when so chosen.
  [[nodiscard]] std::vector<int> NearestOrder() const;
};

}  // namespace screens
