// A headless scene with a menu manager, screens of a few test classes that record their hooks, and
// a toast template built the way the real one is (canvas, label, width cap).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/recording_android_operations.h"
#include "engine/widgets.h"
#include "navigation/menu.h"
#include "navigation/menu_linker.h"
#include "navigation/menu_manager.h"
#include "navigation/menu_template.h"
#include "navigation/toast_pop_up.h"

namespace navigation::testing {

class TestScreen : public Menu {
 public:
  int creates = 0;
  int starts = 0;
  int shows = 0;
  int backs = 0;
  std::vector<std::string>* destroyed = nullptr;

  void OnBackPressed() override {
    ++backs;
    Menu::OnBackPressed();
  }

 protected:
  void OnCreate() override {
    Menu::OnCreate();
    ++creates;
  }
  void OnStart() override {
    Menu::OnStart();
    ++starts;
  }
  void OnShow() override {
    Menu::OnShow();
    ++shows;
  }
  void OnDestroy() override {
    if (destroyed != nullptr) destroyed->push_back(GetNode().Name());
  }
};

// Screens of distinct classes.
template <int N>
class Screen : public TestScreen {};
using StartScreen = Screen<0>;
using ScreenA = Screen<1>;
using ScreenB = Screen<2>;
using ScreenC = Screen<3>;
using ResetScreen = Screen<4>;
using OverlayScreen = Screen<5>;

class MenuScene : public ::testing::Test {
 public:
  static constexpr int kStartOrder = 10;
  static constexpr int kScreenOrder = 50;
  static constexpr int kResetOrder = 5;
  static constexpr int kToastOrder = 100;

  MenuScene();

  // Runs the first frames: the manager's start opens the starting screen, whose start follows.
  void Launch();
  void Frame() { runtime.Step(runtime.FrameTime()); }

  template <class T>
  T& Open(const MenuLinker& linker) {
    return dynamic_cast<T&>(manager->OpenMenu(linker));
  }
  template <class T>
  [[nodiscard]] T& Bottom() const {
    return dynamic_cast<T&>(*manager->MenuStack().front());
  }
  [[nodiscard]] static bool Visible(const Menu& menu) { return menu.GetNode().ActiveSelf(); }
  [[nodiscard]] int Order(const Menu& menu) const { return menu.Canvas()->SortOrder(); }
  // The texts of the errors logged so far.
  [[nodiscard]] std::vector<std::string> Errors() const;

  template <class T>
  MenuTemplate ScreenTemplate(const std::string& name, int order, std::function<void(T&)> configure = {}) {
    return MenuTemplate::Of<T>(name, order, [this, configure](engine::Node& root, T& menu) {
      root.Stretch();
      menu.destroyed = &destroyed;
      if (configure) configure(menu);
    });
  }

  engine::LogCapture log;
  engine::testing::RecordingAndroidOperations android;
  std::vector<std::string> destroyed;
  MenuLinker start{"StartLinker"};
  MenuLinker a{"ALinker"};
  MenuLinker b{"BLinker"};
  MenuLinker c{"CLinker"};
  MenuLinker reset{"ResetLinker"};
  MenuLinker overlay{"OverlayLinker"};
  MenuLinker toast{"ToastLinker"};
  // After the linkers, so the screens go before what they point at.
  engine::Runtime runtime;
  MenuManager* manager = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace navigation::testing
