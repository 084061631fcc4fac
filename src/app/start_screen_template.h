// The look of the start screen, in the shell's palette: a night-blue harbour over a sea band, the
// app's badge and name, a line on what the app is for, one button and the version at the bottom.
#pragma once

#include "navigation/menu_linker.h"
#include "navigation/menu_template.h"

namespace app {

// toastLinker names the toast the button shows; it must outlive every screen built.
navigation::MenuTemplate StartScreenTemplate(const navigation::MenuLinker& toastLinker);

}  // namespace app
