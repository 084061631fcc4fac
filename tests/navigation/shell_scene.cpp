/*
 * Gives the shell tests a scene whose popup and drawer links already hold their templates,
 * together with the small text table those templates draw from. Tests then look up nodes by name
 * through the scene, which brings the layout up to date before it searches.
 */
#include "shell_scene.h"

#include <gtest/gtest.h>

#include "navigation/loading_pop_up_template.h"
#include "navigation/permission_pop_up_template.h"
#include "navigation/side_menu_template.h"

namespace navigation::testing {

using localisation::SystemLanguage;
using localisation::Translate;

std::unique_ptr<Translate> MakeShellTranslate() {
  Translate::Settings settings;
  // The setting takes the table's text itself: a header row naming the languages, then one key per
  // row.
  settings.translationFile =
      "KEYS;Portuguese;English\n"
      "SKIP;Saltar;Skip\n"
      "ACCEPT;Aceitar;Accept\n"
      "LOADING;A carregar...;Loading...\n"
      "QUESTION_LOCATION_PERMISSION;Precisamos da sua posição.;We need your position.\n";
  settings.defaultLanguage = SystemLanguage::English;
  settings.appLanguages = {SystemLanguage::Portuguese, SystemLanguage::English};
  return std::make_unique<Translate>(engine::Platform{}, std::move(settings));
}

ShellScene::ShellScene() {
  permissionPopUp.Constructor(PermissionPopUpTemplate());
  loadingPopUp.Constructor(LoadingPopUpTemplate());
  // Logging out lands on the starting screen.
  sideMenu.Constructor(SideMenuTemplate(reset));
}

engine::Node& ShellScene::Shown(const std::string& name) {
  // Without this, a node found just after a change could still have its old rectangle, and a tap
  // would miss it.
  runtime.ForceRebuildLayout(runtime.Root());
  engine::Node* node = engine::testing::FindVisibleNode(runtime, name);
  if (node == nullptr) {
    ADD_FAILURE() << "nothing visible is named " << name;
    // The failure is recorded but does not stop the test, so a valid node must still be returned.
    return runtime.Root();
  }
  return *node;
}

}  // namespace navigation::testing
