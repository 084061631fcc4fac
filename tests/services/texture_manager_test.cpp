/*
 * Checks that pictures are scaled, fitted to a box and turned with exact pixel results. Small
 * pictures with known colours are checked against hand-computed values, while seeded noise is
 * checked against a plain reimplementation of the sampling formulas. Scaling changes the given
 * texture in place, whereas quarter and half turns produce a new one, and the tests pin down both.
 * The processor count is static state shared by the scaling tests, so their fixture resets it
 * after each one. Helpers count rows from the bottom, although the stored bytes begin with the top
 * row.
 */
#include "services/texture_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace services {
namespace {

using engine::Texture;
using Pixel = std::array<std::uint8_t, 4>;

// Pictures in these tests are addressed with y counted from the bottom row, as the scaler's
// formulas count them; the texture itself keeps its top row first.
Pixel At(const Texture& tex, int x, int y) {
  const auto& p = tex.Pixels();
  // Flips the row before indexing four bytes per pixel. In a 3 x 2 picture, (1, 0) lies in the
  // second stored row: (2 - 1 - 0) * 3 + 1 = 4, so its bytes start at 16.
  const auto i = (static_cast<std::size_t>(tex.Height() - 1 - y) * static_cast<std::size_t>(tex.Width()) +
                  static_cast<std::size_t>(x)) * 4U;
  return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// Calls `pixel` once per position, from the bottom row up and from left to right. Noise depends on
// this fixed order, because its callback ignores the coordinates and just draws the next random
// bytes.
std::shared_ptr<Texture> MakeTexture(int width, int height, const std::function<Pixel(int, int)>& pixel) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel p = pixel(x, y);
      const auto i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) * 4U;
      std::copy(p.begin(), p.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

// Every pixel different, so a misplaced copy shows.
Pixel Distinct(int x, int y) {
  // The casts wrap at 256, so colours are unique only in small pictures; red, for instance,
  // repeats from x = 128 on. The 400 x 200 picture in the resize test is past that limit, but only
  // its size is checked.
  return {static_cast<std::uint8_t>(10 * x + 1), static_cast<std::uint8_t>(10 * y + 2),
          static_cast<std::uint8_t>(x * 7 + y * 13), 255};
}

std::shared_ptr<Texture> Noise(int width, int height) {
  // The fixed seed makes two calls with the same size return identical pictures, which the
  // comparison of threaded and single-threaded results relies on. Braced initialisers are
  // evaluated from left to right, so the channel order is fixed too.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> byte(0, 255);
  return MakeTexture(width, height, [&](int, int) {
    return Pixel{static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                 static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random))};
  });
}

class TextureManagerTest : public ::testing::Test {
 protected:
  // Zero removes the override, so a count set by one test cannot leak into the next.
  void TearDown() override { TextureManager::SetProcessorCount(0); }
};

TEST_F(TextureManagerTest, NearestDoublingRepeatsEachPixelInATwoByTwoBlock) {
  auto tex = MakeTexture(4, 4, Distinct);
  const auto version = tex->Version();

  Texture& result = TextureManager::ThreadedScale(*tex, 8, 8, false);

  // The result is a reference to the very texture passed in, and its version must rise so that a
  // holder can notice the changed pixels.
  EXPECT_EQ(&result, tex.get());
  ASSERT_EQ(tex->Width(), 8);
  ASSERT_EQ(tex->Height(), 8);
  EXPECT_GT(tex->Version(), version);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(*tex, x, y), Distinct(x / 2, y / 2)) << x << "," << y;
  }
}

TEST_F(TextureManagerTest, NearestDownscaleSamplesFromTheBottomRow) {
  // Ratio 1.5: destination row 0 reads source row 0 (bottom), row 1 reads source row 1; columns 0, 1.
  auto tex = MakeTexture(3, 3, Distinct);
  TextureManager::ThreadedScale(*tex, 2, 2, false);
  // Row 1 and column 1 sample at 1.5, which truncates to 1. Source row 2 and column 2 are
  // therefore never read, and nothing is averaged.
  EXPECT_EQ(At(*tex, 0, 0), Distinct(0, 0));
  EXPECT_EQ(At(*tex, 1, 0), Distinct(1, 0));
  EXPECT_EQ(At(*tex, 0, 1), Distinct(0, 1));
  EXPECT_EQ(At(*tex, 1, 1), Distinct(1, 1));
}

