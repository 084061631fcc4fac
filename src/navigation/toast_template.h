// The toast screen as the app shows it: a rounded navy box with white text, centred at the bottom
// of the screen and sized around its message, that fades in and out and lets taps through.
#pragma once

#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"

namespace navigation {

// toastLinker is the linker that names this template (the toast needs it to remove an older toast);
// it must outlive every toast built.
MenuTemplate ToastTemplate(const MenuLinker& toastLinker);

}  // namespace navigation
