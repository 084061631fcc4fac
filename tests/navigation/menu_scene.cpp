/*
 * Fills the linkers with templates, then hangs a camera and a menu manager on one interface node
 * and points the manager at the linkers. Building the scene opens no screen: that waits for the
 * frames run by Launch or by the test, so a test can still change the manager or replace a
 * template after construction.
 */
#include "menu_scene.h"

#include "engine/layout.h"
#include "engine/node.h"

namespace navigation::testing {

MenuScene::MenuScene() {
  engine::Platform platform;
  platform.android = &android;
  runtime.SetPlatform(platform);

  start.Constructor(ScreenTemplate<StartScreen>("Start", kStartOrder));
  a.Constructor(ScreenTemplate<ScreenA>("A", kScreenOrder));
  b.Constructor(ScreenTemplate<ScreenB>("B", kScreenOrder));
  c.Constructor(ScreenTemplate<ScreenC>("C", kScreenOrder));
  reset.Constructor(ScreenTemplate<ResetScreen>("Reset", kResetOrder, [](ResetScreen& screen) {
    screen.resetMenuStackOnStart = true;
  }));
  overlay.Constructor(ScreenTemplate<OverlayScreen>("Overlay", kScreenOrder, [](OverlayScreen& screen) {
    screen.disableMenusUnder = false;
  }));
  // The template keeps a pointer to this fixture and to its toast linker, so both must outlive the
  // nodes built from it.
  toast.Constructor(MenuTemplate::Of<ToastPopUp>("Toast", kToastOrder, [this](engine::Node& root, ToastPopUp& menu) {
    root.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {}, {200.0F, 40.0F});
    menu.toastPopUp = &toast;
    menu.disableMenusUnder = false;
    engine::Node& label = root.CreateChild("Message");
    menu.messageText = &label.AddComponent<engine::Text>();
    menu.maxTextLayout = &label.AddComponent<engine::LayoutElement>();
  }));

  engine::Node& interface = runtime.Root().CreateChild("Interface");
  interface.Stretch();
  camera = &interface.AddComponent<engine::Camera>();
  manager = &interface.AddComponent<MenuManager>();
  manager->startingScreen = &start;
  manager->UICamera = camera;
  manager->toastPopUp = &toast;
}

// One frame is not enough for tests that count starts: after it the starting screen is shown but
// its own start has not run.
void MenuScene::Launch() {
  Frame();
  Frame();
}

std::vector<std::string> MenuScene::Errors() const {
  std::vector<std::string> texts;
  for (const auto& entry : log.Entries()) {
    if (entry.level == engine::LogLevel::Error) texts.push_back(entry.text);
  }
  return texts;
}

}  // namespace navigation::testing
