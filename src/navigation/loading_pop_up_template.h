// The loading popup as the app shows it: a navy shade over the whole screen that swallows every
// tap, with a small white card reading the "LOADING" text. It fades in and out.
#pragma once

#include "navigation/menu_template.h"

namespace navigation {

MenuTemplate LoadingPopUpTemplate();

}  // namespace navigation