TEST_F(TextureManagerTest, BilinearMatchesHandComputedSamples) {
  // 3 x 3 -> 4 x 4: both ratios are 2 / 4, so samples fall at 0, 0.5, 1 and 1.5 on each axis.
  // red = 20 x + 60 y; green = 200 at the centre pixel only; blue = 200 on the bottom row only.
  auto tex = MakeTexture(3, 3, [](int x, int y) {
    return Pixel{static_cast<std::uint8_t>(20 * x + 60 * y), static_cast<std::uint8_t>(x == 1 && y == 1 ? 200 : 0),
                 static_cast<std::uint8_t>(y == 0 ? 200 : 0), 255};
  });
  TextureManager::ThreadedScale(*tex, 4, 4, true);

  // At destination (1, 1) the sample lies at (0.5, 0.5): red is 20 * 0.5 + 60 * 0.5 = 40, and
  // green is a quarter of the centre's 200, so 50. The last sample falls at 1.5 and not at 2,
  // which is why red ends at 120 although the source corner holds 160.
  const std::uint8_t red[4][4] = {{0, 10, 20, 30}, {30, 40, 50, 60}, {60, 70, 80, 90}, {90, 100, 110, 120}};
  const std::uint8_t green[4][4] = {{0, 0, 0, 0}, {0, 50, 100, 50}, {0, 100, 200, 100}, {0, 50, 100, 50}};
  const std::uint8_t blue[4] = {200, 100, 0, 0};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(At(*tex, x, y), (Pixel{red[y][x], green[y][x], blue[y], 255})) << x << "," << y;
    }
  }
}

TEST_F(TextureManagerTest, ColorLerpUnclampedExtrapolates) {
  const engine::Color c1{0.2F, 0.4F, 0.6F, 1.0F};
  const engine::Color c2{0.4F, 0.2F, 0.6F, 0.0F};
  // The factor is applied as c1 + (c2 - c1) * t without limits: red gives 0.2 + 0.2 * 2 = 0.6 and
  // alpha gives 1 - 1 * 2 = -1. Neither the factor nor the result is held to the range 0 to 1.
  const engine::Color ahead = TextureManager::ColorLerpUnclamped(c1, c2, 2.0F);
  EXPECT_FLOAT_EQ(ahead.r, 0.6F);
  EXPECT_FLOAT_EQ(ahead.g, 0.0F);
  EXPECT_FLOAT_EQ(ahead.b, 0.6F);
  EXPECT_FLOAT_EQ(ahead.a, -1.0F);
  const engine::Color behind = TextureManager::ColorLerpUnclamped(c1, c2, -1.0F);
  EXPECT_FLOAT_EQ(behind.r, 0.0F);
  EXPECT_FLOAT_EQ(behind.g, 0.6F);
  EXPECT_FLOAT_EQ(behind.a, 2.0F);
}

TEST_F(TextureManagerTest, SlicesOnEightProcessors) {
  using Slices = std::vector<TextureManager::ThreadData>;
  // Slices are half-open row ranges, and there are never more of them than rows, so no slice is
  // empty.
  EXPECT_EQ(TextureManager::SliceRows(3, 8), (Slices{{0, 1}, {1, 2}, {2, 3}}));

  const Slices hundred = TextureManager::SliceRows(100, 8);
  ASSERT_EQ(hundred.size(), 8U);
  // 100 / 8 gives 12 whole rows per slice. The last slice starts at 7 * 12 = 84 and also takes the
  // remainder, which makes it 16 rows long.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(hundred[static_cast<std::size_t>(k)], (TextureManager::ThreadData{12 * k, 12 * k + 12}));
  EXPECT_EQ(hundred.back(), (TextureManager::ThreadData{84, 100}));

  EXPECT_EQ(TextureManager::SliceRows(100, 1), (Slices{{0, 100}}));
  EXPECT_EQ(TextureManager::SliceRows(1, 8), (Slices{{0, 1}}));
}

