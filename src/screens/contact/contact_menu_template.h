// The look of the contact and settings screen: a drawn cover of the coast with the back button,
// the title and the app's mark; a card with the two language flags and the selection line; a row
// that asks for the location permission again; the sponsor's card with its emblem and three
// actions; the disclaimer link and the version at the bottom; the transition overlay on top.
#pragma once

#include "navigation/menu_template.h"
#include "screens/common/screen_context.h"

namespace screens {

// The context must outlive every screen built.
navigation::MenuTemplate ContactMenuTemplate(const ScreenContext& context);

}  // namespace screens
