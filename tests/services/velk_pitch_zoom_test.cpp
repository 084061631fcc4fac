// The picture viewer on a real run time: opening and closing by its clips, pinching with two
// touches, the pan lock after a pinch, the wheel and the limits.
#include "services/velk_pitch_zoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/testing/input_driver.h"
#include "engine/widgets.h"
#include "services/velk_pitch_zoom_template.h"
#include "skin/ui_data.h"

using skin::UIData;

namespace {

using engine::Vec2;

// Half of a 1080 by 1920 view. Gestures are placed around this point so that zooming does not
// shift the picture.
constexpr Vec2 kCentre{540.0F, 960.0F};

// A sheet with a plain picture for every entry.
UIData PlainSkin() {
  UIData skin;
  const auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4));
  skin.spritesheet.assign(static_cast<size_t>(skin::SpriteSheet::RemoveFilter), sprite);
  // The enumerator is used as an index, so a list that includes it needs one entry more than its
  // value.
  skin.colors.assign(static_cast<size_t>(skin::ColorSheet::RightBlue) + 1, engine::Color::White());
  skin.fonts.assign(static_cast<size_t>(skin::FontSheet::BaskervilleBold) + 1, "Roboto-Regular");
  skin.fontAssets = {"OpenSans-Regular"};
  skin.fontSizes.assign(static_cast<size_t>(skin::FontSizes::subtitle50) + 1, 40);
  return skin;
}

std::shared_ptr<engine::Sprite> Photo(int width, int height) {
  return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(width, height));
}

class VelkPitchZoomTest : public ::testing::Test {
 protected:
  // Builds the viewer under a canvas and runs one frame before any test touches it. The skin is
  // declared above the runtime and so outlives the nodes built with it.
  VelkPitchZoomTest() {
    engine::Node& screen = runtime.Root().CreateChild("Screen");
    screen.Stretch();
    screen.AddComponent<engine::Canvas>();
    viewer = &services::AddVelkPitchZoom(screen, skin);
    runtime.Step(runtime.FrameTime());
  }

  void Open(int width = 1500, int height = 1000) {
    viewer->Show(Photo(width, height), false);
    // Runs slightly past the fade, because the viewer counts as open only after its show clip has
    // ended.
    runtime.RunFor(services::kBigImageFadeSeconds + 0.05);
  }
  [[nodiscard]] float Zoom() const { return viewer->zoomPitch->content->LocalScale().x; }
  [[nodiscard]] Vec2 PicturePosition() const { return viewer->zoomPitch->content->AnchoredPosition(); }
  void Frame() { runtime.Step(runtime.FrameTime()); }
  // Two fingers down 100 units either side of the centre, then spread to `spread` units either side.
  void Pinch(float spread) {
    runtime.Input().PointerDown(0, kCentre - Vec2{100, 0});
    runtime.Input().PointerDown(1, kCentre + Vec2{100, 0});
    // The frame between touching and moving fixes the starting distance of 200 units. The zoom is
    // the new distance divided by it, so a spread of 300 gives 600 / 200 = 3. Both fingers stay
    // down, and the caller must lift them.
    Frame();
    runtime.Input().PointerMove(0, kCentre - Vec2{spread, 0});
    runtime.Input().PointerMove(1, kCentre + Vec2{spread, 0});
    Frame();
  }
  void Lift(int finger, Vec2 at) {
    runtime.Input().PointerUp(finger, at);
    Frame();
  }

  UIData skin = PlainSkin();
  engine::Runtime runtime;
  services::VelkPitchZoom* viewer = nullptr;
};

TEST_F(VelkPitchZoomTest, CountsAsOpenOnlyOnceTheShowClipHasEnded) {
  EXPECT_FALSE(viewer->IsActive());
  viewer->Show(Photo(1500, 1000), false);
  runtime.RunFor(services::kBigImageFadeSeconds / 2);
  EXPECT_FALSE(viewer->IsActive());
  runtime.RunFor(services::kBigImageFadeSeconds);
  EXPECT_TRUE(viewer->IsActive());
  EXPECT_FALSE(viewer->loading->ActiveSelf());
  viewer->Hide();
  // Closing takes effect within a frame, while the picture is still fading. Once the fade is over,
  // the group no longer blocks raycasts, so what lies beneath can be tapped again.
  Frame();
  EXPECT_FALSE(viewer->IsActive());
  runtime.RunFor(services::kBigImageFadeSeconds);
  EXPECT_EQ(viewer->bigImageCanvasGroup->alpha, 0.0F);
  EXPECT_FALSE(viewer->bigImageCanvasGroup->blocksRaycasts);
}

