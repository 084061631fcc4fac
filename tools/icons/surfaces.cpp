// Backdrops, cards, gradients and the illustrated covers. The covers are drawn scenes, not photos:
// sky, sun, mountains and sea in the app's palette.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawers.h"
#include "glyphs.h"

namespace icons {
namespace {

using namespace tone;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

Shape Everything() {
  return [](Vec2) { return -1e6F; };
}

float Ease(float t) { return t * t * (3 - 2 * t); }

// Top to bottom between two colours, eased.
Paint Vertical(const Canvas& c, Color top, Color bottom) {
  const float height = c.Size().y;
  return [=](Vec2 p) { return Mix(top, bottom, Ease(std::clamp(p.y / height, 0.0F, 1.0F))); };
}

// A white card with a soft shadow, inset from the picture's edges by the margin.
Drawer Card(float margin, float radius) {
  return [margin, radius](Canvas& c) {
    const Shape card = Box(c.Centre() - Vec2{0, margin * 0.2F}, c.Size() / 2 - Vec2{margin, margin}, radius);
    c.Shadow(card, {0, margin * 0.3F}, margin * 0.7F, kInk.WithAlpha(0.16F));
    c.Fill(card, kWhite);
  };
}

// Rolling swell: a sum of sines, so the crests do not repeat exactly.
std::function<float(float)> Swell(float level, float height, float phase) {
  return [=](float x) {
    const float t = x / 1080.0F;
    return level + height * (std::sin(kTau * (t * 1.3F + phase)) + 0.5F * std::sin(kTau * (t * 3.1F + phase * 2)));
  };
}

// A mountain range: broad ridges with a few peaks, `level` its foot, `height` how high it rises.
std::function<float(float)> Ridge(float level, float height, float seed, float width) {
  return [=](float x) {
    const float t = x / width;
    const float shape = 0.55F * std::sin(kTau * (t * 0.9F + seed)) + 0.3F * std::sin(kTau * (t * 2.3F + seed * 3)) +
                        0.15F * std::sin(kTau * (t * 5.7F + seed * 7));
    return level - height * (0.6F + 0.4F * shape);
  };
}

// A fixed pseudo-random number in 0..1 for an index, so the scenes draw the same every time.
float Scatter(int i) {
  const float s = std::sin(static_cast<float>(i) * 12.9898F) * 43758.5453F;
  return s - std::floor(s);
}

void Sea(Canvas& c, float horizon, Color near, Color far) {
  c.Fill(Below([horizon](float) { return horizon; }), LinearGradient({0, horizon}, far, {0, c.Size().y}, near));
  // Light on the water: thin broken lines, shorter and closer together towards the horizon.
  const float depth = c.Size().y - horizon;
  for (int i = 0; i < 60; ++i) {
    const float t = Scatter(i * 3);
    const float y = horizon + 6 + depth * t * t;
    const float x = Scatter(i * 3 + 1) * c.Size().x;
    const float length = 20 + 120 * t * (0.5F + Scatter(i * 3 + 2));
    c.Fill(Segment({x, y}, {x + length, y}, 0.8F + 1.6F * t), kWhite.WithAlpha(0.10F + 0.10F * Scatter(i)));
  }
}

void Sun(Canvas& c, Vec2 at, float radius) {
  c.Shadow(Circle(at, radius), {0, 0}, radius * 1.6F, Color::Hex(0xFFF4D6).WithAlpha(0.45F));
  c.Fill(Circle(at, radius), Color::Hex(0xFFF1C9));
}

// The south coast: mountains falling into the sea under a clear sky.
void Coast(Canvas& c) {
  const float horizon = c.Size().y * 0.64F;
  c.Fill(Everything(), LinearGradient({0, 0}, Color::Hex(0x7FBCE0), {0, horizon}, Color::Hex(0xF3E6CB)));
  Sun(c, {c.Size().x * 0.74F, c.Size().y * 0.30F}, 46);
  const float width = c.Size().x;
  c.Fill(Below([=](float x) { return std::max(Ridge(horizon + 6, 190, 0.12F, width)(x), horizon - 260 + x * 0.28F); }),
         Color::Hex(0x7FA6BE));
  c.Fill(Below([=](float x) { return std::max(Ridge(horizon + 8, 150, 0.57F, width)(x), horizon - 330 + x * 0.5F); }),
         Color::Hex(0x3F7391));
  Sea(c, horizon, kNavy, Color::Hex(0x2A86B8));
}

// A harbour at dusk: the town's amphitheatre of hills, a breakwater with its light, boats moored.
void Harbour(Canvas& c) {
  const float width = c.Size().x;
  const float horizon = c.Size().y * 0.66F;
  c.Fill(Everything(), LinearGradient({0, 0}, Color::Hex(0x23557F), {0, horizon}, Color::Hex(0xF2B880)));
  Sun(c, {width * 0.22F, horizon - 120}, 34);
  // Hills rising on both sides of the bay.
  const auto bowl = [=](float x) {
    const float t = x / width - 0.45F;
    return horizon - 90 - 520 * t * t - 14 * std::sin(kTau * x / 310) - 5 * std::sin(kTau * x / 120);
  };
  c.Fill(Below([=](float x) { return bowl(x) - 40; }), Color::Hex(0x4B6F8C));
  c.Fill(Below(bowl), Color::Hex(0x2C4B66));
  // Lit windows up the hillside, on a fixed pattern.
  for (int i = 0; i < 140; ++i) {
    const float x = Scatter(i * 2) * width;
    const float rise = Scatter(i * 2 + 1) * (horizon - bowl(x) - 16);
    c.Fill(Circle({x, horizon - 8 - rise}, 2.2F), kBuoy.WithAlpha(0.55F + 0.04F * static_cast<float>(i % 8)));
  }
  Sea(c, horizon, kDeepSea, Color::Hex(0x3D6E93));
  // The breakwater and its light at the end.
  const float pier = horizon + 70;
  c.Fill(Box({width * 0.36F, pier}, {width * 0.36F, 9}, 4), Color::Hex(0x17324A));
  c.Fill(Box({width * 0.72F - 8, pier - 40}, {9, 34}, 3), kWhite);
  c.Fill(Box({width * 0.72F - 8, pier - 48}, {9, 8}, 2), kRed);
  // Boats moored in front of the breakwater.
  for (int i = 0; i < 6; ++i) {
    const float x = 90 + static_cast<float>(i) * 150 + 30 * Scatter(i);
    const float mast = 150 + 60 * Scatter(i + 11);
    const float y = pier + 70 + 10 * Scatter(i + 5);
    c.Fill(Union({Grow(Polygon({{x - 34, y - 14}, {x + 34, y - 14}, {x + 24, y}, {x - 26, y}}), 1.5F),
                  Segment({x - 2, y - 14}, {x - 2, y - 14 - mast}, 1.6F)}),
           Color::Hex(0x10263A));
    c.Fill(Segment({x - 2, y - 14 - mast}, {x + 30, y - 16}, 0.8F), Color::Hex(0x10263A).WithAlpha(0.7F));
  }
}

// Light backdrops with a gentle swell along the bottom.
void Swells(Canvas& c, Color tint) {
  const float h = c.Size().y;
  c.Fill(Below(Swell(h * 0.86F, 16, 0.1F)), tint.WithAlpha(0.10F));
  c.Fill(Below(Swell(h * 0.91F, 12, 0.45F)), tint.WithAlpha(0.12F));
  c.Fill(Below(Swell(h * 0.96F, 8, 0.8F)), tint.WithAlpha(0.14F));
}

}  // namespace

void AddSurfaces(Drawers& drawers) {
  using S = skin::SpriteSheet;
  drawers[S::SplashScreen] = [](Canvas& c) {
    c.Fill(Everything(), Vertical(c, Color::Hex(0x155A86), kDeepSea));
    const Vec2 mark{c.Centre().x, c.Size().y * 0.42F};
    c.Shadow(Circle(mark, 220), {0, 0}, 260, kSea.WithAlpha(0.22F));
    Swells(c, kSea);
    DrawMark(c, mark, 380, kWhite, kBuoy);
  };
  drawers[S::BackgroundContact] = [](Canvas& c) {
    c.Fill(Everything(), Vertical(c, kFoam, kMist));
    Swells(c, kNavy);
  };
  drawers[S::ListBg] = [](Canvas& c) { c.Fill(Everything(), Vertical(c, kWhite, kFoam)); };
  drawers[S::BackgroundList] = [](Canvas& c) { c.Fill(Everything(), Vertical(c, kFoam, kMist)); };
  // Laid over the screen under the permission question.
  drawers[S::BackgroundPopupPermitions] = [](Canvas& c) { c.Fill(Everything(), Color::Hex(0x04192A, 0.62F)); };

  drawers[S::BackgroundPrefabList] = Card(20, 32);
  drawers[S::PopupPermition] = Card(24, 44);
  drawers[S::PopUpBackground] = Card(24, 44);
  drawers[S::NamePointer] = [](Canvas& c) {
    const Shape pill = Box(c.Centre() - Vec2{0, 4}, {c.Size().x / 2 - 12, 36}, 36);
    c.Shadow(pill, {0, 4}, 8, kInk.WithAlpha(0.22F));
    c.Fill(pill, kWhite);
  };
  // A speech balloon pointing down at what it speaks about.
  drawers[S::GpsErrorBallon] = [](Canvas& c) {
    const float x = c.Centre().x;
    const Shape balloon = Union(
        {Box({x, 92}, {c.Size().x / 2 - 20, 72}, 40), Grow(Polygon({{x - 26, 160}, {x + 26, 160}, {x, 192}}), 3)});
    c.Shadow(balloon, {0, 5}, 10, kInk.WithAlpha(0.2F));
    c.Fill(balloon, kWhite);
  };
  drawers[S::PhotoShadow] = [](Canvas& c) {
    c.Shadow(Box(c.Centre(), c.Size() / 2 - Vec2{40, 40}, 36), {0, 6}, 18, Color::Black().WithAlpha(0.35F));
  };
  drawers[S::UnavailableImg] = [](Canvas& c) {
    c.Fill(Everything(), Color::Hex(0xE4ECF1));
    c.Fill(glyph::Placed(glyph::NoPicture(), c.Centre(), 150), Color::Hex(0x9AABB8));
  };

  // Fades laid over photos so white text on them stays readable.
  drawers[S::DockWithGradiant] = [](Canvas& c) {
    const float h = c.Size().y;
    c.Fill(Everything(), [h](Vec2 p) { return kNavy.WithAlpha(0.88F * std::pow(p.y / h, 1.5F)); });
  };
  drawers[S::ForegroundDockPhoto] = [](Canvas& c) {
    const float h = c.Size().y;
    c.Fill(Everything(), [h](Vec2 p) {
      const float t = p.y / h;
      const float top = 0.45F * Ease(std::clamp(1 - t / 0.3F, 0.0F, 1.0F));
      const float bottom = 0.55F * Ease(std::clamp((t - 0.55F) / 0.45F, 0.0F, 1.0F));
      return kInk.WithAlpha(std::max(top, bottom));
    });
  };
  drawers[S::ContactsForegroundCoverPhoto] = [](Canvas& c) {
    const float h = c.Size().y;
    c.Fill(Everything(),
           [h](Vec2 p) { return kNavy.WithAlpha(0.8F * Ease(std::clamp((p.y / h - 0.3F) / 0.7F, 0.0F, 1.0F))); });
  };
  drawers[S::ContactsCoverPhoto] = Coast;
  drawers[S::FotoMarinaFunchal] = Harbour;
}

}  // namespace icons
