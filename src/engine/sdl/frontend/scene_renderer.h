// Draws the node tree of a runtime into an SDL renderer: the visible graphics in the order of
// engine::EventSystem::DrawOrder (canvases by sort order, then tree order: the order hit-testing
// uses, so what is drawn on top is what takes the tap), each clipped by the masks above it and faded
// by its canvas groups. Images are tinted and may have rounded corners and keep their sprite's
// aspect; labels are drawn line by line from cached textures in the real fonts; a focused input
// field shows a blinking caret.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/math.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/sdl/frontend/rounded_rect.h"
#include "engine/sdl/frontend/text_texture_cache.h"
#include "engine/sdl/frontend/texture_cache.h"

namespace engine {
class Runtime;
class Node;
class Image;
class Text;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);

  // Clears and draws one frame; scale is output pixels per interface unit. Does not present.
  void Draw(const Runtime& runtime, float scale);

  // Behind everything the scene does not cover.
  Color clearColor = Color::Black();

  [[nodiscard]] const TextureCache& Textures() const { return textures_; }
  [[nodiscard]] const TextTextureCache& TextLines() const { return textLines_; }

 private:
  // Sets the clip of the masks above the node; false when nothing of it can show on the screen.
  bool ApplyClip(const Node& node, Vec2 screenSize);
  void DrawImage(const Image& image, const Node& node, SDL_Color color);
  void RenderGeometry(SDL_Texture* texture);
  void DrawText(const Text& text, const Node& node, SDL_Color color);
  void DrawCaret(const Runtime& runtime, const Text& text, const Node& node, SDL_Color color);
  [[nodiscard]] SDL_FRect ToPixels(const Rect& rect) const;

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextureCache textures_;
  TextTextureCache textLines_;
  CornerDiscs corners_;
  Geometry geometry_;
  float scale_ = 1.0F;
  std::optional<SDL_Rect> clip_;
};

}  // namespace engine::sdl
