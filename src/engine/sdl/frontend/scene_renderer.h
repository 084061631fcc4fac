// Draws the node tree of a runtime into an SDL renderer: the visible graphics in the order of
// engine::EventSystem::DrawOrder (canvases by sort order, then tree order: the order hit-testing
// uses, so what is drawn on top is what takes the tap), each clipped by the masks above it and faded
// by its canvas groups. Images are tinted and may have rounded corners and keep their sprite's
// aspect; labels are drawn line by line from cached textures in the real fonts; a focused input
// field shows a blinking caret, and the node with the keyboard focus a ring.
//
// A frame is first collected as a draw list; graphics outside the window or their masks are left
// out without walking the subtrees they lie in. The list is drawn only when it differs from the one
// drawn last; when nothing in the scene changed since (engine::SceneChanges) and no picture on the
// screen has new pixels, it is not even collected, so a still screen costs nothing however large
// the scene. Rounded and scaled pictures are drawn from textures of their pixel size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/math.h"
#include "engine/sdl/frontend/draw_list.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/sdl/frontend/rounded_rect.h"
#include "engine/sdl/frontend/shape_cache.h"
#include "engine/sdl/frontend/text_layout.h"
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

  // Collects the frame (scale: output pixels per interface unit) and, when it differs from the last
  // frame drawn or force is set, clears and draws it. Returns whether it drew. Does not present.
  bool Draw(const Runtime& runtime, float scale, bool force = false);

  // Behind everything the scene does not cover.
  Color clearColor = Color::Black();
  // Pictures whose pixels are not at hand are decoded elsewhere (engine::Texture::RequestPixels)
  // and shown as the placeholder's grey meanwhile, instead of decoded inside the frame. Off where
  // time is virtual, so a walk's frames show the same whatever the machine's speed.
  bool picturesElsewhere = false;

  [[nodiscard]] const TextureCache& Textures() const { return textures_; }
  [[nodiscard]] const ShapeCache& Shapes() const { return shapes_; }
  // The items of the last frame drawn.
  [[nodiscard]] const DrawList& LastDrawn() const { return drawn_; }

 private:
  void Collect(const Runtime& runtime);
  // The clip of the masks above the node (nothing without one); false when nothing of the node
  // can show on the screen.
  [[nodiscard]] bool VisibleClip(const Node& node, Vec2 screenSize, std::optional<SDL_Rect>& clip) const;
  DrawItem& NextItem(const std::optional<SDL_Rect>& clip, SDL_Color color);
  void CollectImage(const Image& image, const Node& node, SDL_Color color, const std::optional<SDL_Rect>& clip);
  void CollectText(const Text& text, const Node& node, SDL_Color color, const std::optional<SDL_Rect>& clip);
  // The ring around the node with the keyboard focus, over everything.
  void CollectFocusRing(const Runtime& runtime);
  void CollectCaret(const Runtime& runtime, const Text& text, const Node& node, SDL_Color color,
                    const std::optional<SDL_Rect>& clip);
  // Whether the scene and the pictures of the last frame drawn are as they were when it was collected.
  [[nodiscard]] bool Unchanged(const Runtime& runtime, float scale) const;
  [[nodiscard]] bool SameAsDrawn() const;

  void Render();
  void SetClip(const std::optional<SDL_Rect>& clip);
  void RenderFill(const DrawItem& item);
  void RenderRoundedFill(const DrawItem& item);
  void RenderPicture(const DrawItem& item);
  void RenderRoundedPicture(const DrawItem& item);
  void RenderTextLine(const DrawItem& item);
  void RenderCaret(const DrawItem& item);
  // Copies a texture tinted, with or without blending.
  void Copy(SDL_Texture* texture, SDL_Color color, bool blend, const SDL_Rect* source, const SDL_Rect& dest);
  void RenderGeometry(SDL_Texture* texture);
  [[nodiscard]] SDL_FRect ToPixels(const Rect& rect) const;

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextureCache textures_;
  TextTextureCache textLines_;
  CornerDiscs corners_;
  ShapeCache shapes_;
  TextLayoutCache layouts_;
  Geometry geometry_;
  float scale_ = 1.0F;
  std::optional<SDL_Rect> clip_;
  // The frame being collected (its first count_ items) and the last one drawn; their buffers swap.
  DrawList collected_;
  size_t count_ = 0;
  DrawList drawn_;
  std::optional<Color> drawnClear_;
  std::uint64_t collectedChanges_ = 0;
  bool collectedFocus_ = false;
  bool awaitingPictures_ = false;  // the frame collected showed a picture on its way in grey
};

}  // namespace engine::sdl
