// Textures (RGBA8 pixels with float colour access) and sprites (a rectangle of a texture with a
// pivot). The front end uploads a texture again when its version changes.
#pragma once

#include <cstdint>
#include <functional>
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
  // Produces the pixels of a texture again, RGBA8, width * height of them (a picture decoded from
  // its file); an empty result stands for transparent pixels.
  using PixelSource = std::function<std::vector<std::uint8_t>()>;

  Texture(int width, int height);
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  // A texture whose pixels come from the source when they are first read, and that can give them
  // up (ReleasePixels) and read them again later. Editing the pixels makes it a plain texture.
  Texture(int width, int height, PixelSource source);
  // The same with its pixels already there.
  Texture(int width, int height, std::vector<std::uint8_t> rgba, PixelSource source);
  // A copy is a plain texture with the same pixels.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);
  Texture(Texture&&) noexcept;
  Texture& operator=(Texture&&) noexcept;
  ~Texture();

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const {
    LoadPixels();
    return pixels_;
  }
  [[nodiscard]] std::vector<std::uint8_t>& MutablePixels();

  // Drops the pixels of a texture that can read them again (the front end, once it holds its own
  // copy); returns whether it did. Nothing else may be reading the pixels meanwhile.
  bool ReleasePixels();
  [[nodiscard]] bool CanReleasePixels() const { return source_ != nullptr; }
  // Whether Pixels() answers without reading the source.
  [[nodiscard]] bool PixelsAtHand() const;
  // Lets a texture that reads its pixels from a source have them read elsewhere (a worker thread)
  // when asked by RequestPixels. The request runs on the asking thread, must not block, and
  // returns whether the pixels are on their way.
  void SetPixelRequest(std::function<bool()> request);
  // Asks for pixels that are not at hand to be read elsewhere; false when they are at hand or
  // nothing else reads them (Pixels() reads them here).
  bool RequestPixels() const;

  // Pixel (0, 0) is the first row in memory. Out-of-range reads clamp to the edge.
  [[nodiscard]] Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void SetPixels(const std::vector<Color>& colors);

  // New size; the content is cleared to transparent black.
  void Resize(int width, int height);
  // New size and content at once (width * height * 4 bytes), without clearing first; the texture
  // no longer reads from a source. Gives back the old pixels (none if they were never read), whose
  // storage the caller may use again.
  std::vector<std::uint8_t> ReplacePixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Marks the pixels as changed so the front end uploads them again.
  void Apply() { ++version_; }
  [[nodiscard]] std::uint64_t Version() const { return version_; }

  std::string name;

 private:
  struct Source;
  // Reads the pixels from the source when they are not there (safe from several threads at once).
  void LoadPixels() const;
  // Before an edit: the pixels are there and the texture no longer reads them again.
  void Detach();

  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  std::unique_ptr<Source> source_;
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
