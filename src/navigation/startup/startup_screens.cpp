/*
 * Fills the four linkers with their templates and points the manager at two of them. Templates and
 * manager refer to the linkers by address, so this object must stay alive while they are in use.
 */
#include "navigation/startup/startup_screens.h"

#include "navigation/permission_pop_up_template.h"
#include "navigation/startup/loading_menu_template.h"
#include "navigation/startup/splash_screen_template.h"
#include "navigation/toast_template.h"

namespace navigation {

StartupScreens::StartupScreens(const MenuLinker& mainMenu) {
  // The toast's template gets the very linker it is stored in; only its address is needed while
  // the template is made.
  toastPopUp.Constructor(ToastTemplate(toastPopUp));
  permissionPopUp.Constructor(PermissionPopUpTemplate());
  splashScreenMenu.Constructor(SplashScreenTemplate(mainMenu, permissionPopUp));
  loadingMenu.Constructor(LoadingMenuTemplate(splashScreenMenu));
}

void StartupScreens::Wire(MenuManager& manager) const {
  manager.startingScreen = &loadingMenu;
  manager.toastPopUp = &toastPopUp;
}

}  // namespace navigation
