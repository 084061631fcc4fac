// The renderer on the offscreen driver, read back pixel by pixel: what the user would see.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <vector>

#include "engine/event_system.h"
#include "engine/text_metrics.h"
#include "headless_scene.h"

namespace frontend_tests {
namespace {

using engine::Color;
using engine::Rect;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Rows of the frame inside the column range that hold any dark pixel, grouped into bands.
int InkBands(const engine::Texture& frame, int left, int right, int top, int bottom) {
  int bands = 0;
  bool inBand = false;
  for (int y = top; y < bottom; ++y) {
    bool ink = false;
    for (int x = left; x < right && !ink; ++x) ink = frame.GetPixel(x, y).r < 0.5F;
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

TEST(Renderer, DrawsCanvasesBySortOrderWithTintAndGroupAlpha) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  HeadlessScene::Box(*scene.canvas, "Green", {20, 20, 100, 100}, kGreen);
  // The faded group halves white over black.
  engine::Node& faded = HeadlessScene::Place(*scene.canvas, "Faded", {200, 20, 100, 100});
  faded.AddComponent<engine::CanvasGroup>().alpha = 0.5F;
  HeadlessScene::Box(faded, "White", {0, 0, 100, 100}, kWhite);
  // A canvas earlier in the tree but with a higher sort order draws on top of a later one.
  engine::Node& top = scene.Layer("Top", 5);
  top.SetSiblingIndex(0);
  HeadlessScene::Box(top, "Blue", {20, 300, 100, 100}, kBlue);
  HeadlessScene::Box(*scene.canvas, "Red", {20, 300, 100, 100}, kRed);

  const engine::Texture frame = scene.Frame();
  ASSERT_EQ(frame.Width(), 450);
  ASSERT_EQ(frame.Height(), 800);
  EXPECT_TRUE(PixelIs(frame, 70, 70, kGreen));
  EXPECT_TRUE(PixelIs(frame, 130, 70, kBlack));
  EXPECT_TRUE(PixelIs(frame, 250, 70, {0.5F, 0.5F, 0.5F, 1}, 3.0F / 255.0F));
  EXPECT_TRUE(PixelIs(frame, 70, 350, kBlue));
}

TEST(Renderer, MasksClipTheirSubtree) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  engine::Node& mask = HeadlessScene::Place(*scene.canvas, "Mask", {100, 100, 100, 50});
  mask.AddComponent<engine::RectMask>();
  HeadlessScene::Box(mask, "Wide", {-100, -100, 400, 300}, kRed);

  const engine::Texture frame = scene.Frame();
  EXPECT_TRUE(PixelIs(frame, 150, 125, kRed));
  EXPECT_TRUE(PixelIs(frame, 100, 100, kRed));
  EXPECT_TRUE(PixelIs(frame, 99, 125, kBlack));
  EXPECT_TRUE(PixelIs(frame, 200, 125, kBlack));
  EXPECT_TRUE(PixelIs(frame, 150, 99, kBlack));
  EXPECT_TRUE(PixelIs(frame, 150, 150, kBlack));
}

TEST(Renderer, RoundedCornersLeaveTheCornersOutAndSoftenTheEdge) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  HeadlessScene::Box(*scene.canvas, "Plain", {100, 100, 200, 100}, kWhite).cornerRadius = 30;
  // The textured path rounds too.
  auto texture = std::make_shared<engine::Texture>(4, 4);
  texture->SetPixels(std::vector<Color>(16, kGreen));
  auto& textured = HeadlessScene::Box(*scene.canvas, "Textured", {100, 300, 200, 100}, kWhite);
  textured.SetSprite(engine::Sprite::FromTexture(texture));
  textured.cornerRadius = 30;

