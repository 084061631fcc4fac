// The side drawer as the app shows it: a navy panel along the left edge over a shade, with the
// app's name and the log-out button; a tap on the shade or the back key closes it. And the round
// button with three bars that opens it from a screen.
#pragma once

#include "engine/node.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"
#include "navigation/side_menu.h"

namespace navigation {

MenuTemplate SideMenuTemplate(const MenuLinker& loginMenu);

// Adds the opening button to a node of a screen's template, in the parent's top-left corner.
SideMenuButton& AddSideMenuButton(engine::Node& parent, Menu& fromMenu, const MenuLinker& sideMenu);

}  // namespace navigation
