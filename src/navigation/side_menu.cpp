#include "navigation/side_menu.h"

#include "engine/errors.h"
#include "engine/node.h"

namespace navigation {

void SideMenu::Logout() {
  if (loginMenu == nullptr) throw engine::MissingReferenceError("SideMenu has no loginMenu");
  CloseALLMenus();
  OpenMenu(*loginMenu);
}

void SideMenuButton::OpenSideMenu() {
  if (fromMenu == nullptr || sideMenu == nullptr) {
    throw engine::MissingReferenceError("SideMenuButton of " + GetNode().Name() + " has no fromMenu or sideMenu");
  }
  if (fromMenu->IsMenuEnabled(*sideMenu)) return;
  fromMenu->OpenMenu(*sideMenu);
}

}  // namespace navigation
