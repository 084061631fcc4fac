/*
 * Finds font files by stem, opens them at pixel sizes and measures text with them. A look-up goes
 * from name and style to a face, from face and pixel size to an opened font, and from there to a
 * width or height divided back into interface units. Results are cached at each step, so the const
 * methods write to mutable members, without a lock. Widths and heights depend on the render scale
 * and are dropped when it changes; faces and opened fonts do not, and stay until destruction.
 */
#include "engine/sdl/frontend/font_library.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/sdl/sdl_error.h"

namespace engine::sdl {
namespace {

// Enough for every label of a screen many times over; clearing is cheaper than tracking use.
constexpr size_t kMaxCachedWidths = 1U << 16U;  // a few labels for each of 10 000 docks
constexpr int kMaxPixelSize = 512;

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The file stems that can serve the style, best first.
std::vector<std::string> StyleCandidates(const std::string& name, FontStyle style) {
  // 8 is the length of "-Regular". A name without that ending is taken as the family itself:
  // "DejaVuSans" in Normal tries "DejaVuSans", then "DejaVuSans-Regular".
  const std::string family = EndsWith(name, "-Regular") ? name.substr(0, name.size() - 8) : name;
  switch (style) {
    case FontStyle::Normal:
      return {name, family + "-Regular"};
    case FontStyle::Bold:
      return {family + "-Bold"};
    case FontStyle::Italic:
      return {family + "-Italic", family + "-Oblique"};
    case FontStyle::BoldItalic:
      return {family + "-BoldItalic", family + "-BoldOblique"};
  }
  return {name};
}

int SyntheticStyle(FontStyle style) {
  switch (style) {
    case FontStyle::Normal:
      return TTF_STYLE_NORMAL;
    case FontStyle::Bold:
      return TTF_STYLE_BOLD;
    case FontStyle::Italic:
      return TTF_STYLE_ITALIC;
    case FontStyle::BoldItalic:
      return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
  }
  return TTF_STYLE_NORMAL;
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::DefaultFontFolders() {
  return {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF", "/usr/share/fonts/truetype/roboto",
          "/usr/share/fonts/truetype/open-sans", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts"};
}

FontLibrary::FontLibrary(const std::vector<std::filesystem::path>& folders) {
  if (TTF_Init() != 0) throw std::runtime_error(SdlError("TTF_Init"));
  for (const auto& folder : folders) {
    std::error_code error;
    // With an error code, a missing or unreadable folder does not throw: it ends that folder's
    // walk and the next folder is tried.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const auto& path = it->path();
      const std::string extension = path.extension().string();
      if (extension != ".ttf" && extension != ".otf") continue;
      // emplace leaves an entry that is already there, which is what lets the earlier folder win.
      files_.emplace(path.stem().string(), path);
    }
  }
  if (files_.empty()) Log::Error("No font files found; text will not be drawn");
}

FontLibrary::~FontLibrary() {
  // The fonts must be closed while SDL2_ttf is still running; the members' own destructors would
  // come after TTF_Quit.
  fonts_.clear();
  TTF_Quit();
}

void FontLibrary::SetRenderScale(float scale) {
  // Measured pixels are divided by the scale, so zero or less is refused; an unchanged scale keeps
  // the caches.
  if (scale <= 0.0F || scale == renderScale_) return;
  renderScale_ = scale;
  widthCache_.clear();
  heights_.clear();
}

const FontLibrary::Face& FontLibrary::Resolve(const std::string& name, FontStyle style) const {
  const auto key = std::make_pair(name, style);
  if (const auto it = faces_.find(key); it != faces_.end()) return it->second;
  // A map's entries do not move, so the reference handed out stays valid while later faces are
  // added.
  return faces_.emplace(key, Find(name, style)).first->second;
}

FontLibrary::Face FontLibrary::Find(const std::string& name, FontStyle style) const {
  for (const auto& stem : StyleCandidates(name, style)) {
    if (const auto it = files_.find(stem); it != files_.end()) return {it->second, TTF_STYLE_NORMAL};
  }
  // The family has no face of its own for the style: synthesise it from the regular face.
  for (const auto& stem : StyleCandidates(name, FontStyle::Normal)) {
    if (const auto it = files_.find(stem); it != files_.end()) return {it->second, SyntheticStyle(style)};
  }
  if (warnedNames_.insert(name).second) {
    Log::Warning("Font " + name + " not found, using " + std::string(kFallbackFont));
  }
  // The name test ends the recursion: when the fallback font itself is not found, the first
  // indexed file in stem order serves instead.
  if (name != kFallbackFont && files_.count(std::string(kFallbackFont)) != 0) {
    return Find(std::string(kFallbackFont), style);
  }
  if (!files_.empty()) return {files_.begin()->second, SyntheticStyle(style)};
  return {};
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize) const {
  if (face.file.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const FontKey key{face.file.string(), face.syntheticStyle, pixelSize};
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  auto [file, first] = fileBytes_.try_emplace(face.file.string());
  if (first) file->second.data.reset(SDL_LoadFile(face.file.c_str(), &file->second.size));
  const FileBytes& bytes = file->second;
  // Every size of a face reads the same bytes, which must outlive its fonts. The 1 has SDL2_ttf
  // free the SDL_RWops; the bytes stay with fileBytes_.
  TTF_Font* font = bytes.data ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data.get(), static_cast<int>(bytes.size)), 1,
                                               pixelSize)
                              : nullptr;
  if (font == nullptr) {
    Log::Error(SdlError("TTF_OpenFont " + face.file.string()));
  } else {
    // Once per face: what the install must ship (a test holds the two to each other).
    if (openedFiles_.insert(face.file.string()).second) Log::Info("Font opened: " + face.file.string());
    TTF_SetFontStyle(font, face.syntheticStyle);
    // Light hinting keeps advances fractional, so widths scale with the size.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_SetFontKerning(font, 1);
  }
  // A font that does not open is remembered as missing, so it is not tried every frame.
  fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
  return font;
}

int FontLibrary::PixelSize(int size, float extraScale) const {
  // Rounded to the nearest pixel and never below 1: size 15 at a scale of 1.5 is 22.5 and opens at
  // 23.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * renderScale_ * extraScale)));
}

TTF_Font* FontLibrary::OpenForMeasure(const std::string& font, FontStyle style, int size) const {
  return Open(Resolve(font, style), PixelSize(size));
}

float FontLibrary::LineWidth(const std::string& font, FontStyle style, int size, std::string_view text) const {
  if (text.empty()) return 0.0F;
  std::string& key = widthKey_;
  key.clear();
  // The separator keeps neighbouring parts from running together: size 1 with the text "23" and
  // size 12 with the text "3" would otherwise give the same key.
  key.append(font).append(1, '\x1f').append(std::to_string(static_cast<int>(style))).append(1, '\x1f');
  key.append(std::to_string(size)).append(1, '\x1f').append(text);
  if (const auto it = widthCache_.find(key); it != widthCache_.end()) return it->second;

  TTF_Font* ttf = OpenForMeasure(font, style, size);
  // The estimate stands unless the font opens and measures the line. Only the measured width is in
  // pixels and needs dividing by the render scale.
  float width = EstimatedTextMetrics().LineWidth(font, style, size, text);
  int w = 0;
  int h = 0;
  if (ttf != nullptr && TTF_SizeUTF8(ttf, std::string(text).c_str(), &w, &h) == 0) {
    width = static_cast<float>(w) / renderScale_;
  }
  // At 65 536 entries the whole cache goes before the new width is added. The key refers to
  // widthKey_, not to an entry, so it outlives the clearing.
  if (widthCache_.size() >= kMaxCachedWidths) widthCache_.clear();
  widthCache_.emplace(key, width);
  return width;
}

float FontLibrary::LineHeight(const std::string& font, FontStyle style, int size) const {
  std::tuple<std::string, FontStyle, int> key(font, style, size);
  if (const auto it = heights_.find(key); it != heights_.end()) return it->second;
  TTF_Font* ttf = OpenForMeasure(font, style, size);
  const float height = ttf == nullptr ? EstimatedTextMetrics().LineHeight(font, style, size)
                                      : static_cast<float>(TTF_FontHeight(ttf)) / renderScale_;
  heights_.emplace(std::move(key), height);
  return height;
}

}  // namespace engine::sdl
