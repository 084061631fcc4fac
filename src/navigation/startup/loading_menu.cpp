/*
 * Leaves the loading screen by opening the linked splash screen; splashScreenMenu must be set
 * before InitDone runs.
 */
#include "navigation/startup/loading_menu.h"

namespace navigation {

void LoadingMenu::InitDone() { OpenMenu(*splashScreenMenu); }

}  // namespace navigation
