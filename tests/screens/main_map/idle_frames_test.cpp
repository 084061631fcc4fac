// The app's frame loop on a clock of its own: the map left alone sleeps, a tap wakes it, the
// screen it opens plays its transition at the full frame rate, and then the app sleeps again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
  // Frames in real time until the work on other threads (the map's tiles being drawn) is done,
  // which this clock's seconds do not wait for.
  void Settle() {
    for (int i = 0; i < 2000 && Runtime().NextFrameDueIn() == 0.0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Runtime().Step(Runtime().FrameTime());
    }
  }
};

TEST_F(IdleFramesTest, TheMapLeftAloneWakesAboutOnceASecondAndATapOpensTheListAtTheFullRate) {
  ASSERT_NE(Current<MainMenu>(), nullptr);
  Settle();
  RunUntil(1.0);
  RunUntil(11.0);
  EXPECT_LE(host.FramesBetween(1.0, 11.0), 11U) << "ten idle seconds";

  engine::Node* button = Visible("ListViewButton");
  ASSERT_NE(button, nullptr);
  const engine::Vec2 point = button->WorldRect().Center();
  host.At(12.0, [&] { Runtime().Input().PointerDown(0, point); });
  host.At(12.1, [&] { Runtime().Input().PointerUp(0, point); });
  RunUntil(16.0);
  ASSERT_NE(Current<ListOfDocksMenu>(), nullptr) << "the tap reached the button";
  EXPECT_GE(host.FramesBetween(12.1, 12.5), 20U) << "the transition plays at 60 frames a second";
  Settle();
  const double settled = host.Now();
  RunUntil(settled + 10.0);
  EXPECT_LE(host.FramesBetween(settled, settled + 10.0), 11U) << "ten idle seconds on the list";
}

}  // namespace
}  // namespace screens