  const engine::Texture frame = scene.Frame();
  for (const auto& [top, fill] : {std::pair{100, kWhite}, std::pair{300, kGreen}}) {
    EXPECT_TRUE(PixelIs(frame, 101, top + 1, kBlack));  // the corner itself
    EXPECT_TRUE(PixelIs(frame, 298, top + 98, kBlack));
    EXPECT_TRUE(PixelIs(frame, 200, top + 50, fill));  // the middle
    EXPECT_TRUE(PixelIs(frame, 200, top, fill));       // the straight edges reach the rectangle
    EXPECT_TRUE(PixelIs(frame, 100, top + 50, fill));
    EXPECT_TRUE(PixelIs(frame, 110, top + 10, fill));  // inside the arc
  }
  // Along the arc some pixels are between the two colours.
  int between = 0;
  for (int y = 100; y < 130; ++y) {
    for (int x = 100; x < 130; ++x) {
      const float level = frame.GetPixel(x, y).r;
      if (level > 0.15F && level < 0.85F) ++between;
    }
  }
  EXPECT_GT(between, 10);
}

// The share of the pixel (x, y) inside the circle, by fine sampling.
float Coverage(int x, int y, float cx, float cy, float radius) {
  constexpr int kSteps = 32;
  int inside = 0;
  for (int sy = 0; sy < kSteps; ++sy) {
    for (int sx = 0; sx < kSteps; ++sx) {
      const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5F) / kSteps - cx;
      const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5F) / kSteps - cy;
      inside += dx * dx + dy * dy < radius * radius ? 1 : 0;
    }
  }
  return static_cast<float>(inside) / (kSteps * kSteps);
}

TEST(Renderer, RoundedFillsAreAntiAliasedByCoverageWithoutSeams) {
  // Round buttons, the search field's ends and the panels' corners, at several radii.
  struct Case {
    Rect box;
    float radius;
  };
  const Case cases[] = {{{100, 100, 200, 100}, 30}, {{60, 300, 48, 48}, 24}, {{200, 300, 160, 48}, 24},
                        {{60, 500, 300, 200}, 7}};
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  for (const Case& c : cases) HeadlessScene::Box(*scene.canvas, "Round", c.box, kWhite).cornerRadius = c.radius;
  const engine::Texture frame = scene.Frame();
  for (const Case& c : cases) {
    const auto left = static_cast<int>(c.box.x);
    const auto top = static_cast<int>(c.box.y);
    const auto r = static_cast<int>(c.radius);
    const auto right = static_cast<int>(c.box.Right());
    const auto bottom = static_cast<int>(c.box.Bottom());
    float worst = 0.0F;
    // Every pixel of the four corner squares shows the share of it the circle covers.
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const bool cornerX = x < left + r || x >= right - r;
        const bool cornerY = y < top + r || y >= bottom - r;
        if (!cornerX || !cornerY) {
          // The straight middle is filled whole, up to the corners: no seam where they meet.
          EXPECT_GT(frame.GetPixel(x, y).r, 0.99F) << x << "," << y;
          continue;
        }
        const float cx = static_cast<float>(x < left + r ? left + r : right - r);
        const float cy = static_cast<float>(y < top + r ? top + r : bottom - r);
        worst = std::max(worst, std::abs(frame.GetPixel(x, y).r - Coverage(x, y, cx, cy, c.radius)));
      }
    }
    EXPECT_LT(worst, 0.03F) << "radius " << c.radius;
  }
}

TEST(Renderer, AScaledRoundedFillOnFractionalPixelsHasNoSeam) {
  // The filter panel's shape at 720 x 1600: units of 1.6 pixels, edges between pixels.
  HeadlessScene scene(720, 1600);
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  HeadlessScene::Box(*scene.canvas, "Panel", {0.3F, 63.7F, 449.4F, 600.2F}, kWhite).cornerRadius = 17.8F;
  const engine::Texture frame = scene.Frame();
  // From the edge inwards the fill only grows: a seam would be a dip on the way to the middle.
  const auto grows = [&frame](int x0, int y0, int dx, int dy, int steps) {
    float last = 0.0F;
    for (int i = 0; i < steps; ++i) {
      const float level = frame.GetPixel(x0 + i * dx, y0 + i * dy).r;
      if (level + 0.02F < last) return ::testing::AssertionFailure() << "dip at " << x0 + i * dx << "," << y0 + i * dy;
      last = level;
    }
    return ::testing::AssertionSuccess();
  };
  for (int y = 102; y < 1062; ++y) {
    EXPECT_TRUE(grows(0, y, 1, 0, 360));
    EXPECT_TRUE(grows(719, y, -1, 0, 360));
  }
  for (int x = 0; x < 720; ++x) {
    EXPECT_TRUE(grows(x, 100, 0, 1, 480));
    EXPECT_TRUE(grows(x, 1064, 0, -1, 480));
  }
}

