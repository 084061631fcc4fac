// The loading screen as the app shows it: the app's badge and name on deep navy, the "LOADING"
// text and a bar that fills in kLoadingSeconds. Its "Show" clip fills the bar and, at its end,
// calls InitDone, which opens the splash screen.
#pragma once

#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"

namespace navigation {

inline constexpr float kLoadingSeconds = 1.2F;

MenuTemplate LoadingMenuTemplate(const MenuLinker& splashScreenMenu);

}  // namespace navigation
