// The side drawer and the button that opens it. The drawer's one action ends the session: every
// screen goes and the login screen opens alone.
#pragma once

#include "engine/component.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"

namespace navigation {

class SideMenu : public Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  const MenuLinker* loginMenu = nullptr;

  // Destroys every stacked screen, this one too, then opens the login screen.
  void Logout();
};

// On a button of a screen: opens the drawer unless it is already showing.
class SideMenuButton : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  Menu* fromMenu = nullptr;
  const MenuLinker* sideMenu = nullptr;

  void OpenSideMenu();
};

}  // namespace navigation
