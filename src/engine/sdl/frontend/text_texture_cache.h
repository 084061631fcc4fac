// Rendered lines of text, kept as textures between frames. Lines are rendered white with their
// coverage in alpha, so one texture serves every colour and alpha (the renderer tints it). A line
// not drawn for a few seconds is dropped.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::sdl {

class TextTextureCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The line in the font; its texture is nullptr when nothing could be rendered.
  const Line& Get(TTF_Font* font, const std::string& text);
  // Ends a frame; lines unused for a while are dropped.
  void EndFrame();
  [[nodiscard]] size_t Size() const;

 private:
  Line Render(TTF_Font* font, const std::string& text) const;

  SDL_Renderer* renderer_;
  std::unordered_map<TTF_Font*, std::unordered_map<std::string, Line>> lines_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