TEST_F(TextureManagerTest, ThreadedResultEqualsSingleThreadResult) {
  // Height 100 on 8 processors leaves 16 rows, remainder included, to the calling thread.
  for (const bool bilinear : {true, false}) {
    // Each run needs its own copy of the picture, because scaling overwrites the texture it is
    // given.
    auto single = Noise(37, 23);
    auto threaded = Noise(37, 23);
    TextureManager::SetProcessorCount(1);
    TextureManager::ThreadedScale(*single, 61, 100, bilinear);
    TextureManager::SetProcessorCount(8);
    TextureManager::ThreadedScale(*threaded, 61, 100, bilinear);
    EXPECT_EQ(threaded->Pixels(), single->Pixels()) << (bilinear ? "bilinear" : "nearest");
  }
}

// The sampling formulas written out pixel by pixel over float colours, as the scaler first did
// it: byte / 255 in, the lerps in single precision, ChannelToByte out. The scaler must give
// these bytes exactly, however it arranges the work.
Texture Reference(const Texture& source, int width, int height, bool bilinear) {
  const int w = source.Width();
  const int h = source.Height();
  // Takes the flat index the formulas produce, row times width plus column with rows counted from
  // the bottom, and splits it again for At.
  const auto colour = [&](int index) {
    const Pixel p = At(source, index % w, index / w);
    return engine::Color{p[0] / 255.0F, p[1] / 255.0F, p[2] / 255.0F, p[3] / 255.0F};
  };
  // Bilinear spreads the destination over w - 1 steps because each sample also reads the pixel to
  // its right. From 3 to 4 columns the ratio is 0.5, the last sample is at 1.5, and its neighbour
  // 2 is still inside the picture.
  const float ratioX = bilinear ? 1.0F / (static_cast<float>(width) / static_cast<float>(w - 1))
                                : static_cast<float>(w) / static_cast<float>(width);
  const float ratioY = bilinear ? 1.0F / (static_cast<float>(height) / static_cast<float>(h - 1))
                                : static_cast<float>(h) / static_cast<float>(height);
  Texture result(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      engine::Color c;
      if (bilinear) {
        const int yf = static_cast<int>(std::floor(ratioY * static_cast<float>(y)));
        const int xf = static_cast<int>(std::floor(ratioX * static_cast<float>(x)));
        const float tx = ratioX * static_cast<float>(x) - static_cast<float>(xf);
        const float ty = ratioY * static_cast<float>(y) - static_cast<float>(yf);
        const auto lerp = TextureManager::ColorLerpUnclamped;
        // Blends along x in the lower and upper row first, then along y. Another order could round
        // differently in single precision and break the byte-exact comparison.
        c = lerp(lerp(colour(yf * w + xf), colour(yf * w + xf + 1), tx),
                 lerp(colour((yf + 1) * w + xf), colour((yf + 1) * w + xf + 1), tx), ty);
      } else {
        // The row offset is deliberately held as a float. For 5000 x 4000 the index passes 2^24 =
        // 16777216, above which a float cannot hold every whole number, so the sum may round. The
        // minimum keeps a rounded index within the picture.
        const auto thisY = static_cast<float>(w * static_cast<int>(ratioY * static_cast<float>(y)));
        c = colour(std::min(w * h - 1, static_cast<int>(thisY + ratioX * static_cast<float>(x))));
      }
      // SetPixel counts rows from the top, so the row is flipped back here.
      result.SetPixel(x, height - 1 - y, c);
    }
  }
  return result;
}

TEST_F(TextureManagerTest, EveryByteAsTheFloatFormulasGiveIt) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  // Down by about two (the usual photo case), odd ratios both ways, enlargements, one-pixel
  // destinations and a source so large that the nearest-pixel index sum rounds in float.
  const Case cases[] = {{2048, 64, 1024, 32}, {301, 203, 97, 55},   {37, 23, 61, 100},
                        {2, 2, 5, 7},         {64, 64, 1, 1},       {5, 900, 3, 17},
                        {1000, 3, 999, 2},    {130, 129, 131, 258}, {5000, 4000, 3, 20}};
  for (const Case& c : cases) {
    const auto source = Noise(c.fromWidth, c.fromHeight);
    for (const bool bilinear : {true, false}) {
      const Texture expected = Reference(*source, c.toWidth, c.toHeight, bilinear);
      for (const int processors : {1, 3}) {
        TextureManager::SetProcessorCount(processors);
        // Scaled as a copy, since the same source serves both sampling modes and both processor
        // counts.
        Texture scaled = *source;
        TextureManager::ThreadedScale(scaled, c.toWidth, c.toHeight, bilinear);
        ASSERT_EQ(scaled.Width(), c.toWidth);
        ASSERT_EQ(scaled.Height(), c.toHeight);
        // The vectors are compared as a plain condition, so a failure reports the streamed case
        // and not the contents of two pixel buffers.
        EXPECT_TRUE(scaled.Pixels() == expected.Pixels())
            << (bilinear ? "bilinear " : "nearest ") << c.fromWidth << "x" << c.fromHeight << " -> " << c.toWidth << "x"
            << c.toHeight << " on " << processors;
      }
    }
  }
}

