// Fonts by name ("Roboto-Regular", "OpenSans-Regular", "DejaVuSans" ...) from the system's font
// folders, opened through SDL2_ttf at the pixel sizes the renderer draws at, and the text metrics
// the layout measures with. Measuring uses the very fonts the renderer draws with (the interface
// size times the render scale), so a line that was measured to fit is drawn to fit.
//
// A name is the file's stem; a style other than Normal looks for the family's own face first
// ("Roboto-Regular" bold -> "Roboto-Bold", "DejaVuSans" italic -> "DejaVuSans-Oblique") and lets
// SDL2_ttf synthesise it when the family has none. An unknown name falls back to DejaVuSans (wide
// coverage), with one warning in the log per name.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text_metrics.h"

namespace engine::sdl {

class FontLibrary : public TextMetrics {
 public:
  // The face a name and style resolve to, and the style SDL2_ttf must add (TTF_STYLE_*).
  struct Face {
    std::filesystem::path file;
    int syntheticStyle = TTF_STYLE_NORMAL;
  };

  static constexpr std::string_view kFallbackFont = "DejaVuSans";
  // Debian's font folders (fonts-roboto, fonts-open-sans, fonts-dejavu-core and the rest).
  static std::vector<std::filesystem::path> DefaultFontFolders();

  // Indexes the .ttf and .otf files under the folders; an earlier folder wins for the same name.
  // Throws std::runtime_error when SDL2_ttf cannot start.
  explicit FontLibrary(const std::vector<std::filesystem::path>& folders = DefaultFontFolders());
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Pixels per interface unit that text is drawn at; measuring follows it.
  void SetRenderScale(float scale);

  [[nodiscard]] const Face& Resolve(const std::string& name, FontStyle style) const;
  // The opened font at a pixel size, or nullptr when not even the fallback font opens.
  [[nodiscard]] TTF_Font* Open(const Face& face, int pixelSize) const;
  // The pixel size an interface font size is drawn at under a further scale (a node's own scale).
  [[nodiscard]] int PixelSize(int size, float extraScale = 1.0F) const;

  [[nodiscard]] float LineWidth(const std::string& font, FontStyle style, int size,
                                std::string_view text) const override;
  [[nodiscard]] float LineHeight(const std::string& font, FontStyle style, int size) const override;

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  struct SdlFree {
    void operator()(void* data) const { SDL_free(data); }
  };
  // A face's file, read whole the first time one of its sizes opens (no data when it cannot be
  // read): FreeType then reads its glyphs from memory, not with a seek and a read each.
  struct FileBytes {
    std::unique_ptr<void, SdlFree> data;
    std::size_t size = 0;
  };
  using FontKey = std::tuple<std::string, int, int>;  // file, synthetic style, pixel size

  [[nodiscard]] Face Find(const std::string& name, FontStyle style) const;
  [[nodiscard]] TTF_Font* OpenForMeasure(const std::string& font, FontStyle style, int size) const;

  std::map<std::string, std::filesystem::path> files_;  // stem -> file
  mutable std::map<std::pair<std::string, FontStyle>, Face> faces_;
  float renderScale_ = 1.0F;
  // Before the fonts, which read from it until they close.
  mutable std::map<std::string, FileBytes> fileBytes_;
  mutable std::map<FontKey, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
  mutable std::set<std::string> warnedNames_;
  mutable std::set<std::string> openedFiles_;
  // Widths asked for by line breaking, keyed by font, style, size and text; cleared when it grows.
  mutable std::unordered_map<std::string, float> widthCache_;
  // The key of the line being looked up, kept so that a look-up that finds its line allocates nothing.
  mutable std::string widthKey_;
  // Line heights by font, style and size: every label's layout asks, and opening the face to tell
  // costs a look-up by its file's path.
  mutable std::map<std::tuple<std::string, FontStyle, int>, float> heights_;
};

}  // namespace engine::sdl
