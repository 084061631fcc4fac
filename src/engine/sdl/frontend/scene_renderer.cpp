/*
 * Turns the scene into a flat list of draw items, compares it with the list drawn last and renders
 * it when they differ. Draw runs the frame: a cheap check for changes, then Collect, the
 * comparison, and Render, after which the two lists trade places. A subtree that keeps moving
 * without changing is drawn once into a texture and shown shifted, which DrawWhole decides while
 * the draw steps are gathered. Collecting and rendering share the scale, the clip set last and the
 * list that NextItem writes to, so their order matters.
 */
#include "engine/sdl/frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/accessibility_mirror.h"
#include "engine/event_system.h"
#include "engine/image/image_library.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/scene_changes.h"
#include "engine/widgets.h"

namespace engine::sdl {
namespace {

constexpr float kCaretWidth = 1.5F;        // interface units

SDL_Color ToSdl(Color color) {
  return {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), ChannelToByte(color.a)};
}

Color FromSdl(SDL_Color color) {
  return {static_cast<float>(color.r) / 255.0F, static_cast<float>(color.g) / 255.0F,
          static_cast<float>(color.b) / 255.0F, static_cast<float>(color.a) / 255.0F};
}

// The whole pixels a rectangle covers, edges rounded one by one, so rectangles that meet (map
// tiles, list rows) meet without a gap or an overlap.
SDL_Rect SnapToPixels(const SDL_FRect& rect) {
  // With x 10.4 and width 10.2 the edges round to 10 and 21, giving 11 pixels; a neighbour
  // starting at 20.6 begins at 21 too. Rounding the width by itself would give 10 and leave a gap.
  const int left = static_cast<int>(std::lround(rect.x));
  const int top = static_cast<int>(std::lround(rect.y));
  return {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left, static_cast<int>(std::lround(rect.y + rect.h)) - top};
}

SDL_FRect ToFloat(const SDL_Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w), static_cast<float>(rect.h)};
}

// The largest rectangle of the sprite's aspect inside the destination, centred.
SDL_FRect FitAspect(const SDL_FRect& dest, const Rect& spriteRect) {
  // An empty sprite or destination has no aspect to keep, and dividing by its height would fail,
  // so the destination is returned as it is.
  if (spriteRect.width <= 0 || spriteRect.height <= 0 || dest.w <= 0 || dest.h <= 0) return dest;
  const float aspect = spriteRect.width / spriteRect.height;
  SDL_FRect fitted = dest;
  // A destination of 200 by 100 with a square sprite is too wide: the width becomes 100 and x
  // moves right by 50. Otherwise the width stays and the height shrinks the same way.
  if (dest.w / dest.h > aspect) {
    fitted.w = dest.h * aspect;
    fitted.x = dest.x + (dest.w - fitted.w) / 2;
  } else {
    fitted.h = dest.w / aspect;
    fitted.y = dest.y + (dest.h - fitted.h) / 2;
  }
  return fitted;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      textures_(renderer),
      textLines_(renderer),
      corners_(renderer),
      shapes_(renderer) {
  // The smaller of the two limits bounds the pictures of layers in CollectPicture, which takes a
  // side of 0 as no known limit.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
  }
}

// The layer textures are raw handles owned here, and the SDL renderer must still exist when they
// are destroyed. Frontend declares this object after its renderer, so it goes first.
SceneRenderer::~SceneRenderer() {
  for (const LayerPicture& layer : layers_) {
    if (layer.texture != nullptr) SDL_DestroyTexture(layer.texture);
  }
}

