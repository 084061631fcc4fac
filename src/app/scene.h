// The scene: the composition root of the app. It builds the shared objects and the linkers, the
// interface camera and the menu manager with its starting screen and its toast, and hands
// references down. Everything here lives for the whole run.
#pragma once

#include "navigation/menu_linker.h"

namespace engine {
class Runtime;
class Camera;
}  // namespace engine

namespace navigation {
class MenuManager;
}  // namespace navigation

namespace app {

class Scene {
 public:
  // Builds the scene under the runtime's root; the manager opens the starting screen before the
  // first frame.
  explicit Scene(engine::Runtime& runtime);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] navigation::MenuManager& Manager() const { return *manager_; }

 private:
  navigation::MenuLinker toastPopUp_{"ToastPopUp"};
  navigation::MenuLinker startScreen_{"StartScreen"};
  engine::Camera* camera_ = nullptr;
  navigation::MenuManager* manager_ = nullptr;
};

}  // namespace app
