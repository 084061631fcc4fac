// The splash screen as the app shows it: the app's badge, name and region over a night sea. It
// carries the permission component that asks for the location, with the question popup named by
// permissionPopUp.
#pragma once

#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"

namespace navigation {

MenuTemplate SplashScreenTemplate(const MenuLinker& mainMenu, const MenuLinker& permissionPopUp);

}  // namespace navigation