TEST_F(VelkPitchZoomTest, TheCloseButtonHidesTheViewerAndThePictureIsFittedInside) {
  Open(1500, 1000);
  // The width decides the fit: 1080 / 1500 = 0.72, and 1000 * 0.72 = 720.
  EXPECT_EQ(viewer->zoomPitch->content->SizeDelta(), (Vec2{1080.0F, 720.0F}));
  engine::Node* close = engine::testing::FindInteractableNode(runtime, "CloseBigImage");
  ASSERT_NE(close, nullptr);
  engine::testing::TapNode(runtime, *close);
  runtime.RunFor(services::kBigImageFadeSeconds);
  EXPECT_FALSE(viewer->IsActive());
  // Closing keeps the last picture in place.
  EXPECT_NE(viewer->image->GetSprite(), nullptr);
}

TEST_F(VelkPitchZoomTest, APinchScalesWithTheFingersDistanceWithinTheLimits) {
  struct Case {
    float spread;
    float zoom;
  };
  // Two cases meet the limits: 1000 would give 10 and is held at 4, and 20 would give 0.2 and is
  // held at 0.5. Opening again in each round returns the zoom to 1, and lifting both fingers lets
  // the next pinch start afresh.
  for (const Case c : {Case{300.0F, 3.0F}, Case{1000.0F, 4.0F}, Case{20.0F, 0.5F}, Case{150.0F, 1.5F}}) {
    Open();
    Pinch(c.spread);
    EXPECT_NEAR(Zoom(), c.zoom, 1e-4) << "fingers spread to " << c.spread;
    Lift(0, kCentre - Vec2{c.spread, 0});
    Lift(1, kCentre + Vec2{c.spread, 0});
  }
}

TEST_F(VelkPitchZoomTest, AfterAPinchOneFingerCannotPanUntilBothHaveLifted) {
  Open();
  Pinch(200.0F);
  ASSERT_NEAR(Zoom(), 2.0F, 1e-4);
  const Vec2 before = PicturePosition();

  Lift(1, kCentre + Vec2{200, 0});
  for (int i = 1; i <= 10; ++i) {
    // The remaining finger travels from 200 units left of the centre to the centre in ten steps,
    // far enough to pan if panning were allowed.
    runtime.Input().PointerMove(0, kCentre - Vec2{200.0F - 20.0F * static_cast<float>(i), 0});
    Frame();
  }
  EXPECT_EQ(PicturePosition(), before);
  Lift(0, kCentre);

  // With no finger left, a new drag pans again. At zoom 2 there are 540 units of room, so 150
  // stays within the limit.
  engine::testing::Drag(runtime, kCentre, kCentre + Vec2{150, 0}, 0.2);
  EXPECT_GT(PicturePosition().x, before.x + 100.0F);
}

TEST_F(VelkPitchZoomTest, APannedPictureStaysOverTheViewAndASmallOneStaysCentred) {
  Open();
  // At zoom 1 the picture is exactly as wide as the view and less tall, so there is no room to
  // move and it stays at the centre.
  engine::testing::Drag(runtime, kCentre, kCentre + Vec2{300, 0}, 0.2);
  EXPECT_EQ(PicturePosition(), (Vec2{0, 0}));
  Pinch(200.0F);
  Lift(0, kCentre - Vec2{200, 0});
  Lift(1, kCentre + Vec2{200, 0});
  engine::testing::Drag(runtime, kCentre, kCentre + Vec2{900, 0}, 0.2);
  // At zoom 2 the 1080-wide picture overhangs the view by 540 on each side.
  EXPECT_NEAR(PicturePosition().x, 540.0F, 1e-3);
}

TEST_F(VelkPitchZoomTest, OneWheelNotchMultipliesTheZoomAndTheNextPhotoOpensAtZoomOne) {
  Open();
  // Notches multiply: 1.1 and then 1.1 * 1.1 = 1.21. Adding would give 1.2.
  engine::testing::WheelAt(runtime, kCentre, engine::kWheelAxisPerNotch);
  EXPECT_NEAR(Zoom(), 1.1F, 1e-5);
  engine::testing::WheelAt(runtime, kCentre, engine::kWheelAxisPerNotch);
  EXPECT_NEAR(Zoom(), 1.21F, 1e-5);
  EXPECT_EQ(PicturePosition(), (Vec2{0, 0}));
  // Far more turns than needed, to show that the zoom stops at 4.
  for (int i = 0; i < 40; ++i) engine::testing::WheelAt(runtime, kCentre, 0.5F);
  EXPECT_FLOAT_EQ(Zoom(), 4.0F);

  Open(800, 1200);
  EXPECT_FLOAT_EQ(Zoom(), 1.0F);
  // The stored zoom is checked apart from the picture's scale, so resetting just one of them would
  // be noticed.
  EXPECT_FLOAT_EQ(viewer->zoomPitch->_currentZoom, 1.0F);
}

}  // namespace
