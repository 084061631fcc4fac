// The app's frame loop on a clock of its own: the map left alone sleeps, a tap wakes it, the
// screen it opens plays its transition at the full frame rate, and then the app sleeps again.
#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/testing/doubles/fake_frame_host.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/main_map/main_menu.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens {
namespace {

class IdleFramesTest : public testing::SceneFixture {
 protected:
  engine::testing::FakeFrameHost host{[this](double step) {
    Runtime().Step(step);
    return false;
  }};
  engine::FrameLoop loop{Runtime()};
  void RunUntil(double time) {
    loop.Run(host, [&] { return host.Now() < time; });
  }
};

TEST_F(IdleFramesTest, TheMapLeftAloneWakesAboutOnceASecondAndATapOpensTheListAtTheFullRate) {
  ASSERT_NE(Current<MainMenu>(), nullptr);
  RunUntil(1.0);
  const std::uint64_t settled = loop.Frames();
  RunUntil(11.0);
  EXPECT_LE(loop.Frames() - settled, 11U) << "ten idle seconds";

  engine::Node* button = Visible("ListViewButton");
  ASSERT_NE(button, nullptr);
  const engine::Vec2 point = button->WorldRect().Center();
  host.At(12.0, [&] { Runtime().Input().PointerDown(0, point); });
  host.At(12.1, [&] { Runtime().Input().PointerUp(0, point); });
  RunUntil(16.0);
  ASSERT_NE(Current<ListOfDocksMenu>(), nullptr) << "the tap reached the button";
  EXPECT_GE(host.FramesBetween(12.1, 12.5), 20U) << "the transition plays at 60 frames a second";
  EXPECT_LE(host.FramesBetween(16.0 - 3.0, 16.0), 4U) << "asleep again once the list has settled";
  RunUntil(26.0);
  EXPECT_LE(host.FramesBetween(16.0, 26.0), 11U) << "ten idle seconds on the list";
}

}  // namespace
}  // namespace screens
