// One frame's drawing as plain values: what the renderer would put on the screen, in order, with
// its clip. Two equal lists draw the same pixels, so a frame whose list equals the last one drawn
// is not drawn (or presented) again.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine::sdl {

struct DrawItem {
  // Layer: a subtree drawn whole from its picture (SceneRenderer's layer pictures).
  enum class Kind : std::uint8_t { Fill, RoundedFill, Picture, RoundedPicture, TextLine, Caret, Layer };
  Kind kind = Kind::Fill;
  std::optional<SDL_Rect> clip;
  SDL_FRect dest{};   // pixels
  SDL_Color color{};  // tint and alpha
  float radius = 0.0F;  // pixels, rounded shapes
  // Pictures: the texture at its version, the sprite's rectangle (pixels) and texture coordinates;
  // layers: the version of the layer's picture, and the layer (its node's id).
  std::shared_ptr<Texture> texture;
  std::uint64_t version = 0;
  SDL_Rect source{};
  SDL_FRect uv{};
  int flip = SDL_FLIP_NONE;
  std::uint64_t layer = 0;
  // Text lines: the font and the line, drawn with its top-left corner at dest.
  TTF_Font* font = nullptr;
  std::string text;

  friend bool operator==(const DrawItem& a, const DrawItem& b);
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine::sdl
