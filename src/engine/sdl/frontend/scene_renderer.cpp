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
  const int left = static_cast<int>(std::lround(rect.x));
  const int top = static_cast<int>(std::lround(rect.y));
  return {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left, static_cast<int>(std::lround(rect.y + rect.h)) - top};
}

SDL_FRect ToFloat(const SDL_Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w), static_cast<float>(rect.h)};
}

// The largest rectangle of the sprite's aspect inside the destination, centred.
SDL_FRect FitAspect(const SDL_FRect& dest, const Rect& spriteRect) {
  if (spriteRect.width <= 0 || spriteRect.height <= 0 || dest.w <= 0 || dest.h <= 0) return dest;
  const float aspect = spriteRect.width / spriteRect.height;
  SDL_FRect fitted = dest;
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
      shapes_(renderer) {}

SDL_FRect SceneRenderer::ToPixels(const Rect& rect) const {
  return {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
}

bool SceneRenderer::Draw(const Runtime& runtime, float scale, bool force) {
  if (!force && Unchanged(runtime, scale)) return false;
  scale_ = scale;
  fonts_.SetRenderScale(scale);
  collectedChanges_ = SceneChanges::Count();
  collectedFocus_ = runtime.Events().Focused() != nullptr;
  awaitingPictures_ = false;
  Collect(runtime);
  layouts_.EndFrame();
  if (!force && SameAsDrawn()) return false;
  Render();
  collected_.resize(count_);
  std::swap(collected_, drawn_);
  drawnClear_ = clearColor;
  return true;
}

bool SceneRenderer::Unchanged(const Runtime& runtime, float scale) const {
  // A focused field's caret blinks with the clock and a picture on its way arrives by itself, so a
  // frame with either is always collected.
  if (!drawnClear_ || collectedChanges_ != SceneChanges::Count() || scale != scale_ || collectedFocus_ ||
      awaitingPictures_ ||
      runtime.Events().Focused() != nullptr || *drawnClear_ != clearColor) {
    return false;
  }
  return std::all_of(drawn_.begin(), drawn_.end(),
                     [](const DrawItem& item) { return !item.texture || item.texture->Version() == item.version; });
}

bool SceneRenderer::SameAsDrawn() const {
  return drawnClear_ && *drawnClear_ == clearColor && count_ == drawn_.size() &&
         std::equal(drawn_.begin(), drawn_.end(), collected_.begin());
}

// --- Collecting ----------------------------------------------------------------------------------

void SceneRenderer::Collect(const Runtime& runtime) {
  count_ = 0;
  const InputField* focused = runtime.Events().Focused();
  const Rect screen{0, 0, runtime.ScreenSize().x, runtime.ScreenSize().y};
  for (const Graphic* graphic : runtime.Events().DrawOrder(screen)) {
    const Node& node = graphic->GetNode();
    const float groupAlpha = EffectiveGroupState(node).alpha;
    const float alpha = graphic->GetColor().a * groupAlpha;
    const bool caret = focused != nullptr && focused->textComponent == graphic;
    std::optional<SDL_Rect> clip;
    if ((alpha <= 0.0F && !caret) || !VisibleClip(node, runtime.ScreenSize(), clip)) continue;
    const SDL_Color color = ToSdl(graphic->GetColor().WithAlpha(alpha));
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      CollectImage(*image, node, color, clip);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      CollectText(*text, node, color, clip);
      if (caret) CollectCaret(runtime, *text, node, ToSdl(text->GetColor().WithAlpha(groupAlpha)), clip);
    }
  }
  CollectFocusRing(runtime);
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

bool SceneRenderer::VisibleClip(const Node& node, Vec2 screenSize, std::optional<SDL_Rect>& clip) const {
  const std::optional<Rect> mask = MaskClip(node);
  // Nothing outside the screen or the masks is drawn: scrolled-away rows cost nothing.
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  const Rect visible = mask ? screen.Intersect(*mask) : screen;
  const Rect bounds = node.WorldRect().Intersect(visible);
  if (bounds.width <= 0 || bounds.height <= 0) return false;
  if (!mask) return true;
  const SDL_FRect px = ToPixels(visible);
  const int left = static_cast<int>(std::lround(px.x));
  const int top = static_cast<int>(std::lround(px.y));
  const int right = static_cast<int>(std::lround(px.x + px.w));
  const int bottom = static_cast<int>(std::lround(px.y + px.h));
  if (right <= left || bottom <= top) return false;
  clip = SDL_Rect{left, top, right - left, bottom - top};
  return true;
}

DrawItem& SceneRenderer::NextItem(const std::optional<SDL_Rect>& clip, SDL_Color color) {
  // Items are reused from frame to frame, so a still frame allocates nothing.
  if (count_ == collected_.size()) collected_.emplace_back();
  DrawItem& item = collected_[count_++];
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
  item.font = nullptr;
  item.text.clear();
  return item;
}

void SceneRenderer::CollectImage(const Image& image, const Node& node, SDL_Color color,
                                 const std::optional<SDL_Rect>& clip) {
  SDL_FRect dest = ToPixels(node.WorldRect());
  if (dest.w <= 0 || dest.h <= 0) return;
  const auto& sprite = image.GetSprite();
  if (sprite && (!sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0)) return;
  // A picture on its way shows as the placeholder's grey in its place; the frame after it has been
  // decoded differs and so is drawn.
  const bool coming = picturesElsewhere && sprite && !sprite->texture->PixelsAtHand() &&
                      !textures_.HasCopy(sprite->texture) && sprite->texture->RequestPixels();
  if (coming) color = ToSdl(ImageLibrary::kPlaceholderColor * FromSdl(color));
  awaitingPictures_ = awaitingPictures_ || coming;
  const bool picture = sprite && !coming;
  DrawItem& item = NextItem(clip, color);
  const Vec2 scale = node.WorldScale();
  if (sprite && image.preserveAspect) dest = FitAspect(dest, sprite->rect);
  if (picture) {
    const auto tw = static_cast<float>(sprite->texture->Width());
    const auto th = static_cast<float>(sprite->texture->Height());
    item.texture = sprite->texture;
    item.version = sprite->texture->Version();
    item.uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    item.source = {static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y),
                   static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height)};
    // A negative scale mirrors the picture (an arrow turned by its clip).
    item.flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (scale.y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
  item.dest = dest;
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
    item.dest = {std::round(topLeft.x), std::round(topLeft.y), 0, 0};
  }
}

void SceneRenderer::CollectCaret(const Runtime& runtime, const Text& text, const Node& node, SDL_Color color,
                                 const std::optional<SDL_Rect>& clip) {
  if (std::fmod(runtime.Time(), InputField::kCaretBlinkPeriod) >= InputField::kCaretBlinkPeriod / 2) return;
  const Vec2 size = node.Size();
  const TextLayout& layout = layouts_.Get(fonts_, text, size, scale_);
  const Vec2 local = CaretPosition(layout, text, size);
  const Vec2 top = node.LocalToWorld(local);
  const Vec2 bottom = node.LocalToWorld(local + Vec2{0, layout.lineHeight});
  DrawItem& item = NextItem(clip, color);
  item.kind = DrawItem::Kind::Caret;
  item.dest = {top.x * scale_, top.y * scale_, std::max(1.0F, kCaretWidth * scale_), (bottom.y - top.y) * scale_};
}

// --- Drawing -------------------------------------------------------------------------------------

void SceneRenderer::Render() {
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
    switch (item.kind) {
      case DrawItem::Kind::Fill: RenderFill(item); break;
      case DrawItem::Kind::RoundedFill: RenderRoundedFill(item); break;
      case DrawItem::Kind::Picture: RenderPicture(item); break;
      case DrawItem::Kind::RoundedPicture: RenderRoundedPicture(item); break;
      case DrawItem::Kind::TextLine: RenderTextLine(item); break;
      case DrawItem::Kind::Caret: RenderCaret(item); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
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
    const ShapeCache::PictureKey key{item.texture.get(), item.version, item.source, item.uv, pixels.w, pixels.h, 0.0F};
    if (SDL_Texture* copy = shapes_.Picture(key, [&] { return textures_.Get(item.texture); }, dropSource)) {
      Copy(copy, item.color, item.color.a != 255 || !textures_.Opaque(*item.texture), nullptr, pixels);
      return;
    }
  }
  SDL_Texture* texture = textures_.Get(item.texture);
  if (texture == nullptr) return;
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
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  geometry_.Clear();
  AppendRoundedRect(geometry_, ToFloat(pixels), item.radius, item.color, item.uv);
  RenderGeometry(texture);
}

void SceneRenderer::RenderTextLine(const DrawItem& item) {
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
