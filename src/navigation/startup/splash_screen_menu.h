// The splash screen: one second after it starts it asks for the fine location permission, and
// then, granted or not, opens the main screen. The back key does nothing on it.
#pragma once

#include "engine/links.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "services/permissions.h"

namespace navigation {

class SplashScreenMenu : public Menu {
 public:
  // How long the splash shows before the permission check.
  static constexpr double kCheckAfterSeconds = 1.0;

  // --- Authored values ------------------------------------------------------------------------------
  // Names the main screen.
  const MenuLinker* mainMenu = nullptr;
  // The permission component on the splash screen's template.
  services::PermitionsAndroid* permissionAndroid = nullptr;
  // Both, checked when the screen is built.
  void RequireLinks(engine::LinkCheck& check) const {
    check.Require("mainMenu", mainMenu).Require("permissionAndroid", permissionAndroid);
  }

  void CheckPermition();
  void GoToMainMenu();
  void OnBackPressed() override {}

 protected:
  // Schedules CheckPermition.
  void OnStart() override;
};

}  // namespace navigation
