/*
 * Feeds touches, keys and wheel turns into a map scene and checks how the map glides, when it
 * rests and how often onMapStopped is raised. The fixture counts the notifications. Tests step
 * frames so that input takes effect, then compare the count and the screen position of a
 * geographic point that was under the finger. The rule throughout is one notification per
 * movement, raised once no finger is down and no glide remains.
 */
#include "mapview/map_inertia.h"

#include <gtest/gtest.h>

#include "engine/testing/input_driver.h"
#include "mapview/tile_map.h"
#include "support/map_scene.h"

namespace mapview {
namespace {

using testing::MapScene;

class MapInertiaTest : public ::testing::Test {
 protected:
  MapInertiaTest() {
    scene_.inertia->onMapStopped.AddListener([this] { ++stops_; });
  }

  // Presses, flings over the given frames and keeps the finger down.
  void PressAndFling(engine::Vec2 from, engine::Vec2 to, int frames) {
    auto& input = scene_.runtime.Input();
    input.PointerDown(0, from);
    scene_.Frame();
    // Counting from 1 makes the last move land exactly on the target. One move per frame sets the
    // speed: 250 units over 10 frames is 25 a frame.
    for (int i = 1; i <= frames; ++i) {
      input.PointerMove(0, engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      scene_.Frame();
    }
  }
  void Lift(engine::Vec2 at) {
    scene_.runtime.Input().PointerUp(0, at);
    scene_.Frame();
  }

  MapScene scene_;
  int stops_ = 0;
};

TEST_F(MapInertiaTest, AFlingGlidesOnAfterTheReleaseAndStopsOnce) {
  const engine::Vec2 to{350.0F, 400.0F};
  PressAndFling({100.0F, 400.0F}, to, 10);
  // The place under the finger just before the release. Where it appears on the screen later tells
  // how far the map has glided.
  const GeoPosition grabbed = scene_.map->PositionAtScreenPoint(to);
  Lift(to);
  EXPECT_TRUE(scene_.inertia->IsGliding());
  // About 25 units a frame at the release.
  EXPECT_GT(scene_.inertia->Velocity().x, 1000.0F);
  scene_.runtime.RunFor(0.2);
  EXPECT_EQ(stops_, 0);
  EXPECT_GT(scene_.map->ScreenPointOf(grabbed).x, to.x + 100.0F);
  ASSERT_TRUE(scene_.runtime.RunUntil([this] { return stops_ > 0; }, 5.0));
  EXPECT_FALSE(scene_.inertia->IsGliding());
  const float restedAt = scene_.map->ScreenPointOf(grabbed).x;
  // Two more seconds would reveal a second notification or a map that still creeps.
  scene_.runtime.RunFor(2.0);
  EXPECT_EQ(stops_, 1);
  EXPECT_FLOAT_EQ(scene_.map->ScreenPointOf(grabbed).x, restedAt);
}

TEST_F(MapInertiaTest, AnArrowKeyPansTheMapAtOnceAndStopsItOnce) {
  const GeoPosition before = scene_.map->Position();
  scene_.runtime.Input().Navigate(engine::NavigationKey::Right);
  scene_.Frame();
  EXPECT_GT(scene_.map->Position().longitude, before.longitude) << "the map shows what lies east";
  EXPECT_EQ(scene_.inertia->Velocity().Length(), 0.0F) << "no glide";
  scene_.runtime.RunFor(1.0);
  EXPECT_EQ(stops_, 1);
  const int zoom = scene_.map->Zoom();
  scene_.runtime.Input().Navigate(engine::NavigationKey::ZoomIn);
  scene_.Frame();
  EXPECT_EQ(scene_.map->Zoom(), zoom + 1);
}

TEST_F(MapInertiaTest, WithReducedMotionAFlingStopsWhereTheFingerLetGo) {
  scene_.runtime.SetReducedMotion(true);
  const engine::Vec2 to{350.0F, 400.0F};
  PressAndFling({100.0F, 400.0F}, to, 10);
  const GeoPosition grabbed = scene_.map->PositionAtScreenPoint(to);
  Lift(to);
  scene_.runtime.RunFor(0.5);
  // The grabbed place stays within a unit of the finger, where the same fling with full motion
  // carries it over 100 units further. The stop is still reported.
  EXPECT_NEAR(scene_.map->ScreenPointOf(grabbed).x, to.x, 1.0F);
  EXPECT_EQ(stops_, 1);
}

TEST_F(MapInertiaTest, NothingIsRaisedWhileAFingerIsDown) {
  const engine::Vec2 to{300.0F, 200.0F};
  PressAndFling({100.0F, 500.0F}, to, 8);
  // Holding still for two seconds uses up the fling's speed, so the later release has nothing to
  // glide on.
  scene_.runtime.RunFor(2.0);
  EXPECT_EQ(stops_, 0);
  EXPECT_FALSE(scene_.inertia->IsGliding());
  // The finger rested before it lifted: no glide, and the map is at rest at once.
  const GeoPosition grabbed = scene_.map->PositionAtScreenPoint(to);
  Lift(to);
  scene_.Frame();
  EXPECT_EQ(stops_, 1);
  EXPECT_NEAR(scene_.map->ScreenPointOf(grabbed).x, to.x, 1e-2);
}

TEST_F(MapInertiaTest, CatchingAGlidingMapStopsItWithoutANotificationUntilTheNextRelease) {
  const engine::Vec2 to{350.0F, 400.0F};
  PressAndFling({100.0F, 400.0F}, to, 6);
  Lift(to);
  scene_.runtime.RunFor(0.1);
  ASSERT_TRUE(scene_.inertia->IsGliding());
  scene_.runtime.Input().PointerDown(0, {200.0F, 300.0F});
  scene_.runtime.RunFor(1.0);
  EXPECT_FALSE(scene_.inertia->IsGliding());
  EXPECT_EQ(stops_, 0);
  // This press never moved, but it interrupted a glide whose stop is still owed, so lifting raises
  // it. A plain tap on a resting map raises none.
  Lift({200.0F, 300.0F});
  scene_.Frame();
  EXPECT_EQ(stops_, 1);
}

TEST_F(MapInertiaTest, ATapOrAWheelTurnIsNoStop) {
  engine::testing::TapAt(scene_.runtime, {200.0F, 200.0F});
  engine::testing::WheelAt(scene_.runtime, {200.0F, 200.0F}, engine::kWheelAxisPerNotch);
  scene_.runtime.RunFor(1.0);
  EXPECT_EQ(stops_, 0);
}

TEST_F(MapInertiaTest, APinchIsAStopOnceBothFingersAreUp) {
  auto& input = scene_.runtime.Input();
  input.PointerDown(0, {150.0F, 400.0F});
  input.PointerDown(1, {250.0F, 400.0F});
  scene_.Frame();
  for (int i = 1; i <= 10; ++i) {
    // The fingers part by 10 units a frame, from 100 to 200 apart after ten frames.
    input.PointerMove(0, {150.0F - 5.0F * static_cast<float>(i), 400.0F});
    input.PointerMove(1, {250.0F + 5.0F * static_cast<float>(i), 400.0F});
    scene_.Frame();
  }
  input.PointerUp(1, {300.0F, 400.0F});
  // One finger is still down, so even ten quiet frames must not count as a stop.
  scene_.Frames(10);
  EXPECT_EQ(stops_, 0);
  input.PointerUp(0, {100.0F, 400.0F});
  scene_.Frames(2);
  EXPECT_EQ(stops_, 1);
}

}  // namespace
}  // namespace mapview
