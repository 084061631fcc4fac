// Small value types shared by the run-time layer: points, rectangles and colours.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  // Component-wise product, used for anchors, pivots and scales.
  [[nodiscard]] constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
  [[nodiscard]] float Length() const { return std::hypot(x, y); }
  [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  [[nodiscard]] static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// An axis-aligned rectangle in screen space: origin at the top-left corner, y grows downwards.
struct Rect {
  float x = 0.0F;
  float y = 0.0F;
  float width = 0.0F;
  float height = 0.0F;

  [[nodiscard]] constexpr float Left() const { return x; }
  [[nodiscard]] constexpr float Top() const { return y; }
  [[nodiscard]] constexpr float Right() const { return x + width; }
  [[nodiscard]] constexpr float Bottom() const { return y + height; }
  [[nodiscard]] constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  [[nodiscard]] constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  [[nodiscard]] constexpr Rect Intersect(const Rect& o) const {
    const float l = std::max(Left(), o.Left());
    const float t = std::max(Top(), o.Top());
    const float r = std::min(Right(), o.Right());
    const float b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0.0F, r - l), std::max(0.0F, b - t)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

// A colour with float channels in 0..1, as the skin sheet and textures use them.
struct Color {
  float r = 1.0F;
  float g = 1.0F;
  float b = 1.0F;
  float a = 1.0F;

  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  [[nodiscard]] constexpr Color operator*(const Color& o) const {
    return {r * o.r, g * o.g, b * o.b, a * o.a};
  }
  // From 0xRRGGBB and an optional alpha, for authoring templates.
  [[nodiscard]] static constexpr Color Hex(unsigned rgb, float alpha = 1.0F) {
    return {static_cast<float>((rgb >> 16U) & 0xFFU) / 255.0F,
            static_cast<float>((rgb >> 8U) & 0xFFU) / 255.0F,
            static_cast<float>(rgb & 0xFFU) / 255.0F, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
