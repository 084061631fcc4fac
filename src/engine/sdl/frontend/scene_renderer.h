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
//
// A subtree drawn cached (engine::Node::DrawnCached: a layer of many pointers that a pan moves as
// one) is drawn into a picture of its own, larger than the window by a margin, on the frames in
// which only its node moves: the frame shows that picture where the node now stands, one copy
// instead of its many graphics and no walk of its subtree. The picture is drawn again when the
// subtree changes or the move uncovers what lies past its margin. At rest (the node did not move
// since the frame before) a layer is drawn directly, so what stays on the screen is what the
// graphics themselves draw; a picture only serves where its graphics cover more pixels than it.
// Shown from its picture, a layer looks as drawn directly but for rounding: one pixel of the move,
// a level of colour.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
class Graphic;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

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
  // How often layers were shown from their pictures, and how often a picture was drawn.
  [[nodiscard]] std::uint64_t LayersShownFromPictures() const { return layersShown_; }
  [[nodiscard]] std::uint64_t LayerPicturesDrawn() const { return layerPicturesDrawn_; }

 private:
  // A subtree drawn cached, with its picture.
  struct LayerPicture {
    std::uint64_t id = 0;  // the node's
    Node* node = nullptr;  // while the frame is collected
    bool placed = false;
    SDL_FPoint at{};     // the node's origin in pixels, in the last frame collected
    bool moved = false;  // in this frame
    // Unchanged since the node was kept (Node::KeepUnchanged), with what it was kept for.
    bool kept = false;
    std::uint64_t untold = 0;
    float scale = 0.0F;
    Vec2 worldScale;
    bool refused = false;  // not worth a picture, or not one picture, until the subtree changes
    // The picture: its items (in its own pixels) and the window's pixels it covers with the node at
    // origin, the pictures it shows at their versions, and its own version.
    bool drawable = false;
    bool due = false;  // to be drawn in this frame
    DrawList items;
    SDL_Rect area{};
    SDL_Rect content{};  // in the picture: what its items cover
    SDL_FPoint origin{};
    std::vector<std::pair<const Texture*, std::uint64_t>> pictures;
    SDL_Texture* texture = nullptr;
    bool premultiplied = false;  // shown by adding its weighed colours, where the renderer can
    std::uint64_t version = 0;
  };

  void Collect(const Runtime& runtime);
  void CollectGraphic(const Runtime& runtime, const Graphic& graphic, const Rect& area, bool masked);
  // Whether the walk may take the subtree as one step, its picture ready for this frame.
  [[nodiscard]] bool DrawWhole(const Runtime& runtime, Node& node);
  [[nodiscard]] LayerPicture& PictureOf(const Node& node);
  [[nodiscard]] bool StillAsKept(const LayerPicture& layer) const;
  // Collects the layer's items for the window and a margin around it; false when they cannot be
  // one picture or are not worth one.
  [[nodiscard]] bool CollectPicture(const Runtime& runtime, LayerPicture& layer, SDL_FPoint origin);
  void CollectLayerStep(const LayerPicture& layer);
  // After the frame's walk: layers that moved are kept, pictures of layers gone are let go.
  void KeepMovedLayers();
  void RenderLayerPicture(LayerPicture& layer);
  // Turns the picture's colours, weighed by their coverage as drawing into it leaves them, back
  // into plain ones, for a renderer that can only blend.
  void UnweighPicture(const LayerPicture& layer);
  void RenderLayer(const DrawItem& item);
  void RenderItem(const DrawItem& item);
  // The clip of the masks above the node (nothing without one); false when nothing of the node
  // can show on the screen.
  [[nodiscard]] bool VisibleClip(const Node& node, const Rect& area, std::optional<SDL_Rect>& clip) const;
  // The whole pixels of a visible part of the screen; nothing when none is left.
  [[nodiscard]] std::optional<SDL_Rect> PixelClip(const Rect& visible) const;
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
  // Where items go while they are collected: the frame's list, or a layer's picture.
  DrawList* into_ = &collected_;
  size_t* intoCount_ = &count_;
  std::vector<LayerPicture> layers_;
  bool collectedPictures_ = false;  // the frame collected shows a layer from its picture
  bool drawnFromPictures_ = false;  // and the last frame drawn
  int maxTextureSide_ = 0;          // 0: any
  std::vector<std::uint32_t> pictureBuffer_;
  std::uint64_t layersShown_ = 0;
  std::uint64_t layerPicturesDrawn_ = 0;
  DrawList drawn_;
  std::optional<Color> drawnClear_;
  std::uint64_t collectedChanges_ = 0;
  bool collectedFocus_ = false;
  bool awaitingPictures_ = false;  // the frame collected showed a picture on its way in grey
};

}  // namespace engine::sdl
