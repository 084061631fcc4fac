/*
 * Clears the stack for the login screen on logout and avoids opening the drawer twice.
 */
#include "navigation/side_menu.h"

#include "engine/node.h"

namespace navigation {

void SideMenu::Logout() {
  CloseALLMenus();
  OpenMenu(*loginMenu);
}

void SideMenuButton::OpenSideMenu() {
  if (fromMenu->IsMenuEnabled(*sideMenu)) return;
  fromMenu->OpenMenu(*sideMenu);
}

}  // namespace navigation
