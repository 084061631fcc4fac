// The start-up chain of the app, ready to hand to the menu manager: loading screen -> splash
// screen -> (1 s, the location permission, possibly the question popup) -> the main screen.
// It owns the linkers and templates of the loading screen, the splash screen, the question popup
// and the toast; the main screen's linker belongs to the caller and must outlive this.
//
// The scene (linking brelmo_startup) wires it once, before the first frame. Linkers read their
// template only when opened, so the main screen's template may use the toast made here:
//
//   navigation::MenuLinker mainMenu{"MainMenu"};
//   navigation::StartupScreens startup{mainMenu};
//   mainMenu.Constructor(MainMenuTemplate(startup.toastPopUp, ...));
//   startup.Wire(manager);   // startingScreen = loading screen, toastPopUp = the toast
//
// The main screen's template is expected to reset the stack (resetMenuStackOnStart), so that it
// becomes the bottom screen and its back key opens the quit window. Other screens reuse
// permissionPopUp (a location request from a settings screen) and toastPopUp.
#pragma once

#include "navigation/menu_linker.h"
#include "navigation/menu_manager.h"

namespace navigation {

struct StartupScreens {
  explicit StartupScreens(const MenuLinker& mainMenu);
  StartupScreens(const StartupScreens&) = delete;
  StartupScreens& operator=(const StartupScreens&) = delete;

  // The manager opens loadingMenu as its starting screen and shows the quit message in toastPopUp.
  void Wire(MenuManager& manager) const;

  MenuLinker toastPopUp{"ToastPopUp"};
  MenuLinker permissionPopUp{"PermissionPopUp"};
  MenuLinker splashScreenMenu{"SplashScreenMenu"};
  MenuLinker loadingMenu{"LoadingMenu"};
};

}  // namespace navigation