SDL_FRect SceneRenderer::ToPixels(const Rect& rect) const {
  return {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
}

// There are two ways out without drawing: Unchanged skips even the collecting, and SameAsDrawn
// finds that the collected items came out equal. With force both are passed over. The result tells
// the caller whether there is a new frame to present.
bool SceneRenderer::Draw(const Runtime& runtime, float scale, bool force) {
  if (!force && Unchanged(runtime, scale)) return false;
  // Set after Unchanged, which compares the new scale with the old one, and before Collect, whose
  // pixel conversions use it.
  scale_ = scale;
  fonts_.SetRenderScale(scale);
  // The count is read before collecting, so a change counted while the items are gathered still
  // shows as a difference in the next frame.
  collectedChanges_ = SceneChanges::Count();
  collectedFocus_ = runtime.Events().Focused() != nullptr;
  awaitingPictures_ = false;
  collectedPictures_ = false;
  Collect(runtime);
  layouts_.EndFrame();
  if (!force && SameAsDrawn()) return false;
  Render();
  // Cuts off items left over from a longer earlier frame, so that the size of drawn_ is the exact
  // number drawn. The swap then hands the old list back to be refilled.
  collected_.resize(count_);
  std::swap(collected_, drawn_);
  drawnClear_ = clearColor;
  drawnFromPictures_ = collectedPictures_;
  return true;
}

bool SceneRenderer::Unchanged(const Runtime& runtime, float scale) const {
  // A focused field's caret blinks with the clock and a picture on its way arrives by itself, so a
  // frame with either is always collected; so is the one after a layer was shown from its picture,
  // which draws it directly if it stopped.
  if (!drawnClear_ || collectedChanges_ != SceneChanges::Count() || scale != scale_ || collectedFocus_ ||
      awaitingPictures_ || drawnFromPictures_ || runtime.Events().Focused() != nullptr || *drawnClear_ != clearColor) {
    return false;
  }
  // Versions are checked apart from the change count, so new pixels in a drawn picture bring a
  // redraw even when the scene counted no change.
  return std::all_of(drawn_.begin(), drawn_.end(),
                     [](const DrawItem& item) { return !item.texture || item.texture->Version() == item.version; });
}

bool SceneRenderer::SameAsDrawn() const {
  // The count has to be compared first: collected_ may hold stale items past count_, and equal
  // counts are what make its leading items a valid range to compare. Before the first drawing
  // drawnClear_ is empty and the answer is false.
  return drawnClear_ && *drawnClear_ == clearColor && count_ == drawn_.size() &&
         std::equal(drawn_.begin(), drawn_.end(), collected_.begin());
}

// --- Collecting ----------------------------------------------------------------------------------

void SceneRenderer::Collect(const Runtime& runtime) {
  // The list itself is not cleared; its items past the count are stale until NextItem takes them
  // again.
  count_ = 0;
  const Rect screen{0, 0, runtime.ScreenSize().x, runtime.ScreenSize().y};
  // DrawWhole is asked about nodes on the way and may build a layer's item list right there. A
  // node it accepts comes back as one step in place of its graphics.
  const auto steps = runtime.Events().DrawSteps(screen, [&](Node& node) { return DrawWhole(runtime, node); });
  for (const EventSystem::DrawStep& step : steps) {
    if (step.whole != nullptr) {
      CollectLayerStep(PictureOf(*step.whole));
    } else {
      CollectGraphic(runtime, *step.graphic, screen, true);
    }
  }
  // This has to follow the loop, because it clears the node pointers that CollectLayerStep reads.
  // The focus ring comes last and so lies over everything else.
  KeepMovedLayers();
  CollectFocusRing(runtime);
}

// Shared by the window and the pictures of layers. With masked set, the graphic is cut to its
// masks within the area; without it, the graphic is merely skipped when outside the area and its
// items carry no clip. A graphic that is neither an image nor a text adds nothing.
void SceneRenderer::CollectGraphic(const Runtime& runtime, const Graphic& graphic, const Rect& area, bool masked) {
  const InputField* focused = runtime.Events().Focused();
  const Node& node = graphic.GetNode();
  const float groupAlpha = EffectiveGroupState(node).alpha;
  const float alpha = graphic.GetColor().a * groupAlpha;
  // The focused field's text is let through even when fully transparent, since its caret must
  // still show.
  const bool caret = focused != nullptr && focused->textComponent == &graphic;
  if (alpha <= 0.0F && !caret) return;
  std::optional<SDL_Rect> clip;
  if (masked) {
    if (!VisibleClip(node, area, clip)) return;
  } else if (const Rect seen = node.WorldRect().Intersect(area); seen.width <= 0 || seen.height <= 0) {
    return;
  }
  const SDL_Color color = ToSdl(graphic.GetColor().WithAlpha(alpha));
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    CollectImage(*image, node, color, clip);
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    CollectText(*text, node, color, clip);
    // The caret takes the group's alpha in place of the text's own: a text of alpha 0 in a group
    // at 0.5 draws no glyphs but a caret at 0.5.
    if (caret) CollectCaret(runtime, *text, node, ToSdl(text->GetColor().WithAlpha(groupAlpha)), clip);
  }
}

void SceneRenderer::CollectFocusRing(const Runtime& runtime) {
  const Node* node = runtime.Accessibility().RingNode();
  if (node == nullptr) return;
  const Vec2 screen = runtime.ScreenSize();
  const Rect r = node->WorldRect().Intersect({0, 0, screen.x, screen.y});
  if (r.width <= 0 || r.height <= 0) return;
  // Two tones, so the ring shows on the map, on the sea blue and on white: a dark band outside an
  // amber one, just inside the node's edge where the screen's edge would cut it.
  constexpr float kBand = 5.0F;
  // The top and bottom bands span the full width and the side bands fit between them, so corners
  // are not covered twice. For a node of 100 by 40 the dark sides are 30 tall, and the amber ring
  // inside measures 90 by 30.
  const auto band = [&](Rect box, SDL_Color color) {
    const Rect sides[] = {{box.x, box.y, box.width, kBand},
                          {box.x, box.y + box.height - kBand, box.width, kBand},
                          {box.x, box.y + kBand, kBand, box.height - 2 * kBand},
                          {box.x + box.width - kBand, box.y + kBand, kBand, box.height - 2 * kBand}};
    for (const Rect& side : sides) NextItem(std::nullopt, color).dest = ToPixels(side);
  };
  band(r, SDL_Color{11, 61, 92, 255});
  band({r.x + kBand, r.y + kBand, r.width - 2 * kBand, r.height - 2 * kBand}, SDL_Color{242, 176, 53, 255});
}

