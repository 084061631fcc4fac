// The real scene of the app, headless, on the recording platform doubles, with the real data
// folder, the real configuration and the real fonts: what a user sees, driven as a user would.
// Construction runs the start-up chain until the main screen is on top.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/scene.h"
#include "engine/config/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "engine/testing/input_driver.h"
#include "navigation/menu.h"
#include "navigation/menu_manager.h"

namespace screens::testing {

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture();
  ~SceneFixture() override;

  // Builds the scene (and runs the start-up chain) on demand, so a test can set up the doubles
  // (device locale, stored settings, files in the data folder) first. Called by the accessors.
  void Start();
  // Ends this scene and starts a new one on the same doubles: a restart of the app.
  void Restart();

  [[nodiscard]] engine::Runtime& Runtime() { return runtime_; }
  // The configuration the scene starts with (the shipped file); change it before Start().
  [[nodiscard]] engine::Config& Configuration() { return config_; }
  [[nodiscard]] app::Scene& Scene();
  [[nodiscard]] navigation::Menu* CurrentMenu();
  // The screen on top as T, or nullptr when another screen is on top.
  template <class T>
  [[nodiscard]] T* Current() {
    return dynamic_cast<T*>(CurrentMenu());
  }

  // Time passing, in frames of the app's frame rate.
  void Wait(double seconds) { runtime_.RunFor(seconds); }
  // Taps the top-most interactable element showing the label; fails the test when there is none.
  void TapText(const std::string& label);
  // Taps the top-most interactable node of that name; fails the test when there is none.
  void TapName(const std::string& name);
  void Tap(const engine::Node& node) { engine::testing::TapNode(runtime_, node); }
  void Type(const std::string& text) {
    Start();
    engine::testing::TypeText(runtime_, text);
  }
  void Back() {
    Start();
    engine::testing::PressBack(runtime_);
  }
  // Whether some visible text label shows exactly this text.
  [[nodiscard]] bool Shows(const std::string& text);
  // The first visible node of that name, or nullptr.
  [[nodiscard]] engine::Node* Visible(const std::string& name) {
    return engine::testing::FindVisibleNode(runtime_, name);
  }

  engine::testing::PlatformDoubles doubles;
  engine::LogCapture log;
  // The user's position, as --position gives it; none: no fix. Set before the scene starts.
  std::optional<engine::Vec2> position;
  // The catalogue the scene shows: the demo edition, whose docks and places have every field
  // filled (phones, e-mails, prices, places). Tests of the shipped facts set kShippedCatalogue.
  std::filesystem::path catalogueFile = kDemoCatalogue;
  static inline const std::filesystem::path kDemoCatalogue = std::string(BRELMO_DATA_DIR) + "/demo/catalogue.json";
  static inline const std::filesystem::path kShippedCatalogue = std::string(BRELMO_DATA_DIR) + "/catalogue.json";

 private:
  engine::sdl::FontLibrary fonts_;
  engine::Runtime runtime_;
  engine::Config config_;
  std::unique_ptr<app::Scene> scene_;
};

}  // namespace screens::testing
