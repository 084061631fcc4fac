/*
 * Keeps pictures already scaled or rounded as textures of their exact pixel size, found by a key
 * of plain numbers. Picture builds the key and a drawing callback and hands both to Find, which
 * returns a stored texture, notes a first request and answers null, or makes the texture on a
 * repeated one. Callers must therefore be able to draw without it. EndFrame is to be called once
 * per drawn frame, as its counter decides both what counts as repeated and what has gone unused.
 */
#include "engine/sdl/frontend/shape_cache.h"

#include <bit>

#include "engine/log.h"
#include "engine/sdl/sdl_error.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 60;  // drawn frames: about a second of animation
// Checking only at each 60th frame means an unused shape goes 61 to 120 frames after its last use.
constexpr std::uint64_t kSweepEvery = 60;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Keys compare the exact bit pattern, with no tolerance; the result is widened to 64 bits so that
// KeyOf can shift it.
std::uint64_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Pair(int a, int b) {
  // Going through 32 unsigned bits stops a negative b from spreading its sign over a: 2 and -1
  // give 0x00000002FFFFFFFF.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32U) | static_cast<std::uint32_t>(b);
}

// The source texture's own settings, restored after it has been drawn into a shape.
class PlainCopy {
 public:
  explicit PlainCopy(SDL_Texture* texture) : texture_(texture) {
    SDL_GetTextureBlendMode(texture_, &blend_);
    SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(texture_, &a_);
    // Neutral settings let the source's pixels, alpha included, reach the shape unchanged; the
    // tint is applied when the shape is copied.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
  }
  ~PlainCopy() {
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_SetTextureColorMod(texture_, r_, g_, b_);
    SDL_SetTextureAlphaMod(texture_, a_);
  }
  PlainCopy(const PlainCopy&) = delete;
  PlainCopy& operator=(const PlainCopy&) = delete;

 private:
  SDL_Texture* texture_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

}  // namespace

ShapeCache::~ShapeCache() {
  for (auto& [key, entry] : shapes_) SDL_DestroyTexture(entry.texture);
}

ShapeCache::Key ShapeCache::KeyOf(const PictureKey& key) {
  return {reinterpret_cast<std::uintptr_t>(key.texture), key.version, Pair(key.source.x, key.source.y),
          Pair(key.source.w, key.source.h), (Bits(key.uv.x) << 32U) | Bits(key.uv.y),
          (Bits(key.uv.w) << 32U) | Bits(key.uv.h), Pair(key.width, key.height), Bits(key.radius)};
}

SDL_Texture* ShapeCache::Find(const Key& key, int width, int height, const std::function<bool()>& draw) {
  if (const auto it = shapes_.find(key); it != shapes_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  const auto asked = asked_.find(key);
  // A key asked for in frame 10 is made if asked for again in frame 10 or 11; in frame 12 it
  // counts as new. A picture whose size changes each frame thus never costs a texture per step.
  if (asked == asked_.end() || asked->second + 1 < frame_) {
    asked_[key] = frame_;
    return nullptr;
  }
  // Forgotten before the attempt, so after a failure the key must be asked for twice again before
  // another try.
  asked_.erase(asked);

  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) {
    Log::Error(SdlError("SDL_CreateTexture of a shape"));
    return nullptr;
  }
  SDL_SetRenderTarget(renderer_, target);
  // What is drawn replaces the transparent start: colour and coverage land in the texture as they are.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
  SDL_RenderClear(renderer_);
  const bool drawn = draw();
  // Goes back to the default target, so callers must be drawing there and not into a texture of
  // their own.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Nothing is stored when the source was missing, so a blank shape cannot be found later.
  if (!drawn) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  shapes_[key] = {target, frame_};
  return target;
}

SDL_Texture* ShapeCache::Picture(const PictureKey& key, const std::function<SDL_Texture*()>& source,
                                 const std::function<void()>& made) {
  if (key.width <= 0 || key.height <= 0) return nullptr;
  // Tells a shape made just now from one found in the cache; both come back as a texture.
  bool drawn = false;
  SDL_Texture* shape = Find(KeyOf(key), key.width, key.height, [&] {
    SDL_Texture* texture = source();
    if (texture == nullptr) return false;
    const PlainCopy plain(texture);
    if (key.radius > 0.0F) {
      geometry_.Clear();
      AppendRoundedRect(geometry_, {0, 0, static_cast<float>(key.width), static_cast<float>(key.height)}, key.radius,
                        kWhite, key.uv);
      Render(texture);
    } else {
      // A null destination stretches the source area over the whole target, which already has the
      // wanted size.
      SDL_RenderCopy(renderer_, texture, &key.source, nullptr);
    }
    drawn = true;
    return true;
  });
  // Waits until Find has returned: PlainCopy has then restored the source's settings, and the
  // callback is free to drop that texture.
  if (drawn) made();
  return shape;
}

void ShapeCache::Render(SDL_Texture* texture) {
  SDL_RenderGeometry(renderer_, texture, geometry_.vertices.data(), static_cast<int>(geometry_.vertices.size()),
                     geometry_.indices.data(), static_cast<int>(geometry_.indices.size()));
}

void ShapeCache::EndFrame() {
  ++frame_;
  // Runs after the counter moves on, so requests from the frame just ended survive one more frame
  // and can be repeated in it.
  std::erase_if(asked_, [this](const auto& item) { return item.second + 1 < frame_; });
  if (frame_ % kSweepEvery != 0) return;
  std::erase_if(shapes_, [this](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    // The map holds bare pointers, so the texture is destroyed here, just before its entry is
    // erased.
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

}  // namespace engine::sdl