TEST(Renderer, ATranslucentRoundedFillIsBlendedOnceEverywhereInside) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  HeadlessScene::Box(*scene.canvas, "Glass", {100.4F, 99.6F, 199.8F, 100.3F}, kWhite.WithAlpha(0.5F)).cornerRadius = 30.3F;
  const engine::Texture frame = scene.Frame();
  // Away from the soft edge, every pixel is the one blend of white over black.
  const float once = frame.GetPixel(200, 150).r;
  EXPECT_NEAR(once, 0.5F, 0.01F);
  int off = 0;
  for (int y = 103; y < 197; ++y) {
    for (int x = 103; x < 297; ++x) {
      // Inside a corner square only what lies well within the arc counts.
      const float cx = x < 130 ? 130.0F : (x >= 270 ? 270.0F : static_cast<float>(x) + 0.5F);
      const float cy = y < 130 ? 130.0F : (y >= 170 ? 170.0F : static_cast<float>(y) + 0.5F);
      if (std::hypot(static_cast<float>(x) + 0.5F - cx, static_cast<float>(y) + 0.5F - cy) > 27.0F) continue;
      if (std::abs(frame.GetPixel(x, y).r - once) > 0.01F) ++off;
    }
  }
  EXPECT_EQ(off, 0);
}

TEST(Renderer, SpritesKeepTheirAspectTakeTheTintAndUploadAgainWhenChanged) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  // Two pixels side by side: red and blue.
  auto texture = std::make_shared<engine::Texture>(2, 1);
  texture->SetPixel(0, 0, kRed);
  texture->SetPixel(1, 0, kBlue);
  auto& picture = HeadlessScene::Box(*scene.canvas, "Picture", {100, 100, 200, 200}, kWhite);
  picture.SetSprite(engine::Sprite::FromTexture(texture));
  picture.preserveAspect = true;
  auto& tinted = HeadlessScene::Box(*scene.canvas, "Tinted", {100, 400, 100, 100}, {0.5F, 1, 1, 1});
  tinted.SetSprite(engine::Sprite::FromTexture(texture));

  engine::Texture frame = scene.Frame();
  // 200 x 100 in the middle of the 200 x 200 box.
  EXPECT_TRUE(PixelIs(frame, 200, 120, kBlack));
  EXPECT_TRUE(PixelIs(frame, 200, 280, kBlack));
  EXPECT_TRUE(PixelIs(frame, 120, 200, kRed));
  EXPECT_TRUE(PixelIs(frame, 280, 200, kBlue));
  EXPECT_TRUE(PixelIs(frame, 110, 450, {0.5F, 0, 0, 1}, 3.0F / 255.0F));

  texture->SetPixel(0, 0, kGreen);
  texture->Apply();
  frame = scene.Frame();
  EXPECT_TRUE(PixelIs(frame, 120, 200, kGreen));
}

TEST(Renderer, ANegativeScaleMirrorsThePicture) {
  HeadlessScene scene;
  auto texture = std::make_shared<engine::Texture>(2, 1);
  texture->SetPixel(0, 0, kRed);
  texture->SetPixel(1, 0, kBlue);
  auto& mirrored = HeadlessScene::Box(*scene.canvas, "Mirrored", {100, 100, 200, 100}, kWhite);
  mirrored.SetSprite(engine::Sprite::FromTexture(texture));
  // Mirrored about its centre, so it stays where it was.
  mirrored.GetNode().PlaceAt({0, 0}, {0.5F, 0.5F}, {200, 150}, {200, 100});
  mirrored.GetNode().SetLocalScale({-1, 1});
  const engine::Texture frame = scene.Frame();
  EXPECT_TRUE(PixelIs(frame, 120, 150, kBlue));
  EXPECT_TRUE(PixelIs(frame, 280, 150, kRed));
}