// Returns false when nothing of the node would show. On true, an empty clip means that no mask
// applies. The clip is the masked area and not the node's own bounds, so neighbours under one mask
// share it and SetClip can skip the call to SDL.
bool SceneRenderer::VisibleClip(const Node& node, const Rect& area, std::optional<SDL_Rect>& clip) const {
  const std::optional<Rect> mask = MaskClip(node);
  // Nothing outside the screen or the masks is drawn: scrolled-away rows cost nothing.
  const Rect visible = mask ? area.Intersect(*mask) : area;
  const Rect bounds = node.WorldRect().Intersect(visible);
  if (bounds.width <= 0 || bounds.height <= 0) return false;
  if (!mask) return true;
  clip = PixelClip(visible);
  // A mask can be so thin that its edges round to the same pixel, and then there is nothing to
  // draw.
  return clip.has_value();
}

// Edges round as in SnapToPixels, so a clip ends on the same pixel as a fill with the same edge.
// From 10.2 to 10.4 both round to 10, which gives no clip rectangle at all.
std::optional<SDL_Rect> SceneRenderer::PixelClip(const Rect& visible) const {
  const SDL_FRect px = ToPixels(visible);
  const int left = static_cast<int>(std::lround(px.x));
  const int top = static_cast<int>(std::lround(px.y));
  const int right = static_cast<int>(std::lround(px.x + px.w));
  const int bottom = static_cast<int>(std::lround(px.y + px.h));
  if (right <= left || bottom <= top) return std::nullopt;
  return SDL_Rect{left, top, right - left, bottom - top};
}

DrawItem& SceneRenderer::NextItem(const std::optional<SDL_Rect>& clip, SDL_Color color) {
  // Items are reused from frame to frame, so a still frame allocates nothing.
  DrawList& list = *into_;
  // The target is collected_ except while CollectPicture points it at a layer's own items.
  size_t& count = *intoCount_;
  if (count == list.size()) list.emplace_back();
  // A reused item still holds its last values, so the fields are reset below: one left over would
  // make SameAsDrawn see a difference that is not there. A new field in the item needs its reset
  // here too. Use the returned reference before the next call, which may grow the list.
  DrawItem& item = list[count++];
  item.kind = DrawItem::Kind::Fill;
  item.clip = clip;
  item.dest = {};
  item.color = color;
  item.radius = 0.0F;
  item.texture.reset();
  item.version = 0;
  item.source = {};
  item.uv = {0, 0, 1, 1};
  item.flip = SDL_FLIP_NONE;
  item.layer = 0;
  item.font = nullptr;
  item.text.clear();
  return item;
}

void SceneRenderer::CollectImage(const Image& image, const Node& node, SDL_Color color,
                                 const std::optional<SDL_Rect>& clip) {
  SDL_FRect dest = ToPixels(node.WorldRect());
  if (dest.w <= 0 || dest.h <= 0) return;
  const auto& sprite = image.GetSprite();
  // No sprite at all is fine and draws a plain fill, but a sprite without a sized texture is
  // skipped; the divisions by the texture's size below rely on that.
  if (sprite && (!sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0)) return;
  // A picture on its way shows as the placeholder's grey in its place; the frame after it has been
  // decoded differs and so is drawn.
  const bool coming = picturesElsewhere && sprite && !sprite->texture->PixelsAtHand() &&
                      !textures_.HasCopy(sprite->texture) && sprite->texture->RequestPixels();
  // Multiplying by the placeholder's grey keeps the image's own tint and alpha in effect.
  if (coming) color = ToSdl(ImageLibrary::kPlaceholderColor * FromSdl(color));
  // RequestPixels stands last in the condition above, so it is called just for a picture with
  // neither pixels nor a copy at hand. This flag then makes Unchanged collect again next frame,
  // and makes CollectPicture refuse a layer that is still waiting.
  awaitingPictures_ = awaitingPictures_ || coming;
  const bool picture = sprite && !coming;
  DrawItem& item = NextItem(clip, color);
  const Vec2 scale = node.WorldScale();
  // Tests the sprite, not whether its pixels have come, so the placeholder takes the same place as
  // the picture that follows it.
  if (sprite && image.preserveAspect) dest = FitAspect(dest, sprite->rect);
  if (picture) {
    const auto tw = static_cast<float>(sprite->texture->Width());
    const auto th = static_cast<float>(sprite->texture->Height());
    item.texture = sprite->texture;
    item.version = sprite->texture->Version();
    // The sprite's part as shares of the texture: a sprite 64 wide at x 64 in a texture 128 wide
    // gives u 0.5 and width 0.5. The source below holds the same part in pixels, for plain copies.
    item.uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    item.source = {static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y),
                   static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height)};
    // A negative scale mirrors the picture (an arrow turned by its clip).
    item.flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (scale.y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
  item.dest = dest;
  // Interface units become pixels and follow the node's horizontal scale: a radius of 8 at 2
  // pixels a unit on a node scaled 1.5 gives 24.
  item.radius = image.cornerRadius * scale_ * scale.x;
  if (item.radius > 0.0F) {
    item.kind = picture ? DrawItem::Kind::RoundedPicture : DrawItem::Kind::RoundedFill;
  } else {
    item.radius = 0.0F;
    item.kind = picture ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
  }
}

