/*
 * Holds RGBA8 pixels that either belong to the texture alone or can be produced again by a source.
 * A null source_ marks the plain kind; with a source, the loaded flag tells whether pixels_ is
 * filled, and reads go through LoadPixels first. Edits detach the source, so a later release
 * cannot throw them away. SetPixel, SetPixels and MutablePixels leave the version alone, so Apply
 * must follow for a new upload; Resize and ReplacePixels raise it themselves.
 */
#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace engine {

Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U, 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  if (width < 0 || height < 0 || pixels_.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4U) {
    throw std::invalid_argument("Texture: pixel data does not match its size");
  }
}

// Kept behind a pointer because a mutex and an atomic cannot be moved, while the texture can.
struct Texture::Source {
  PixelSource produce;
  std::function<bool()> request;
  std::mutex mutex;
  std::atomic<bool> loaded{false};
};

Texture::Texture(int width, int height, PixelSource source)
    : width_(std::max(0, width)), height_(std::max(0, height)), source_(std::make_unique<Source>()) {
  source_->produce = std::move(source);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, PixelSource source)
    : Texture(width, height, std::move(rgba)) {
  source_ = std::make_unique<Source>();
  source_->produce = std::move(source);
  // Marked as loaded, so the source is first called only after ReleasePixels.
  source_->loaded.store(true, std::memory_order_release);
}

// Copying makes the other texture load its pixels if it has to.
Texture::Texture(const Texture& other)
    : name(other.name), width_(other.width_), height_(other.height_), pixels_(other.Pixels()), version_(other.version_) {}

Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  name = other.name;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.Pixels();
  version_ = other.version_ + 1;
  source_.reset();
  return *this;
}

// Defaulted here, where Source is a complete type, as unique_ptr needs in order to delete it.
Texture::Texture(Texture&&) noexcept = default;
Texture& Texture::operator=(Texture&&) noexcept = default;
Texture::~Texture() = default;

void Texture::LoadPixels() const {
  if (!source_ || source_->loaded.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(source_->mutex);
  // Another thread may have loaded while this one waited. Relaxed is enough under the mutex; the
  // acquire above pairs with the release below, so a thread that sees the flag also sees the
  // pixels.
  if (source_->loaded.load(std::memory_order_relaxed)) return;
  // Runs under the lock, so the source must not read this texture's pixels itself. If it throws,
  // the flag stays false and a later read tries again.
  std::vector<std::uint8_t> pixels = source_->produce();
  const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U;
  if (pixels.size() != size) pixels.assign(size, 0);
  pixels_ = std::move(pixels);
  source_->loaded.store(true, std::memory_order_release);
}

bool Texture::PixelsAtHand() const { return !source_ || source_->loaded.load(std::memory_order_acquire); }

void Texture::SetPixelRequest(std::function<bool()> request) {
  if (source_) source_->request = std::move(request);
}

bool Texture::RequestPixels() const {
  return !PixelsAtHand() && source_->request && source_->request();
}

void Texture::Detach() {
  // Loading comes first: without its source an unread texture would have no pixels to edit.
  LoadPixels();
  source_.reset();
}

std::vector<std::uint8_t>& Texture::MutablePixels() {
  Detach();
  return pixels_;
}

bool Texture::ReleasePixels() {
  if (!source_) return false;
  const std::lock_guard lock(source_->mutex);
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels_);
  source_->loaded.store(false, std::memory_order_release);
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  LoadPixels();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows follow each other at four bytes a pixel: in a texture 4 wide, (1, 2) starts at (2 * 4 +
  // 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4U;
  return {pixels_[i] / 255.0F, pixels_[i + 1] / 255.0F, pixels_[i + 2] / 255.0F, pixels_[i + 3] / 255.0F};
}

void Texture::SetPixel(int x, int y, Color color) {
  // Checked before detaching, so a write outside the texture is ignored and keeps the source.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Detach();
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4U;
  pixels_[i] = ChannelToByte(color.r);
  pixels_[i + 1] = ChannelToByte(color.g);
  pixels_[i + 2] = ChannelToByte(color.b);
  pixels_[i + 3] = ChannelToByte(color.a);
}

void Texture::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    throw std::invalid_argument("Texture::SetPixels: wrong number of colours");
  }
  Detach();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
  }
}

void Texture::Resize(int width, int height) {
  source_.reset();
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4U, 0);
  ++version_;
}

std::vector<std::uint8_t> Texture::ReplacePixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Checked before anything changes, so a throw leaves the texture as it was.
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4U) {
    throw std::invalid_argument("Texture::ReplacePixels: pixel data does not match its size");
  }
  // The new pixels are the texture's own, no longer its source's.
  source_.reset();
  width_ = width;
  height_ = height;
  std::swap(pixels_, rgba);
  ++version_;
  return rgba;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  // The size is read before the pointer is moved away; a null texture gives an empty rectangle.
  const float w = texture ? static_cast<float>(texture->Width()) : 0.0F;
  const float h = texture ? static_cast<float>(texture->Height()) : 0.0F;
  sprite->texture = std::move(texture);
  sprite->rect = {0, 0, w, h};
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace engine