TEST_F(TextureManagerTest, ProcessorCountOverride) {
  TextureManager::SetProcessorCount(8);
  EXPECT_EQ(TextureManager::ProcessorCount(), 8);
  TextureManager::SetProcessorCount(0);
  // Without an override the count depends on the machine, so only the lower bound can be checked.
  // At least one is needed to divide the rows.
  EXPECT_GE(TextureManager::ProcessorCount(), 1);
}

TEST_F(TextureManagerTest, RejectsSizesTheFormulasCannotSample) {
  auto tex = MakeTexture(4, 4, Distinct);
  EXPECT_THROW(TextureManager::ThreadedScale(*tex, 0, 4, false), std::invalid_argument);
  EXPECT_THROW(TextureManager::ThreadedScale(*tex, 4, 0, true), std::invalid_argument);
  auto column = MakeTexture(1, 4, Distinct);
  // Bilinear sampling needs a second column to blend with, and a one-pixel-wide source has none.
  // The width check below shows that the texture is rejected before it is resized.
  EXPECT_THROW(TextureManager::ThreadedScale(*column, 2, 8, true), std::invalid_argument);
  EXPECT_EQ(column->Width(), 1);

  // Nearest-pixel sampling of a single column is fine.
  TextureManager::ThreadedScale(*column, 2, 4, false);
  // The column ratio is 1 / 2, so destination column 1 samples at 0.5 and truncates to the only
  // source column.
  for (int y = 0; y < 4; ++y) EXPECT_EQ(At(*column, 1, y), Distinct(0, y));
}

struct ResizeCase {
  int maxWidth;
  int maxHeight;
  int width;
  int height;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << "box " << c.maxWidth << " x " << c.maxHeight; }

class TextureManagerResizeTest : public ::testing::TestWithParam<ResizeCase> {};