void SceneRenderer::CollectText(const Text& text, const Node& node, SDL_Color color,
                                const std::optional<SDL_Rect>& clip) {
  if (text.GetText().empty() || color.a == 0) return;
  const TextLayout& layout = layouts_.Get(fonts_, text, node.Size(), scale_);
  // The font is opened at a size that includes the node's vertical scale, so glyphs of a scaled
  // label are rendered at their shown size and not stretched afterwards.
  TTF_Font* font =
      fonts_.Open(fonts_.Resolve(text.Font(), text.Style()), fonts_.PixelSize(text.FontSize(), node.WorldScale().y));
  if (font == nullptr) return;
  for (const TextLine& line : layout.lines) {
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const Vec2 topLeft = node.LocalToWorld(line.position) * scale_;
    DrawItem& item = NextItem(clip, color);
    item.kind = DrawItem::Kind::TextLine;
    item.font = font;
    item.text = line.text;
    // Width and height stay 0, because the size of a line is known from its texture.
    // RenderTextLine reads it there, and CollectPicture has to measure text lines separately for
    // the same reason.
    item.dest = {std::round(topLeft.x), std::round(topLeft.y), 0, 0};
  }
}

void SceneRenderer::CollectCaret(const Runtime& runtime, const Text& text, const Node& node, SDL_Color color,
                                 const std::optional<SDL_Rect>& clip) {
  // The caret shows in the first half of its period and is left out in the second, so the item
  // list itself changes as it blinks and SameAsDrawn notices.
  if (std::fmod(runtime.Time(), InputField::kCaretBlinkPeriod) >= InputField::kCaretBlinkPeriod / 2) return;
  const Vec2 size = node.Size();
  const TextLayout& layout = layouts_.Get(fonts_, text, size, scale_);
  const Vec2 local = CaretPosition(layout, text, size);
  const Vec2 top = node.LocalToWorld(local);
  const Vec2 bottom = node.LocalToWorld(local + Vec2{0, layout.lineHeight});
  DrawItem& item = NextItem(clip, color);
  item.kind = DrawItem::Kind::Caret;
  // The height comes from two points taken through the node, so it follows the node's scale. The
  // width does not, and is at least one pixel: 1.5 units at 0.5 pixels a unit would be 0.75 and
  // becomes 1.
  item.dest = {top.x * scale_, top.y * scale_, std::max(1.0F, kCaretWidth * scale_), (bottom.y - top.y) * scale_};
}

// --- Drawing -------------------------------------------------------------------------------------

void SceneRenderer::RenderItem(const DrawItem& item) {
  // Serves the window and the pictures of layers alike, so an item must be drawn to whichever
  // target is set. The clip is left to the caller.
  switch (item.kind) {
    case DrawItem::Kind::Fill: RenderFill(item); break;
    case DrawItem::Kind::RoundedFill: RenderRoundedFill(item); break;
    case DrawItem::Kind::Picture: RenderPicture(item); break;
    case DrawItem::Kind::RoundedPicture: RenderRoundedPicture(item); break;
    case DrawItem::Kind::TextLine: RenderTextLine(item); break;
    case DrawItem::Kind::Caret: RenderCaret(item); break;
    case DrawItem::Kind::Layer: RenderLayer(item); break;
  }
}

