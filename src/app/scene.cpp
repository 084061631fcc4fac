#include "app/scene.h"

#include "app/start_screen_template.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "navigation/menu_manager.h"
#include "navigation/toast_template.h"

namespace app {

Scene::Scene(engine::Runtime& runtime) {
  toastPopUp_.Constructor(navigation::ToastTemplate(toastPopUp_));
  startScreen_.Constructor(StartScreenTemplate(toastPopUp_));

  engine::Node& root = runtime.Root();
  camera_ = &root.CreateChild("UICamera").AddComponent<engine::Camera>();

  engine::Node& interface = root.CreateChild("MenuManager");
  interface.Stretch();
  manager_ = &interface.AddComponent<navigation::MenuManager>();
  manager_->startingScreen = &startScreen_;
  manager_->UICamera = camera_;
  manager_->toastPopUp = &toastPopUp_;
}

}  // namespace app
