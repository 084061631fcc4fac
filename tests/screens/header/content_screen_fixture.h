// The real scene on its map screen, with what the tests of the header, the map and the list read
// as a user sees it: the pointers' names, the rows' names, the search field, the chips of a tab.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/api.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/header/header.h"
#include "screens/main_map/main_menu.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens::testing {

class ContentScreenFixture : public SceneFixture {
 protected:
  // The header of the screen on top (map or list), or nullptr.
  Header* CurrentHeader();
  // The short names the map's pointers show, in creation order.
  std::vector<std::string> PointerNames();
  // The names the list's rows show, top to bottom.
  std::vector<std::string> RowNames();
  // The catalogue's docks that pass the test, by name (shortened as the pointers show them).
  std::vector<std::string> DockNames(const std::function<bool(const catalogue::API::Docks&)>& passes, bool shortened);
  // What the search field of the screen on top shows.
  std::string SearchText();

  // Taps as a user does, waiting for the transitions to end.
  void OpenList();
  void OpenFilterPanel();
  void TapChip(const std::string& label);
  void TypeSearch(const std::string& text);
};

}  // namespace screens::testing
