// The toast screen as the app shows it until the skinned templates exist: a rounded dark box with
// white text, centred at the bottom of the screen, sized around its message.
#pragma once

#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"

namespace navigation {

// toastLinker is the linker that names this template (the toast needs it to remove an older toast);
// it must outlive every toast built.
MenuTemplate ToastTemplate(const MenuLinker& toastLinker);

}  // namespace navigation
