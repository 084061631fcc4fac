// The side drawer and the button that opens it. The drawer's one action ends the session: every
// screen goes and the login screen opens alone.
#pragma once

#include "engine/component.h"
#include "engine/links.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"

namespace navigation {

class SideMenu : public Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  const MenuLinker* loginMenu = nullptr;
  // The login screen's linker, checked when the drawer is built.
  void RequireLinks(engine::LinkCheck& check) const { check.Require("loginMenu", loginMenu); }

  // Destroys every stacked screen, this one too, then opens the login screen.
  void Logout();
};

// On a button of a screen: opens the drawer unless it is already showing.
class SideMenuButton : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // Set from references by AddSideMenuButton.
  Menu* fromMenu = nullptr;
  const MenuLinker* sideMenu = nullptr;

  void OpenSideMenu();
};

}  // namespace navigation
