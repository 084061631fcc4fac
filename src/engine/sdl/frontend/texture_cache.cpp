/*
 * Keeps one SDL texture for each engine texture drawn, keyed by the engine texture's address. Get
 * checks the entry against the live object and its version, and goes through Upload only when they
 * differ or no SDL texture exists yet. Upload also records whether the pixels are opaque, because
 * they may be released right afterwards. Sweep advances the frame counter that Get stamps into
 * entries, so it has to run once per drawn frame for the ages to mean anything.
 */
#include "engine/sdl/frontend/texture_cache.h"

#include <cstring>

#include "engine/log.h"
#include "engine/sdl/sdl_error.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 60;  // drawn frames: about a second of animation
// With both values at 60, an unused copy goes 61 to 120 frames after its last use: one last drawn
// in frame 59 is dropped at 120, one from frame 60 is kept at 120 (age exactly 60) and dropped at
// 180.
constexpr std::uint64_t kSweepEvery = 60;

// Whether every alpha byte of the RGBA pixels is 255: the bytes of each pixel are and-ed as one
// word (a loop the compiler vectorises), and the alpha byte of the result tells.
bool AllOpaque(const std::vector<std::uint8_t>& pixels) {
  // Starts with all bits set, so an empty vector counts as opaque. Alphas of 255 and 254 and to
  // 254, which fails the test.
  std::uint32_t all = 0xFFFFFFFFU;
  for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
    std::uint32_t word = 0;
    std::memcpy(&word, pixels.data() + i, 4);
    all &= word;
  }
  std::uint8_t bytes[4];
  // Reading the result back through memory keeps alpha at index 3 on either byte order.
  std::memcpy(bytes, &all, 4);
  return bytes[3] == 255;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
  Entry& entry = entries_[texture.get()];
  // Another texture may live where a freed one did: the weak reference tells them apart.
  const bool sameSource = entry.source.lock() == texture;
  if (!sameSource || entry.version != texture->Version() || entry.texture == nullptr) {
    entry.source = texture;
    entry.version = texture->Version();
    // Upload must come before ReleasePixels, as it reads the pixels. When no texture could be
    // created, the entry keeps a null one and the next Get tries again.
    if (!Upload(*texture, entry)) return nullptr;
    texture->ReleasePixels();
  }
  entry.lastUsed = frame_;
  return entry.texture;
}

// Mirrors the test in Get but uses find, so asking never adds an entry.
bool TextureCache::HasCopy(const std::shared_ptr<Texture>& texture) const {
  const auto it = entries_.find(texture.get());
  return it != entries_.end() && it->second.texture != nullptr && it->second.version == texture->Version() &&
         it->second.source.lock() == texture;
}

bool TextureCache::Upload(const Texture& source, Entry& entry) {
  // An SDL texture cannot change size, so a resized source needs a new one; otherwise the existing
  // texture is refilled.
  if (entry.texture != nullptr && (entry.width != source.Width() || entry.height != source.Height())) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (entry.texture == nullptr) {
    entry.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source.Width(), source.Height());
    if (entry.texture == nullptr) {
      Log::Error(SdlError("SDL_CreateTexture " + source.name));
      return false;
    }
    entry.width = source.Width();
    entry.height = source.Height();
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  const std::vector<std::uint8_t>& pixels = source.Pixels();
  // The pitch is the bytes in one row, four per pixel: 400 for a width of 100.
  if (SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), source.Width() * 4) != 0) {
    Log::Error(SdlError("SDL_UpdateTexture " + source.name));
    return false;
  }
  entry.opaque = AllOpaque(pixels);
  return true;
}

void TextureCache::DropReloadable(const Texture& texture) {
  if (!texture.CanReleasePixels()) return;
  const auto it = entries_.find(&texture);
  if (it == entries_.end()) return;
  if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
}

bool TextureCache::Opaque(const Texture& texture) const {
  const auto it = entries_.find(&texture);
  // Without an entry the answer is false, so the caller falls back to blending.
  return it != entries_.end() && it->second.opaque;
}

void TextureCache::Sweep() {
  ++frame_;
  const bool dropUnused = frame_ % kSweepEvery == 0;
  std::erase_if(entries_, [&](const auto& item) {
    const Entry& entry = item.second;
    // A copy whose source is gone is dropped in whichever frame notices it; the age test applies
    // only in sweep frames.
    if (!entry.source.expired() && !(dropUnused && frame_ - entry.lastUsed > kKeepFrames)) return false;
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    return true;
  });
}

}  // namespace engine::sdl
