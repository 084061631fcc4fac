// The menu scene with the shell's real templates: the question popup, the loading popup and the
// drawer, and a translation table of the few texts they show.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/testing/input_driver.h"
#include "localisation/translate.h"
#include "menu_scene.h"
#include "navigation/menu_linker.h"

namespace navigation::testing {

// The table every shell test reads: English is the active language.
std::unique_ptr<localisation::Translate> MakeShellTranslate();

class ShellScene : public MenuScene {
 public:
  ShellScene();

  // The visible node of that name, laid out; fails the test when there is none.
  engine::Node& Shown(const std::string& name);
  // Taps the visible node of that name.
  void Tap(const std::string& name) { engine::testing::TapNode(runtime, Shown(name)); }
  [[nodiscard]] bool IsShown(const std::string& name) {
    return engine::testing::FindVisibleNode(runtime, name) != nullptr;
  }

  std::unique_ptr<localisation::Translate> translate = MakeShellTranslate();
  MenuLinker permissionPopUp{"PermissionPopUpLinker"};
  MenuLinker loadingPopUp{"LoadingPopUpLinker"};
  MenuLinker sideMenu{"SideMenuLinker"};
};

}  // namespace navigation::testing
