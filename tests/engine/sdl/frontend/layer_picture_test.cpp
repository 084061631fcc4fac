// A subtree drawn cached (a layer of many things that a pan moves as one): while only its node
// moves it is shown from a picture of its own without walking it, a change inside it shows in the
// frame it is made, a move past the picture's margin draws the picture again, and at rest the
// layer is drawn directly, as it would be without a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event_system.h"
#include "engine/sdl/frontend/scene_renderer.h"
#include "headless_scene.h"

namespace frontend_tests {
namespace {

using engine::Color;

constexpr Color kSea{0.1F, 0.3F, 0.5F, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// A sea with a layer of pins over it: rounded, partly translucent boxes that overlap, and a label.
struct PinLayer {
  explicit PinLayer(int pins) {
    HeadlessScene::Box(*scene.canvas, "Sea", {0, 0, 450, 800}, kSea);
    layer = &scene.canvas->CreateChild("Pins");
    layer->Stretch();
    layer->SetDrawnCached(true);
    // The pins fill about the middle of the window whatever their number, so they cover it many
    // times over.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pins))));
    const float step = std::floor(300.0F / static_cast<float>(columns));
    const float side = std::max(24.0F, 2.5F * step);
    for (int i = 0; i < pins; ++i) {
      const float x = 60.0F + step * static_cast<float>(i % columns);
      const float y = 150.0F + 2.0F * step * static_cast<float>(i / columns);
      auto& pin = HeadlessScene::Box(*layer, "Pin", {x, y, side, side}, i % 2 == 0 ? kWhite : kRed.WithAlpha(0.6F));
      pin.cornerRadius = side / 4.0F;
    }
    HeadlessScene::Place(*layer, "Name", {100, 100, 250, 40}).AddComponent<engine::Text>().SetText("Marina do Funchal");
  }
  [[nodiscard]] std::uint64_t Walked() const { return scene.runtime.Events().NodesWalked(); }
  [[nodiscard]] const engine::sdl::SceneRenderer& Renderer() const { return scene.Frontend().Renderer(); }
  void Move(engine::Vec2 by) { layer->SetAnchoredPosition(layer->AnchoredPosition() + by); }
  // The frame as the layer's graphics draw it, without a picture.
  engine::Texture Direct() {
    layer->SetDrawnCached(false);
    engine::Texture frame = scene.Frontend().Capture();
    layer->SetDrawnCached(true);
    return frame;
  }

  HeadlessScene scene;
  engine::Node* layer = nullptr;
};

class MovingLayers : public ::testing::TestWithParam<int> {};

TEST_P(MovingLayers, APanShowsTheLayerFromItsPictureWithoutWalkingItAndAtRestAsItsGraphicsDrawIt) {
  PinLayer pins(GetParam());
  (void)pins.scene.Frame();
  // The first move draws the layer directly, the second its picture; from the third on a frame
  // walks the path to the layer and the sea, not the pins.
  constexpr std::uint64_t kPathAndSea = 5;
  engine::Texture moving(1, 1);
  for (int i = 1; i <= 8; ++i) {
    const std::uint64_t before = pins.Walked();
    pins.Move({6.3F, -4.7F});
    moving = pins.scene.Frame();
    if (i >= 3) {
      EXPECT_LE(pins.Walked() - before, kPathAndSea) << "frame " << i;
    }
  }
  EXPECT_EQ(pins.Renderer().LayersShownFromPictures(), 7U);
  EXPECT_EQ(pins.Renderer().LayerPicturesDrawn(), 1U) << "the moves stay inside the picture's margin";
  // While it moves, the picture shows what the graphics would (the pins stand on whole units, so
  // the move rounds as theirs), to a few levels of colour where translucent pins overlap.
  EXPECT_LE(Compare(moving, pins.Direct(), 0, 0, 450, 800).largest, 4);

  // At rest, the frame is the one the graphics draw, to the byte.
  const engine::Texture still = pins.scene.Frame();
  EXPECT_EQ(Compare(still, pins.Direct(), 0, 0, 450, 800).largest, 0);
  EXPECT_EQ(pins.Renderer().LayersShownFromPictures(), 7U);
}
INSTANTIATE_TEST_SUITE_P(Pins, MovingLayers, ::testing::Values(17, 10000));

TEST(LayerPictures, AChangeInsideAMovingLayerShowsInTheFrameItIsMadeIn) {
  PinLayer pins(17);
  engine::Node& first = pins.layer->Child(0);
  auto picture = std::make_shared<engine::Texture>(2, 2);
  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"a colour", [&] { first.GetComponent<engine::Image>()->SetColor(kGreen); }},
      {"a pin moved",
       [&] {
         first.SetAnchoredPosition(first.AnchoredPosition() + engine::Vec2{0, 30});
       }},
      {"a pin resized",
       [&] {
         first.SetSizeDelta({90, 90});
       }},
      {"a corner radius", [&] { first.GetComponent<engine::Image>()->cornerRadius = 0.0F; }},
      {"a pin hidden", [&] { pins.layer->Child(2).SetActive(false); }},
      {"a pin added",
       [&] {
         HeadlessScene::Box(*pins.layer, "New", {20, 600, 60, 60}, kGreen);
       }},
      {"a picture", [&] { first.GetComponent<engine::Image>()->SetSprite(engine::Sprite::FromTexture(picture)); }},
      {"the picture's pixels", [&] { picture->SetPixel(0, 0, kRed), picture->Apply(); }},
      {"a pin freed", [&] { pins.layer->Child(3).Destroy(); }},
      {"a label", [&] { pins.layer->Find("Name")->GetComponent<engine::Text>()->SetText("Cais do Porto Moniz"); }},
  };
  (void)pins.scene.Frame();
  for (const auto& [what, change] : changes) {
    for (int i = 0; i < 3; ++i) {
      pins.Move({2, 1});
      (void)pins.scene.Frame();
    }
    const std::uint64_t shown = pins.Renderer().LayersShownFromPictures();
    pins.Move({2, 1});
    change();
    const engine::Texture frame = pins.scene.Frame();
    EXPECT_EQ(pins.Renderer().LayersShownFromPictures(), shown) << what << ": drawn directly";
    EXPECT_EQ(Compare(frame, pins.Direct(), 0, 0, 450, 800).largest, 0) << what;
  }
  EXPECT_GT(pins.Renderer().LayersShownFromPictures(), 0U);
}

TEST(LayerPictures, AMovePastThePictureDrawsItAgainAndShowsWhatLayBeyond) {
  PinLayer pins(17);
  // Far to the right of the window, past the picture's margin when the moves begin.
  HeadlessScene::Box(*pins.layer, "Far", {1200, 400, 40, 40}, kGreen);
  (void)pins.scene.Frame();
  engine::Texture frame(1, 1);
  for (int i = 0; i < 24; ++i) {
    pins.Move({-40, 0});
    frame = pins.scene.Frame();
  }
  // 960 units to the left: the far box stands at 240.
  EXPECT_TRUE(PixelIs(frame, 260, 420, kGreen));
  EXPECT_GT(pins.Renderer().LayerPicturesDrawn(), 1U);
  EXPECT_GT(pins.Renderer().LayersShownFromPictures(), 10U);
}

TEST(LayerPictures, ALayerWhoseGraphicsCoverLittleIsDrawnDirectly) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Sea", {0, 0, 450, 800}, kSea);
  engine::Node& layer = scene.canvas->CreateChild("Pins");
  layer.Stretch();
  layer.SetDrawnCached(true);
  // Two small pins far apart: a picture of what lies between them would cost more than they do.
  HeadlessScene::Box(layer, "A", {20, 20, 20, 20}, kWhite);
  HeadlessScene::Box(layer, "B", {400, 700, 20, 20}, kWhite);
  engine::Texture frame(1, 1);
  for (int i = 0; i < 6; ++i) {
    layer.SetAnchoredPosition(layer.AnchoredPosition() + engine::Vec2{5, 5});
    frame = scene.Frame();
  }
  EXPECT_EQ(scene.Frontend().Renderer().LayersShownFromPictures(), 0U);
  EXPECT_TRUE(PixelIs(frame, 60, 60, kWhite));
}

}  // namespace
}  // namespace frontend_tests
