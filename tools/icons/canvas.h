// A picture being drawn: premultiplied float pixels that shapes are painted into with
// anti-aliased coverage (a pixel is as covered as its centre is inside the edge, over one pixel).
// Shapes are given in pixels, origin at the top-left corner, y growing downwards.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"
#include "shapes.h"

namespace icons {

using engine::Color;
// The colour (straight alpha) a fill takes at a point.
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color color);
// From one colour at a to another at b, flat beyond both ends.
Paint LinearGradient(Vec2 a, Color from, Vec2 b, Color to);
Color Mix(Color a, Color b, float t);

class Canvas {
 public:
  Canvas(int width, int height);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  [[nodiscard]] Vec2 Centre() const { return Size() / 2; }

  // Source-over of the paint where the shape covers.
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Color color);
  // Clears what the shape covers (a knock-out).
  void Erase(const Shape& shape);
  // Keeps only what the shape covers.
  void Clip(const Shape& shape);
  // A soft shadow of the shape, moved by the offset, fading out over `softness` pixels each side
  // of its edge.
  void Shadow(const Shape& shape, Vec2 offset, float softness, Color color);

  // Straight-alpha RGBA8. Fully transparent pixels take the colour of their visible neighbours, so
  // filtering at an edge does not pull in black.
  [[nodiscard]] engine::Texture ToTexture() const;

 private:
  // Calls fn(pixel index, pixel centre) for every pixel.
  template <class Fn>
  void ForEachPixel(Fn&& fn);
  void Blend(std::size_t index, Color color, float coverage);

  int width_;
  int height_;
  std::vector<Color> pixels_;  // premultiplied
};

}  // namespace icons
