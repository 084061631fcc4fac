/*
 * Renders a line of text on its first request and hands out the stored texture afterwards. Get
 * looks the line up by font and then by text, calls Render on a miss and stamps the entry with the
 * current frame. EndFrame advances that frame and, on every 60th one, destroys the textures of
 * lines left unused too long; the destructor destroys the rest.
 */
#include "engine/sdl/frontend/text_texture_cache.h"

#include "engine/log.h"
#include "engine/sdl/sdl_error.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 180;  // about three seconds at 60 frames per second
constexpr std::uint64_t kSweepEvery = 60;

}  // namespace

TextTextureCache::~TextTextureCache() {
  for (auto& [font, lines] : lines_) {
    for (auto& [text, line] : lines) {
      if (line.texture != nullptr) SDL_DestroyTexture(line.texture);
    }
  }
}

const TextTextureCache::Line& TextTextureCache::Get(TTF_Font* font, const std::string& text) {
  auto& lines = lines_[font];
  auto it = lines.find(text);
  // An empty or failed line is stored as well, with a null texture, so a failure is not rendered
  // and logged again in every frame.
  if (it == lines.end()) it = lines.emplace(text, Render(font, text)).first;
  it->second.lastUsed = frame_;
  return it->second;
}

TextTextureCache::Line TextTextureCache::Render(TTF_Font* font, const std::string& text) const {
  Line line;
  if (font == nullptr || text.empty()) return line;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    Log::Error(SdlError("TTF_RenderUTF8_Blended"));
    return line;
  }
  line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  line.width = surface->w;
  line.height = surface->h;
  // The size is read before this call, since the surface is gone after it; the texture holds its
  // own pixels.
  SDL_FreeSurface(surface);
  if (line.texture == nullptr) {
    Log::Error(SdlError("SDL_CreateTextureFromSurface"));
    return line;
  }
  SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  return line;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepEvery != 0) return;
  for (auto& [font, lines] : lines_) {
    std::erase_if(lines, [this](const auto& item) {
      const Line& line = item.second;
      // A line last used in frame 10 survives the sweep at 180 (170 frames) and goes at 240 (230
      // frames).
      if (frame_ - line.lastUsed <= kKeepFrames) return false;
      // Line has no destructor, so erasing the entry alone would leak the texture.
      if (line.texture != nullptr) SDL_DestroyTexture(line.texture);
      return true;
    });
  }
}

size_t TextTextureCache::Size() const {
  size_t count = 0;
  for (const auto& [font, lines] : lines_) count += lines.size();
  return count;
}

}  // namespace engine::sdl
