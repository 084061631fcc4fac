// The renderer's copies of engine textures. A texture is uploaded when first drawn and again when
// its version changes (engine::Texture::Apply, Resize); the copy is dropped once the texture is gone
// or has not been drawn for a few seconds of drawn frames. A texture that can read its pixels again
// (a picture from a file) gives them up once uploaded: the renderer's copy is then the only one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/texture.h"

namespace engine::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The up-to-date copy, or nullptr for an empty texture or a failed upload.
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  // Whether Get has the up-to-date copy without reading the texture's pixels.
  [[nodiscard]] bool HasCopy(const std::shared_ptr<Texture>& texture) const;
  // Drops the copy of a texture that can read its pixels again (one the renderer now draws from a
  // copy of its own, a scaled or rounded shape).
  void DropReloadable(const Texture& texture);
  // Whether every pixel of the texture's uploaded copy is opaque (copied without blending then).
  [[nodiscard]] bool Opaque(const Texture& texture) const;
  // Ends a drawn frame: drops the copies of textures that no longer exist or were not drawn lately.
  void Sweep();
  [[nodiscard]] size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::uint64_t lastUsed = 0;
  };
  bool Upload(const Texture& source, Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
