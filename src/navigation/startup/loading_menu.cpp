#include "navigation/startup/loading_menu.h"

#include "engine/errors.h"

namespace navigation {

void LoadingMenu::InitDone() {
  if (splashScreenMenu == nullptr) throw engine::MissingReferenceError("LoadingMenu has no splashScreenMenu");
  OpenMenu(*splashScreenMenu);
}

}  // namespace navigation
