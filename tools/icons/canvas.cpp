/*
 * Paints shapes, read as signed distances that are negative inside, into premultiplied pixels and
 * turns the result into a texture. Each drawing call visits every pixel, turns the distance at its
 * centre into a coverage, and blends or scales the stored colour by it. Calls act in order: a
 * later fill lies over an earlier one, and erasing or clipping touches only what is already
 * painted. Blend premultiplies on the way in; ToTexture divides alpha out again.
 */
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace icons {
namespace {

// How far (pixels) visible colours bleed into transparent ones; enough for bilinear filtering
// at the sizes the app draws these pictures.
constexpr int kBleedPasses = 4;

// A distance of -0.5 or less gives 1, the edge itself 0.5, and 0.5 or more gives 0.
float Coverage(float distance) { return std::clamp(0.5F - distance, 0.0F, 1.0F); }

// The two ends must differ because their gap divides, so Shadow needs a softness above zero.
float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0F, 1.0F);
  return t * t * (3 - 2 * t);
}

}  // namespace

Paint Solid(Color color) {
  return [color](Vec2) { return color; };
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Projects the point onto the line from a to b; the two must not coincide, since the squared
// length divides.
Paint LinearGradient(Vec2 a, Color from, Vec2 b, Color to) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  return [=](Vec2 p) {
    const Vec2 ap = p - a;
    return Mix(from, to, std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0F, 1.0F));
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::Clear()) {}

template <class Fn>
void Canvas::ForEachPixel(Fn&& fn) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      fn(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x),
         Vec2{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F});
    }
  }
}

// White of alpha 0.5 at coverage 0.5 gives a = 0.25, which over a clear pixel stores 0.25 in all
// four channels.
void Canvas::Blend(std::size_t index, Color color, float coverage) {
  const float a = color.a * coverage;
  if (a <= 0) return;
  Color& under = pixels_[index];
  under = {color.r * a + under.r * (1 - a), color.g * a + under.g * (1 - a), color.b * a + under.b * (1 - a),
           a + under.a * (1 - a)};
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  ForEachPixel([&](std::size_t index, Vec2 p) {
    const float coverage = Coverage(shape(p));
    if (coverage > 0) Blend(index, paint(p), coverage);
  });
}

void Canvas::Fill(const Shape& shape, Color color) { Fill(shape, Solid(color)); }

void Canvas::Erase(const Shape& shape) {
  ForEachPixel([&](std::size_t index, Vec2 p) {
    const float keep = 1 - Coverage(shape(p));
    Color& c = pixels_[index];
    c = {c.r * keep, c.g * keep, c.b * keep, c.a * keep};
  });
}

void Canvas::Clip(const Shape& shape) {
  ForEachPixel([&](std::size_t index, Vec2 p) {
    const float keep = Coverage(shape(p));
    Color& c = pixels_[index];
    c = {c.r * keep, c.g * keep, c.b * keep, c.a * keep};
  });
}

// Strength is half on the moved edge. Nothing is cut out beneath the shape, so cast the shadow
// before filling the shape.
void Canvas::Shadow(const Shape& shape, Vec2 offset, float softness, Color color) {
  ForEachPixel(
      [&](std::size_t index, Vec2 p) { Blend(index, color, 1 - SmoothStep(-softness, softness, shape(p - offset))); });
}

engine::Texture Canvas::ToTexture() const {
  std::vector<Color> straight(pixels_.size());
  std::vector<bool> known(pixels_.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Color c = pixels_[i];
    // Alpha up to half an 8-bit step counts as transparent, which also keeps the division below
    // away from zero.
    known[i] = c.a > 0.5F / 255.0F;
    straight[i] = known[i] ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color::White().WithAlpha(0);
  }
  const std::array<std::array<int, 2>, 4> neighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  for (int pass = 0; pass < kBleedPasses; ++pass) {
    // New pixels are marked in a copy, so they become sources only in the next pass and colour
    // spreads one pixel per pass, whatever the scan order.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::size_t i =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        if (known[i]) continue;
        Color sum{0, 0, 0, 0};
        int count = 0;
        for (const auto& [dx, dy] : neighbours) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
          const std::size_t n =
              static_cast<std::size_t>(ny) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(nx);
          if (!known[n]) continue;
          sum = {sum.r + straight[n].r, sum.g + straight[n].g, sum.b + straight[n].b, 0};
          ++count;
        }
        if (count == 0) continue;
        straight[i] = {sum.r / static_cast<float>(count), sum.g / static_cast<float>(count),
                       sum.b / static_cast<float>(count), 0};
        next[i] = true;
      }
    }
    known = std::move(next);
  }
  engine::Texture texture(width_, height_);
  texture.SetPixels(straight);
  return texture;
}

}  // namespace icons