void SceneRenderer::Render() {
  // Pictures of layers first, before the window is cleared.
  for (LayerPicture& layer : layers_) {
    if (layer.due) RenderLayerPicture(layer);
  }
  // SDL's clip and the remembered one are reset together; SetClip trusts clip_ and would otherwise
  // skip a call that is needed.
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color clear = ToSdl(clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (size_t i = 0; i < count_; ++i) {
    const DrawItem& item = collected_[i];
    SetClip(item.clip);
    RenderItem(item);
  }
  // clip_ is not reset here. Render and RenderLayerPicture do that before drawing, and new code
  // that draws items would have to do the same.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The caches end their frame after the last item, since the items draw with textures borrowed
  // from them.
  textLines_.EndFrame();
  shapes_.EndFrame();
  textures_.Sweep();
}

void SceneRenderer::SetClip(const std::optional<SDL_Rect>& clip) {
  const bool same = clip.has_value() == clip_.has_value() &&
                    (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
  if (same) return;
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
  clip_ = clip;
}

void SceneRenderer::Copy(SDL_Texture* texture, SDL_Color color, bool blend, const SDL_Rect* source,
                         const SDL_Rect& dest) {
  // Textures are shared between items and keep the modes of their last use, so blend, tint and
  // alpha are set again for each copy.
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopy(renderer_, texture, source, &dest);
}

void SceneRenderer::RenderFill(const DrawItem& item) {
  // Opaque plain fills skip blending, which the software renderer does pixel by pixel.
  SDL_SetRenderDrawBlendMode(renderer_, item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
  const SDL_Rect pixels = SnapToPixels(item.dest);
  SDL_RenderFillRect(renderer_, &pixels);
}

void SceneRenderer::RenderRoundedFill(const DrawItem& item) {
  FillRoundedRect(renderer_, corners_, item.dest, item.radius, item.color);
}

void SceneRenderer::RenderPicture(const DrawItem& item) {
  const auto dropSource = [&] { textures_.DropReloadable(*item.texture); };
  const SDL_Rect pixels = SnapToPixels(item.dest);
  const bool scaled = pixels.w != item.source.w || pixels.h != item.source.h;
  // A scaled copy made once stands for the texture, whose own copy can then go unused.
  if (scaled && item.flip == SDL_FLIP_NONE) {
    // The version is part of the key, so changed pixels get a new copy, and radius 0 tells it from
    // a rounded shape. The flip is not in the key, which is why mirrored pictures do not come this
    // way.
    const ShapeCache::PictureKey key{item.texture.get(), item.version, item.source, item.uv, pixels.w, pixels.h, 0.0F};
    // The source texture is fetched through the callback, so a copy already made need not bring it
    // back. On a null result the code goes on to draw from the texture directly.
    if (SDL_Texture* copy = shapes_.Picture(key, [&] { return textures_.Get(item.texture); }, dropSource)) {
      Copy(copy, item.color, item.color.a != 255 || !textures_.Opaque(*item.texture), nullptr, pixels);
      return;
    }
  }
  SDL_Texture* texture = textures_.Get(item.texture);
  if (texture == nullptr) return;
  // Blending is skipped when neither the tint nor the picture has any transparency, as a plain
  // copy gives the same pixels.
  const bool blend = item.color.a != 255 || !textures_.Opaque(*item.texture);
  if (item.flip == SDL_FLIP_NONE) {
    Copy(texture, item.color, blend, &item.source, pixels);
    return;
  }
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
  SDL_SetTextureAlphaMod(texture, item.color.a);
  SDL_RenderCopyEx(renderer_, texture, &item.source, &pixels, 0.0, nullptr, static_cast<SDL_RendererFlip>(item.flip));
}

void SceneRenderer::RenderRoundedPicture(const DrawItem& item) {
  const auto dropSource = [&] { textures_.DropReloadable(*item.texture); };
  // Whole pixels, so the picture drawn directly and the one drawn from its shape look the same.
  const SDL_Rect pixels = SnapToPixels(item.dest);
  const ShapeCache::PictureKey key{item.texture.get(), item.version, item.source, item.uv, pixels.w, pixels.h, item.radius};
  if (SDL_Texture* shape = shapes_.Picture(key, [&] { return textures_.Get(item.texture); }, dropSource)) {
    Copy(shape, item.color, true, nullptr, pixels);
    return;
  }
  SDL_Texture* texture = textures_.Get(item.texture);
  if (texture == nullptr) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The tint travels in the vertex colours, so the texture's own modulation is set back to
  // neutral; otherwise a tint left from an earlier use would be multiplied in as well.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  geometry_.Clear();
  AppendRoundedRect(geometry_, ToFloat(pixels), item.radius, item.color, item.uv);
  RenderGeometry(texture);
}

void SceneRenderer::RenderTextLine(const DrawItem& item) {
  // The cache is asked by font and text alone, so labels in different colours can share one
  // texture, coloured here at each use.
  const TextTextureCache::Line& drawn = textLines_.Get(item.font, item.text);
  if (drawn.texture == nullptr) return;
  const SDL_Rect dest{static_cast<int>(item.dest.x), static_cast<int>(item.dest.y), drawn.width, drawn.height};
  SDL_SetTextureColorMod(drawn.texture, item.color.r, item.color.g, item.color.b);
  SDL_SetTextureAlphaMod(drawn.texture, item.color.a);
  SDL_RenderCopy(renderer_, drawn.texture, nullptr, &dest);
}

void SceneRenderer::RenderCaret(const DrawItem& item) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
  SDL_RenderFillRectF(renderer_, &item.dest);
}

void SceneRenderer::RenderGeometry(SDL_Texture* texture) {
  if (geometry_.indices.empty()) return;
  SDL_RenderGeometry(renderer_, texture, geometry_.vertices.data(), static_cast<int>(geometry_.vertices.size()),
                     geometry_.indices.data(), static_cast<int>(geometry_.indices.size()));
}

}  // namespace engine::sdl

// --- Layers drawn from their pictures ----------------------------------------------------------

namespace engine::sdl {
namespace {

// The share of the window's width and height a layer's picture reaches past each edge: a pan of
// that much is shown from it before it is drawn again.
constexpr int kPictureMarginShare = 4;

int Area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? r.w * r.h : 0; }

SDL_Rect Meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  return SDL_IntersectRect(&a, &b, &r) == SDL_TRUE ? r : SDL_Rect{};
}

// An empty rectangle adds nothing. CollectPicture passes one for its text lines, and it must not
// stretch the union to the origin.
SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
  if (Area(a) == 0) return b;
  if (Area(b) == 0) return a;
  SDL_Rect r{};
  SDL_UnionRect(&a, &b, &r);
  return r;
}

