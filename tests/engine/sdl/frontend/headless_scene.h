// A headless front end over a runtime with one canvas to build on, and reading pixels back. The
// interface is 450 units wide, so on the default window one unit is one pixel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/texture.h"
#include "engine/widgets.h"

namespace frontend_tests {

class HeadlessScene {
 public:
  explicit HeadlessScene(int width = 450, int height = 800)
      : frontend_(
            std::make_unique<engine::sdl::Frontend>(runtime, engine::sdl::WindowOptions{width, height, true, "test"})) {
    canvas = &Layer("Canvas", 0);
  }

  engine::Runtime runtime{engine::Vec2{450, 800}};
  engine::Node* canvas = nullptr;

  [[nodiscard]] engine::sdl::Frontend& Frontend() const { return *frontend_; }

  // A full-screen draw layer.
  engine::Node& Layer(const std::string& name, int sortOrder) {
    engine::Node& node = runtime.Root().CreateChild(name);
    node.Stretch();
    node.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
    return node;
  }

  // A node at (x, y) from the parent's top-left corner, in interface units.
  static engine::Node& Place(engine::Node& parent, const std::string& name, engine::Rect r) {
    engine::Node& node = parent.CreateChild(name);
    node.PlaceAt({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    return node;
  }

  static engine::Image& Box(engine::Node& parent, const std::string& name, engine::Rect r, engine::Color color) {
    auto& image = Place(parent, name, r).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
  }

  // Steps a frame and reads back what it draws.
  engine::Texture Frame() {
    runtime.Step(runtime.FrameTime());
    return frontend_->Capture();
  }

 private:
  std::unique_ptr<engine::sdl::Frontend> frontend_;
};

// Whether the pixel has the colour, within about one step of 255 per channel.
inline ::testing::AssertionResult PixelIs(const engine::Texture& frame, int x, int y, engine::Color expected,
                                          float tolerance = 2.5F / 255.0F) {
  const engine::Color c = frame.GetPixel(x, y);
  if (std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
      std::abs(c.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << c.r << ", " << c.g << ", " << c.b
                                       << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

// How two frames differ inside a rectangle of pixels: the largest difference of a colour channel
// (the window's alpha is not shown), and how many pixels differ by more than a few levels.
struct Difference {
  int largest = 0;
  int beyondFew = 0;
};
inline Difference Compare(const engine::Texture& a, const engine::Texture& b, int left, int top, int width,
                          int height) {
  constexpr int kFewLevels = 16;
  Difference d;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const engine::Color ca = a.GetPixel(x, y);
      const engine::Color cb = b.GetPixel(x, y);
      const float channel = std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
      const int levels = static_cast<int>(std::lround(channel * 255.0F));
      d.largest = std::max(d.largest, levels);
      if (levels > kFewLevels) ++d.beyondFew;
    }
  }
  return d;
}

}  // namespace frontend_tests
