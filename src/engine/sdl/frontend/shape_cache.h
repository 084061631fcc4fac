// Rounded and scaled pictures, drawn once into textures of their exact pixel size and copied from
// there in later frames: the software renderer spends far more on triangles and on scaling than on
// copying pixels. Pictures are drawn untinted, so one copy serves every tint (the renderer tints it
// when copying). A picture not drawn for a few seconds is dropped.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/sdl/frontend/rounded_rect.h"

namespace engine::sdl {

class ShapeCache {
 public:
  // A part of a texture drawn at a size in whole pixels, with rounded corners (radius 0: square).
  struct PictureKey {
    const void* texture = nullptr;
    std::uint64_t version = 0;
    SDL_Rect source{};
    SDL_FRect uv{};
    int width = 0;
    int height = 0;
    float radius = 0.0F;
  };

  explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The picture, drawn from source() when it is made (nullptr from it: no picture); made() runs
  // after, when the source is no longer needed. nullptr while the picture has not been asked for
  // in two frames running: one that changes every frame (in an animation) is cheaper drawn directly.
  SDL_Texture* Picture(const PictureKey& key, const std::function<SDL_Texture*()>& source,
                       const std::function<void()>& made);
  // Ends a drawn frame; shapes unused for a while are dropped.
  void EndFrame();
  [[nodiscard]] size_t Size() const { return shapes_.size(); }

 private:
  using Key = std::array<std::uint64_t, 8>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  static Key KeyOf(const PictureKey& key);
  // The shape under the key, made by draw() into a target of the size when it is due.
  SDL_Texture* Find(const Key& key, int width, int height, const std::function<bool()>& draw);
  void Render(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  Geometry geometry_;
  std::map<Key, Entry> shapes_;
  std::map<Key, std::uint64_t> asked_;  // shapes asked for once, by the frame they were asked in
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
