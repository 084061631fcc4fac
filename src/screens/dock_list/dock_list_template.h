// The dock list's look: a pale sea backdrop, the header (with its back button), the title under
// it, the rows as cards in a scrolling column, a word when no dock passes the search, a navy "Map"
// pill floating at the bottom, and the transition overlay over everything.
#pragma once

#include "navigation/menu_template.h"
#include "screens/common/screen_context.h"

namespace screens {

// The context must outlive every screen built.
[[nodiscard]] navigation::MenuTemplate ListOfDocksMenuTemplate(const ScreenContext& context);

}  // namespace screens
