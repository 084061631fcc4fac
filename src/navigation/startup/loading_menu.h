// The first screen of the app. It stays until its template's presentation is over and calls
// InitDone, which opens the splash screen on top of it.
#pragma once

#include "engine/component.h"
#include "engine/links.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"

namespace navigation {

// Marks the loading screen's template; it has no values and no behaviour.
class InitLoad : public engine::Component {};

class LoadingMenu : public Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  InitLoad* initLoad = nullptr;
  // Names the splash screen.
  const MenuLinker* splashScreenMenu = nullptr;
  // The splash screen's linker, checked when the screen is built.
  void RequireLinks(engine::LinkCheck& check) const { check.Require("splashScreenMenu", splashScreenMenu); }

  // Opens the splash screen; called by the template when the loading presentation ends.
  void InitDone();

 protected:
  // Nothing to set up before the first frame.
  void OnStart() override {}
};

}  // namespace navigation