TEST(Renderer, ScalesTheInterfaceToTheWindow) {
  HeadlessScene scene(900, 1600);
  EXPECT_EQ(scene.runtime.ScreenSize(), (engine::Vec2{450, 800}));
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  HeadlessScene::Box(*scene.canvas, "Green", {100, 100, 100, 100}, kGreen);

  const engine::Texture frame = scene.Frame();
  ASSERT_EQ(frame.Width(), 900);
  EXPECT_TRUE(PixelIs(frame, 201, 201, kGreen));
  EXPECT_TRUE(PixelIs(frame, 398, 398, kGreen));
  EXPECT_TRUE(PixelIs(frame, 199, 300, kBlack));
  EXPECT_TRUE(PixelIs(frame, 401, 300, kBlack));
}

TEST(Renderer, AWindowDraggedWiderThanTallIsNarrowedBackAndTheInterfaceStaysPortrait) {
  HeadlessScene scene;
  // Phones keep the app upright.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait PortraitUpsideDown");
  SDL_SetWindowSize(scene.Frontend().Window(), 800, 450);
  scene.Frame();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(scene.Frontend().Window(), &width, &height);
  EXPECT_LE(width, height);
  EXPECT_EQ(height, 450);
  EXPECT_GE(scene.runtime.ScreenSize().y, scene.runtime.ScreenSize().x);
  // A taller window is left as it is.
  SDL_SetWindowSize(scene.Frontend().Window(), 600, 1000);
  scene.Frame();
  SDL_GetWindowSize(scene.Frontend().Window(), &width, &height);
  EXPECT_EQ(width, 600);
  EXPECT_EQ(height, 1000);
}

TEST(Renderer, WrappedLabelsDrawTheLinesTheLayoutMeasured) {
  for (const int window : {450, 900}) {
    HeadlessScene scene(window, window * 16 / 9);
    HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kWhite);
    engine::Node& node = HeadlessScene::Place(*scene.canvas, "Label", {50, 50, 160, 300});
    auto& label = node.AddComponent<engine::Text>();
    label.SetText("Marinas, docks and shelter harbours of Madeira and Porto Santo");
    label.SetFontSize(18);
    label.SetColor(kBlack);

    const engine::Texture frame = scene.Frame();
    const auto lines = engine::BreakLines(scene.runtime.Metrics(), label, 160);
    const int scale = window / 450;
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(InkBands(frame, 50 * scale, 210 * scale, 50 * scale, 350 * scale), static_cast<int>(lines.size()));
    // Nothing is drawn past the width the lines were broken at.
    EXPECT_EQ(InkBands(frame, 211 * scale, 450 * scale, 0, 800 * scale), 0) << "window " << window;
  }
}

TEST(Renderer, FocusedFieldBlinksACaret) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kWhite);
  engine::Node& fieldNode = HeadlessScene::Place(*scene.canvas, "Field", {50, 50, 300, 40});
  auto& field = fieldNode.AddComponent<engine::InputField>();
  engine::Node& textNode = fieldNode.CreateChild("Text");
  textNode.Stretch();
  auto& text = textNode.AddComponent<engine::Text>();
  text.SetColor(kBlack);
  text.alignment = engine::TextAnchor::MiddleLeft;
  field.textComponent = &text;

  EXPECT_EQ(InkBands(scene.Frame(), 50, 350, 50, 90), 0);
  field.Focus();
  // Time moves on a frame at a time; the caret shows in the first half of each second.
  bool shown = false;
  bool hidden = false;
  for (int i = 0; i < 60; ++i) {
    const bool ink = InkBands(scene.Frame(), 50, 60, 50, 90) > 0;
    (ink ? shown : hidden) = true;
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(hidden);
}

}  // namespace
}  // namespace frontend_tests
