// One linker per content screen. The scene owns them for the whole run and gives each its
// template; screens open one another only by naming these.
#pragma once

#include "navigation/menu_linker.h"

namespace screens {

struct ScreenLinks {
  ScreenLinks() = default;
  ScreenLinks(const ScreenLinks&) = delete;
  ScreenLinks& operator=(const ScreenLinks&) = delete;

  navigation::MenuLinker mainMenu{"MainMenu"};
  navigation::MenuLinker listOfDocksMenu{"ListOfDocksMenu"};
  navigation::MenuLinker dockMenu{"DockMenu"};
  navigation::MenuLinker listOfNauticStoreMenu{"ListOfNauticStoreMenu"};
  navigation::MenuLinker listOfRestaurantMenu{"ListOfRestaurantMenu"};
  navigation::MenuLinker listOfTourismMenu{"ListOfTourismMenu"};
  navigation::MenuLinker contactMenu{"ContactMenu"};
  navigation::MenuLinker selectDestinationMenu{"SelectDestinationMenu"};
};

}  // namespace screens