// How far a picture drawn with its layer's origin at `from` is shown from where it was drawn, with
// the origin at `to`: the whole pixels each origin rounds to, as a graphic's edges round.
std::pair<int, int> Shift(SDL_FPoint to, SDL_FPoint from) {
  // Moving from 10.4 to 10.6 shifts by 1 pixel, and from 10.6 to 11.4 by 0. Rounding the
  // difference instead would give 0 and 1, out of step with graphics drawn directly.
  return {static_cast<int>(std::lround(to.x) - std::lround(from.x)),
          static_cast<int>(std::lround(to.y) - std::lround(from.y))};
}

}  // namespace

// Found by id, since the node pointer is cleared at the end of each collecting. A node met for the
// first time gets a fresh entry, which KeepMovedLayers drops once a frame passes without asking
// for it.
SceneRenderer::LayerPicture& SceneRenderer::PictureOf(const Node& node) {
  for (LayerPicture& layer : layers_) {
    if (layer.id == node.Id()) return layer;
  }
  layers_.emplace_back().id = node.Id();
  return layers_.back();
}

bool SceneRenderer::StillAsKept(const LayerPicture& layer) const {
  // The position is left out on purpose, as moving is what the picture is for. A change of render
  // or world scale does count, because the picture holds pixels made for one scale.
  return layer.node->SubtreeUnchanged() && layer.untold == SceneChanges::UntoldCount() && layer.scale == scale_ &&
         layer.worldScale == layer.node->WorldScale() &&
         std::all_of(layer.pictures.begin(), layer.pictures.end(),
                     [](const auto& picture) { return picture.first->Version() == picture.second; });
}

// Decides whether a layer is shown from its picture. In a steady pan the first frame records where
// it stands, the second sees it move and draws it directly while KeepMovedLayers begins to watch
// it, and the third, if nothing but the position changed, makes the picture and shows it. Later
// frames shift that picture for as long as it covers the window.
bool SceneRenderer::DrawWhole(const Runtime& runtime, Node& node) {
  LayerPicture& layer = PictureOf(node);
  layer.node = &node;
  const Vec2 origin = node.LocalToWorld({0, 0}) * scale_;
  const SDL_FPoint at{origin.x, origin.y};
  layer.moved = layer.placed && (at.x != layer.at.x || at.y != layer.at.y);
  layer.at = at;
  layer.placed = true;
  // A changed layer loses its picture and also its refusal, so it may be tried again once it has
  // been watched anew.
  if (layer.kept && !StillAsKept(layer)) {
    layer.kept = false;
    layer.refused = false;
    layer.drawable = false;
  }
  // At rest a layer is drawn directly; its picture serves the frames in which it moves.
  if (!layer.moved || !layer.kept || layer.refused) return false;
  // A fade over it or a caret in it is drawn as the graphics draw it.
  if (EffectiveGroupState(node).alpha != 1.0F) return false;
  const InputField* focused = runtime.Events().Focused();
  if (focused != nullptr && (&focused->GetNode() == &node || focused->GetNode().IsDescendantOf(node))) return false;
  const Vec2 window = runtime.ScreenSize() * scale_;
  const auto [dx, dy] = Shift(at, layer.origin);
  // The shifted picture must still reach all four window edges. For a window 400 wide it spans
  // -100 to 500: a shift of -100 leaves its right edge at 400, which covers, while -101 leaves 399
  // and the picture is collected again around the new position.
  const bool covers = layer.area.x + dx <= 0 && layer.area.y + dy <= 0 &&
                      layer.area.x + dx + layer.area.w >= static_cast<int>(std::lround(window.x)) &&
                      layer.area.y + dy + layer.area.h >= static_cast<int>(std::lround(window.y));
  if (layer.drawable && covers) return true;
  if (CollectPicture(runtime, layer, at)) return true;
  // Remembered until the content changes, so a layer that is not worth a picture does not pay for
  // the attempt in each frame of its movement.
  layer.refused = true;
  return false;
}

