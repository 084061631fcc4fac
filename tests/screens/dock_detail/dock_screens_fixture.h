// The user's ways to the dock detail screen and on to a dock's places, shared by the tests of the
// detail screen, the place lists and the tourism list.
#pragma once

#include <string>
#include <vector>

#include "catalogue/docks.h"
#include "engine/testing/input_driver.h"
#include "screens/dock_detail/dock_menu.h"
#include "screens/main_map/main_menu.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens::testing {

// Long enough for an overlay's cover, the opening and the layout passes with the last uncover.
inline constexpr double kScreenChange = 1.2;

// Docks of the catalogue by id.
inline constexpr int kFunchal = 0;
inline constexpr int kQuintaDoLorde = 1;
inline constexpr int kCalheta = 2;
inline constexpr int kCamaraDeLobos = 4;

class DockScreensFixture : public SceneFixture {
 protected:
  // From the map: the pointer shows the shortened name.
  DockMenu& OpenFromMap(const std::string& pointerLabel) {
    TapText(pointerLabel);
    Wait(kScreenChange);
    return Detail();
  }
  // From the list (opened from the map when the map is on top), found by searching its name, as
  // the field is written whole.
  DockMenu& OpenFromList(const std::string& name) {
    if (Current<MainMenu>() != nullptr) {
      TapText("Lista");
      Wait(kScreenChange);
    }
    engine::InputField* search = engine::testing::FirstVisibleInputField(Runtime());
    EXPECT_NE(search, nullptr);
    if (search != nullptr) search->SetText(name);
    Wait(0.1);
    TapText(name);
    Wait(kScreenChange);
    return Detail();
  }
  DockMenu& Open(int id) { return OpenFromList(Scene().GetDocks().docks.at(static_cast<size_t>(id)).name); }
  // The back key, and the time the screen under takes to show.
  void Leave() {
    Back();
    Wait(kScreenChange);
  }
  DockMenu& Detail() {
    DockMenu* menu = Current<DockMenu>();
    EXPECT_NE(menu, nullptr) << "the dock detail screen is not on top";
    return *menu;
  }
  // From the detail screen, by its place button (NauticStoreButton, RestaurantButton,
  // TourismActivityButton).
  void OpenPlaces(const std::string& button, double settle = kScreenChange) {
    TapNamed(button);
    Wait(settle);
  }
  // Turns the wheel over the screen, as a user would scroll it, while the node lies below the
  // middle of the screen.
  void Reveal(const engine::Node& node) {
    const engine::Vec2 screen = Runtime().ScreenSize();
    for (int notches = 0; notches < 40 && node.WorldRect().Center().y > screen.y * 0.6F; ++notches) {
      engine::testing::WheelAt(Runtime(), screen / 2, -1.0F);
    }
  }
  void TapNamed(const std::string& name) {
    engine::Node* node = Visible(name);
    ASSERT_NE(node, nullptr) << name << " is not visible";
    Reveal(*node);
    Tap(*node);
  }
  // Taps the named node inside the given one (a row, say).
  void TapIn(const engine::Node& parent, const std::string& name) {
    engine::Node* node = parent.Find(name);
    ASSERT_NE(node, nullptr) << name << " is not in " << parent.Name();
    Reveal(*node);
    Tap(*node);
  }
  [[nodiscard]] const std::vector<std::string>& Urls() const { return doubles.urlOpener.urls; }
};

}  // namespace screens::testing
