// The question popup as the app shows it: a white rounded card in the middle of the screen over a
// navy shade, with a question mark badge, the question, and the buttons side by side (left: the
// light one, right: the navy one). Both buttons close the popup; the shade swallows taps until a
// Show with backCloses binds it to the close. It fades in and out.
#pragma once

#include "navigation/menu_template.h"

namespace navigation {

MenuTemplate PermissionPopUpTemplate();

}  // namespace navigation