bool SceneRenderer::CollectPicture(const Runtime& runtime, LayerPicture& layer, SDL_FPoint origin) {
  // Cleared first, so that a return with false below leaves no picture marked as usable.
  layer.drawable = false;
  const Vec2 windowSize = runtime.ScreenSize() * scale_;
  const SDL_Rect window{0, 0, static_cast<int>(std::lround(windowSize.x)), static_cast<int>(std::lround(windowSize.y))};
  int marginX = window.w / kPictureMarginShare;
  int marginY = window.h / kPictureMarginShare;
  if (maxTextureSide_ > 0) {
    // The margins shrink to fit the largest texture: with a limit of 1024 and a window 900 wide,
    // 225 becomes 62. They turn negative when the window itself is well past the limit, and then
    // there is no picture.
    marginX = std::min(marginX, (maxTextureSide_ - window.w) / 2);
    marginY = std::min(marginY, (maxTextureSide_ - window.h) / 2);
  }
  if (marginX < 0 || marginY < 0) return false;
  // In window pixels, with the window's corner at 0, so the left and top are negative by the
  // margin.
  const SDL_Rect area{-marginX, -marginY, window.w + 2 * marginX, window.h + 2 * marginY};
  const Rect units{static_cast<float>(area.x) / scale_, static_cast<float>(area.y) / scale_,
                   static_cast<float>(area.w) / scale_, static_cast<float>(area.h) / scale_};
  Node& node = *layer.node;
  const auto graphics = runtime.Events().DrawOrderOf(node, units);
  if (!graphics) return false;

  // The items as the window would show them around the layer where it stands, unclipped: the
  // layer's picture holds no mask of its own (one above it clips the picture where it is shown).
  const std::optional<Rect> outer = MaskClip(node);
  size_t count = 0;
  // From here NextItem fills the layer's list. Both pointers must be back on the window's list
  // before any return, or the rest of the frame would land in the layer.
  into_ = &layer.items;
  intoCount_ = &count;
  // Set aside so that the flag tells about this layer alone. If the layer ends up drawn directly,
  // collecting its graphics sets the flag again.
  const bool awaiting = awaitingPictures_;
  awaitingPictures_ = false;
  bool one = true;
  for (const Graphic* graphic : *graphics) {
    // Items are collected without clips, so a graphic under a further mask inside the layer would
    // show uncut; such a layer gets no picture.
    one = MaskClip(graphic->GetNode()) == outer;
    if (!one) break;
    CollectGraphic(runtime, *graphic, units, false);
  }
  into_ = &collected_;
  intoCount_ = &count_;
  const bool coming = awaitingPictures_;
  awaitingPictures_ = awaiting;
  layer.items.resize(count);
  if (!one || coming) return false;

  // Worth it when its graphics cover more of the window than the picture that shows them.
  std::int64_t covered = 0;
  // In a window of 400 by 800, a full background and a list of 400 by 400 on it cover 480000
  // pixels against 320000 for the picture, so it pays. A lone background covers just as much as
  // its picture and is drawn directly. The sum is 64-bit because overlapping items are counted
  // repeatedly.
  SDL_Rect content{};
  for (const DrawItem& item : layer.items) {
    const SDL_Rect pixels = item.kind == DrawItem::Kind::TextLine ? SDL_Rect{} : Meet(SnapToPixels(item.dest), area);
    covered += Area(Meet(pixels, window));
    content = Join(content, pixels);
  }
  // Text lines lie inside what they are written on; where one does not, the picture holds it.
  for (const DrawItem& item : layer.items) {
    if (item.kind != DrawItem::Kind::TextLine) continue;
    const TextTextureCache::Line& line = textLines_.Get(item.font, item.text);
    content = Join(content,
                   Meet({static_cast<int>(item.dest.x), static_cast<int>(item.dest.y), line.width, line.height}, area));
  }
  if (covered <= static_cast<std::int64_t>(Area(Meet(content, window)))) return false;

  layer.pictures.clear();
  for (DrawItem& item : layer.items) {
    // Moves items from window to texture coordinates: with the area starting at -100, what stood
    // at 0 in the window goes to 100.
    item.dest.x -= static_cast<float>(area.x);
    item.dest.y -= static_cast<float>(area.y);
    const auto seen = [&](const auto& picture) { return picture.first == item.texture.get(); };
    if (item.texture && std::none_of(layer.pictures.begin(), layer.pictures.end(), seen)) {
      layer.pictures.emplace_back(item.texture.get(), item.version);
    }
  }
  int width = 0;
  int height = 0;
  if (layer.texture != nullptr) SDL_QueryTexture(layer.texture, nullptr, nullptr, &width, &height);
  // A texture of the right size is kept and drawn over, so a long pan does not allocate a new one
  // whenever the picture is renewed.
  if (layer.texture == nullptr || width != area.w || height != area.h) {
    if (layer.texture != nullptr) SDL_DestroyTexture(layer.texture);
    layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (layer.texture == nullptr) return false;
    // Drawing into the picture leaves its colours weighed by their coverage: they are added so where
    // the renderer can, and made plain again for blending where it cannot (the software renderer).
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The return value shows whether the renderer accepts this blend mode. RenderLayerPicture
    // reads the flag to know whether the colours must be converted back.
    layer.premultiplied = SDL_SetTextureBlendMode(layer.texture, premultiplied) == 0;
    if (!layer.premultiplied) SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
  }
  layer.area = area;
  layer.content = {content.x - area.x, content.y - area.y, content.w, content.h};
  layer.origin = origin;
  layer.drawable = true;
  // Nothing is drawn yet; Render does it before the window. The new version makes the layer's item
  // differ from the one drawn last even at an unchanged position, so the frame is not skipped.
  layer.due = true;
  ++layer.version;
  return true;
}

