// Textures (RGBA8 pixels with float colour access) and sprites (a rectangle of a texture with a
// pivot). The front end uploads a texture again when its version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// A colour channel in 0..1 as a byte: clamped, times 255, halves rounded away from zero (as
// std::lround, without a library call: the scaled value is never negative and adding 0.5 to it in
// double is exact, so truncation rounds).
[[nodiscard]] inline std::uint8_t ChannelToByte(float value) {
  const float scaled = (value < 0.0F ? 0.0F : (value > 1.0F ? 1.0F : value)) * 255.0F;
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}

class Texture {
 public:
  Texture(int width, int height);
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  [[nodiscard]] std::vector<std::uint8_t>& MutablePixels() { return pixels_; }

  // Pixel (0, 0) is the first row in memory. Out-of-range reads clamp to the edge.
  [[nodiscard]] Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Row-major colours, width * height of them.
  [[nodiscard]] std::vector<Color> GetPixels() const;
  void SetPixels(const std::vector<Color>& colors);

  // New size; the content is cleared to transparent black.
  void Resize(int width, int height);
  // New size and content at once (width * height * 4 bytes), without clearing first. Gives back
  // the old pixels, whose storage the caller may use again.
  std::vector<std::uint8_t> ReplacePixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Marks the pixels as changed so the front end uploads them again.
  void Apply() { ++version_; }
  [[nodiscard]] std::uint64_t Version() const { return version_; }

  std::string name;

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                    // in texture pixels
  Vec2 pivot{0.5F, 0.5F};
  std::string name;

  // The whole texture with a centred pivot.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
};

}  // namespace engine
