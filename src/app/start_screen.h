// The screen the app opens on until the guide's start-up screens take its place: the app's name,
// what it is for and its version, with one button. It is the bottom of the stack, so the back key
// on it opens the quit window.
#pragma once

#include "engine/widgets.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"

namespace app {

class StartScreen : public navigation::Menu {
 public:
  static constexpr const char* kExploreMessage = "The dock guide opens here soon";

  // --- Authored values ---------------------------------------------------------------------------
  const navigation::MenuLinker* toastPopUp = nullptr;
  engine::Text* versionText = nullptr;

  // The button: tells what is coming, in a toast.
  void Press_Explore();

 protected:
  void OnShow() override;
};

}  // namespace app