void SceneRenderer::CollectLayerStep(const LayerPicture& layer) {
  if (Area(layer.content) == 0) return;
  // The picture holds its content uncut, so the masks around the layer are applied here, where it
  // is shown.
  const std::optional<Rect> mask = MaskClip(*layer.node);
  std::optional<SDL_Rect> clip;
  if (mask) {
    clip = PixelClip(*mask);
    if (!clip) return;
  }
  const auto [dx, dy] = Shift(layer.at, layer.origin);
  DrawItem& item = NextItem(clip, SDL_Color{255, 255, 255, 255});
  item.kind = DrawItem::Kind::Layer;
  item.layer = layer.id;
  item.version = layer.version;
  // Copying just the part with content spares blending the empty margins. With the area at -100,
  // content at 100 in the texture and a shift of -30, it lands at -30 in the window.
  item.source = layer.content;
  item.dest = ToFloat(
      {layer.area.x + layer.content.x + dx, layer.area.y + layer.content.y + dy, layer.content.w, layer.content.h});
  // Makes Unchanged collect the next frame even if nothing moves, so a layer that has come to rest
  // is drawn directly again.
  collectedPictures_ = true;
}

void SceneRenderer::KeepMovedLayers() {
  for (LayerPicture& layer : layers_) {
    // A layer that moves is watched from now on: if it only moves in the next frame, that frame
    // shows it from its picture.
    if (layer.node != nullptr && layer.moved && !layer.kept) {
      // Sets the point that SubtreeUnchanged is asked about later. The values stored with it are
      // the rest of what StillAsKept compares.
      layer.node->KeepUnchanged();
      layer.kept = true;
      layer.untold = SceneChanges::UntoldCount();
      layer.scale = scale_;
      layer.worldScale = layer.node->WorldScale();
    }
  }
  std::erase_if(layers_, [](const LayerPicture& layer) {
    // A null node means that DrawWhole was not asked about the layer in this frame, so its entry
    // and texture go.
    if (layer.node != nullptr) return false;
    if (layer.texture != nullptr) SDL_DestroyTexture(layer.texture);
    return true;
  });
  // The pointer is good for this frame alone, as the node may be gone by the next. Rendering needs
  // just the id, items and texture.
  for (LayerPicture& layer : layers_) layer.node = nullptr;
}

void SceneRenderer::RenderLayerPicture(LayerPicture& layer) {
  layer.due = false;
  ++layerPicturesDrawn_;
  SDL_SetRenderTarget(renderer_, layer.texture);
  // The clip is lifted because the items of a layer carry none, and the texture is cleared to full
  // transparency so that uncovered parts let the window show through.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawItem& item : layer.items) {
    // A shape made on the way draws into a target of its own and comes back to the window.
    if (SDL_GetRenderTarget(renderer_) != layer.texture) SDL_SetRenderTarget(renderer_, layer.texture);
    RenderItem(item);
  }
  // The last item may have changed the target too, and UnweighPicture reads its pixels from
  // whatever target is set.
  if (SDL_GetRenderTarget(renderer_) != layer.texture) SDL_SetRenderTarget(renderer_, layer.texture);
  if (!layer.premultiplied) UnweighPicture(layer);
  SDL_SetRenderTarget(renderer_, nullptr);
}

void SceneRenderer::UnweighPicture(const LayerPicture& layer) {
  const int width = layer.area.w;
  pictureBuffer_.resize(static_cast<size_t>(width) * static_cast<size_t>(layer.area.h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pictureBuffer_.data(), width * 4) != 0) return;
  for (std::uint32_t& pixel : pictureBuffer_) {
    const std::uint32_t a = pixel >> 24U;
    // Alpha 0 would divide by zero, and at 255 the weighed colour is already the plain one.
    if (a == 0 || a == 255) continue;
    // Divides the alpha out again, rounding to nearest: 64 at alpha 128 gives 16384 / 128 = 128.
    // The cap catches rounding in the drawing, as 129 at alpha 128 would come to 257 and spill
    // into the next channel.
    const auto plain = [a](std::uint32_t weighed) { return std::min(255U, (weighed * 255U + a / 2U) / a); };
    pixel =
        (a << 24U) | (plain((pixel >> 16U) & 255U) << 16U) | (plain((pixel >> 8U) & 255U) << 8U) | plain(pixel & 255U);
  }
  SDL_UpdateTexture(layer.texture, nullptr, pictureBuffer_.data(), width * 4);
}

void SceneRenderer::RenderLayer(const DrawItem& item) {
  const auto layer =
      std::find_if(layers_.begin(), layers_.end(), [&](const LayerPicture& l) { return l.id == item.layer; });
  if (layer == layers_.end() || layer->texture == nullptr) return;
  ++layersShown_;
  const SDL_Rect dest = SnapToPixels(item.dest);
  // The blend mode was chosen when the texture was made and must stay, so this does not go through
  // Copy, which would replace it.
  SDL_SetTextureColorMod(layer->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer->texture, 255);
  SDL_RenderCopy(renderer_, layer->texture, &item.source, &dest);
}

}  // namespace engine::sdl
