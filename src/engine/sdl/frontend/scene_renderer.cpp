#include "engine/sdl/frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/text_layout.h"
#include "engine/widgets.h"

namespace engine::sdl {
namespace {

constexpr float kCaretWidth = 1.5F;        // interface units
constexpr double kCaretBlinkPeriod = 1.0;  // seconds; shown in the first half

SDL_Color ToSdl(Color color) {
  return {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), ChannelToByte(color.a)};
}

// The whole pixels a rectangle covers, edges rounded one by one, so rectangles that meet (map
// tiles, list rows) meet without a gap or an overlap.
SDL_Rect SnapToPixels(const SDL_FRect& rect) {
  const int left = static_cast<int>(std::lround(rect.x));
  const int top = static_cast<int>(std::lround(rect.y));
  return {left, top, static_cast<int>(std::lround(rect.x + rect.w)) - left, static_cast<int>(std::lround(rect.y + rect.h)) - top};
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
    : renderer_(renderer), fonts_(fonts), textures_(renderer), textLines_(renderer), corners_(renderer) {}

SDL_FRect SceneRenderer::ToPixels(const Rect& rect) const {
  return {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
}

void SceneRenderer::Draw(const Runtime& runtime, float scale) {
  scale_ = scale;
  fonts_.SetRenderScale(scale);
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color clear = ToSdl(clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const InputField* focused = runtime.Events().Focused();
  for (const Graphic* graphic : runtime.Events().DrawOrder()) {
    const Node& node = graphic->GetNode();
    const float groupAlpha = EffectiveGroupState(node).alpha;
    const float alpha = graphic->GetColor().a * groupAlpha;
    const bool caret = focused != nullptr && focused->textComponent == graphic;
    if ((alpha <= 0.0F && !caret) || !ApplyClip(node, runtime.ScreenSize())) continue;
    const SDL_Color color = ToSdl(graphic->GetColor().WithAlpha(alpha));
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      DrawImage(*image, node, color);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      DrawText(*text, node, color);
      if (caret) DrawCaret(runtime, *text, node, ToSdl(text->GetColor().WithAlpha(groupAlpha)));
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  textLines_.EndFrame();
  textures_.Sweep();
}

bool SceneRenderer::ApplyClip(const Node& node, Vec2 screenSize) {
  const std::optional<Rect> mask = MaskClip(node);
  // Nothing outside the screen or the masks is drawn: scrolled-away rows cost nothing.
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  const Rect visible = mask ? screen.Intersect(*mask) : screen;
  const Rect bounds = node.WorldRect().Intersect(visible);
  if (bounds.width <= 0 || bounds.height <= 0) return false;

  std::optional<SDL_Rect> wanted;
  if (mask) {
    const SDL_FRect px = ToPixels(visible);
    const int left = static_cast<int>(std::lround(px.x));
    const int top = static_cast<int>(std::lround(px.y));
    const int right = static_cast<int>(std::lround(px.x + px.w));
    const int bottom = static_cast<int>(std::lround(px.y + px.h));
    if (right <= left || bottom <= top) return false;
    wanted = SDL_Rect{left, top, right - left, bottom - top};
  }
  const bool same =
      wanted.has_value() == clip_.has_value() &&
      (!wanted || (wanted->x == clip_->x && wanted->y == clip_->y && wanted->w == clip_->w && wanted->h == clip_->h));
  if (!same) {
    SDL_RenderSetClipRect(renderer_, wanted ? &*wanted : nullptr);
    clip_ = wanted;
  }
  return true;
}

void SceneRenderer::DrawImage(const Image& image, const Node& node, SDL_Color color) {
  SDL_FRect dest = ToPixels(node.WorldRect());
  if (dest.w <= 0 || dest.h <= 0) return;
  const auto& sprite = image.GetSprite();
  SDL_Texture* texture = nullptr;
  SDL_FRect uv{0, 0, 1, 1};
  SDL_Rect source{};
  if (sprite) {
    texture = textures_.Get(sprite->texture);
    if (texture == nullptr) return;
    if (image.preserveAspect) dest = FitAspect(dest, sprite->rect);
    const auto tw = static_cast<float>(sprite->texture->Width());
    const auto th = static_cast<float>(sprite->texture->Height());
    uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    source = {static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y), static_cast<int>(sprite->rect.width),
              static_cast<int>(sprite->rect.height)};
  }

  // Opaque plain fills skip blending, which the software renderer does pixel by pixel.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const float radius = image.cornerRadius * scale_ * node.WorldScale().x;
  if (radius > 0.0F && texture != nullptr) {
    geometry_.Clear();
    AppendRoundedRect(geometry_, dest, radius, color, uv);
    RenderGeometry(texture);
  } else if (radius > 0.0F) {
    FillRoundedRect(renderer_, corners_, dest, radius, color);
  } else if (texture != nullptr) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect pixels = SnapToPixels(dest);
    // A negative scale mirrors the picture (an arrow turned by its clip).
    const Vec2 scale = node.WorldScale();
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (scale.y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_RenderCopyEx(renderer_, texture, &source, &pixels, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    const SDL_Rect pixels = SnapToPixels(dest);
    SDL_RenderFillRect(renderer_, &pixels);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::RenderGeometry(SDL_Texture* texture) {
  if (geometry_.indices.empty()) return;
  SDL_RenderGeometry(renderer_, texture, geometry_.vertices.data(), static_cast<int>(geometry_.vertices.size()),
                     geometry_.indices.data(), static_cast<int>(geometry_.indices.size()));
}

void SceneRenderer::DrawText(const Text& text, const Node& node, SDL_Color color) {
  if (text.GetText().empty() || color.a == 0) return;
  const TextLayout layout = LayOutText(fonts_, text, node.Size());
  TTF_Font* font =
      fonts_.Open(fonts_.Resolve(text.Font(), text.Style()), fonts_.PixelSize(text.FontSize(), node.WorldScale().y));
  if (font == nullptr) return;
  for (const TextLine& line : layout.lines) {
    const TextTextureCache::Line& drawn = textLines_.Get(font, line.text);
    if (drawn.texture == nullptr) continue;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const Vec2 topLeft = node.LocalToWorld(line.position) * scale_;
    const SDL_Rect dest{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), drawn.width,
                        drawn.height};
    SDL_SetTextureColorMod(drawn.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(drawn.texture, color.a);
    SDL_RenderCopy(renderer_, drawn.texture, nullptr, &dest);
  }
}

void SceneRenderer::DrawCaret(const Runtime& runtime, const Text& text, const Node& node, SDL_Color color) {
  if (std::fmod(runtime.Time(), kCaretBlinkPeriod) >= kCaretBlinkPeriod / 2) return;
  const Vec2 size = node.Size();
  const TextLayout layout = LayOutText(fonts_, text, size);
  const Vec2 local = CaretPosition(layout, text, size);
  const Vec2 top = node.LocalToWorld(local);
  const Vec2 bottom = node.LocalToWorld(local + Vec2{0, layout.lineHeight});
  const SDL_FRect caret{top.x * scale_, top.y * scale_, std::max(1.0F, kCaretWidth * scale_),
                        (bottom.y - top.y) * scale_};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &caret);
}

}  // namespace engine::sdl