// The smaller of the two side ratios sets the scale. For 400 x 200 in a 100 x 100 box that is
// min(0.25, 0.5), giving 100 x 50; in a 1000 x 1000 box it is min(2.5, 5), giving 1000 x 500, so
// small pictures are enlarged as well.
TEST_P(TextureManagerResizeTest, FitsTheBoxKeepingTheAspectRatio) {
  const ResizeCase c = GetParam();
  auto tex = MakeTexture(400, 200, Distinct);
  auto sprite = engine::Sprite::FromTexture(tex, "photo");

  const auto resized = TextureManager::Resize(sprite, c.maxWidth, c.maxHeight);

  ASSERT_NE(resized, sprite);
  EXPECT_EQ(resized->texture, tex);  // scaled in place, so the old sprite sees it too
  EXPECT_EQ(tex->Width(), c.width);
  EXPECT_EQ(tex->Height(), c.height);
  EXPECT_EQ(resized->rect, (engine::Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
  EXPECT_EQ(resized->pivot, (engine::Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextureManagerResizeTest,
                         ::testing::Values(ResizeCase{100, 100, 100, 50}, ResizeCase{1000, 1000, 1000, 500}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique, hence a plain "100x100" without
                           // spaces.
                           return std::to_string(info.param.maxWidth) + "x" + std::to_string(info.param.maxHeight);
                         });

// Where source pixel (x, y) of a W x H picture lands after a turn.
struct Turn {
  float degree;
  // Coordinates count from the bottom row on both sides, and w and h are the size before the turn.
  std::function<std::array<int, 2>(int x, int y, int w, int h)> destination;
};

TEST(TextureManagerRotateTest, QuarterTurnsMovePixelsAsTheyShowOnScreen) {
  // Ninety degrees turns counter-clockwise: in a 3 x 2 picture the bottom-left pixel (0, 0) goes
  // to (1, 0), the bottom right of the 2 x 3 result. As a float, 90.00001 differs from 90, so its
  // row shows that angles are matched with a small tolerance.
  const std::vector<Turn> turns = {
      {90.0F, [](int x, int y, int, int h) { return std::array<int, 2>{h - 1 - y, x}; }},
      {90.00001F, [](int x, int y, int, int h) { return std::array<int, 2>{h - 1 - y, x}; }},
      {270.0F, [](int x, int y, int w, int) { return std::array<int, 2>{y, w - 1 - x}; }},
      {180.0F, [](int x, int y, int w, int h) { return std::array<int, 2>{w - 1 - x, h - 1 - y}; }},
  };
  auto tex = MakeTexture(3, 2, Distinct);
  const auto sprite = engine::Sprite::FromTexture(tex);
  for (const Turn& turn : turns) {
    const auto turned = TextureManager::RotateTexture(sprite, turn.degree);
    // The turned picture must live in a texture of its own, because the same source is turned
    // again in the next round.
    ASSERT_NE(turned->texture, tex) << turn.degree;
    const bool quarter = turn.degree != 180.0F;
    ASSERT_EQ(turned->texture->Width(), quarter ? 2 : 3) << turn.degree;
    ASSERT_EQ(turned->texture->Height(), quarter ? 3 : 2) << turn.degree;
    EXPECT_EQ(turned->rect, (engine::Rect{0, 0, quarter ? 2.0F : 3.0F, quarter ? 3.0F : 2.0F}));
    EXPECT_EQ(turned->pivot, (engine::Vec2{0, 0}));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const auto [dx, dy] = turn.destination(x, y, 3, 2);
        EXPECT_EQ(At(*turned->texture, dx, dy), Distinct(x, y)) << turn.degree << ": " << x << "," << y;
      }
    }
  }
  // The source picture is never changed.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(At(*tex, x, y), Distinct(x, y));
  }
}

TEST(TextureManagerRotateTest, NinetyPutsTheLeftColumnOnTheBottomRowTopPixelFirst) {
  auto tex = MakeTexture(3, 2, Distinct);
  const auto turned = TextureManager::RotateTexture(engine::Sprite::FromTexture(tex), 90.0F);
  // These positions are written out by hand and not taken from the Turn formulas, so a mistake in
  // those formulas cannot hide here.
  EXPECT_EQ(At(*turned->texture, 0, 0), Distinct(0, 1));
  EXPECT_EQ(At(*turned->texture, 1, 0), Distinct(0, 0));
}

// The two turns add up to a full one, and the size goes from 5 x 3 to 3 x 5 and back. Unequal
// sides would expose swapped dimensions, and noise would expose any misplaced pixel.
TEST(TextureManagerRotateTest, NinetyThenTwoSeventyGivesTheStart) {
  auto tex = Noise(5, 3);
  const auto back = TextureManager::RotateTexture(TextureManager::RotateTexture(engine::Sprite::FromTexture(tex), 90.0F),
                                                  270.0F);
  EXPECT_EQ(back->texture->Width(), 5);
  EXPECT_EQ(back->texture->Height(), 3);
  EXPECT_EQ(back->texture->Pixels(), tex->Pixels());
}

TEST(TextureManagerRotateTest, ZeroKeepsTheSpriteAndOtherAnglesKeepTheTexture) {
  auto tex = MakeTexture(3, 2, Distinct);
  const auto before = tex->Pixels();
  const auto sprite = engine::Sprite::FromTexture(tex);

  // Compares pointers: a zero turn hands back the same sprite object, while the other angles below
  // get a new sprite around the unchanged texture.
  EXPECT_EQ(TextureManager::RotateTexture(sprite, 0.0F), sprite);

  // 89.9 is close to a quarter turn but must not count as one, which limits the tolerance from the
  // other side.
  for (const float degree : {45.0F, 89.9F}) {
    const auto kept = TextureManager::RotateTexture(sprite, degree);
    EXPECT_NE(kept, sprite) << degree;
    EXPECT_EQ(kept->texture, tex) << degree;
    EXPECT_EQ(kept->rect, (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(kept->pivot, (engine::Vec2{0, 0}));
  }
  EXPECT_EQ(tex->Pixels(), before);
}

}  // namespace
}  // namespace services
