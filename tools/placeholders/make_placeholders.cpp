// Writes a placeholder picture for every picture the catalogue names (see README.md).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "common/write_bytes.h"
#include "catalogue/docks.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/image/image_codec.h"
#include "mapview/coastline.h"
#include "mapview/offline_basemap.h"
#include "mapview/web_mercator.h"

namespace {

constexpr int kPhotoWidth = 800;
constexpr int kPhotoHeight = 500;
constexpr int kMapWidth = 640;
constexpr int kMapHeight = 480;
// Used both to project the centre and to request tiles; the two must agree or the tiles would not
// surround the centre.
constexpr int kMapZoom = 13;

// Source-over of a colour onto one pixel.
void Blend(engine::Texture& t, int x, int y, engine::Color c) {
  // The result is written with alpha 1, which is right only over an opaque picture, so both
  // painters fill their background before blending.
  const engine::Color under = t.GetPixel(x, y);
  t.SetPixel(x, y, {c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a), c.b * c.a + under.b * (1 - c.a), 1});
}

// Draws text centred at (cx, cy) in white, wrapped to the width.
void DrawText(engine::Texture& t, TTF_Font* font, const std::string& text, int cx, int cy, int wrapWidth,
              float alpha) {
  // Both surfaces made here belong to this function. The first is freed straight after conversion,
  // before the null check, so a failed conversion leaks nothing. Any failure leaves the picture
  // without this text.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(wrapWidth));
  if (rendered == nullptr) return;
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which the
  // row[x * 4 + n] reads below depend on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return;
  const int left = cx - surface->w / 2;
  const int top = cy - surface->h / 2;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond four bytes per pixel.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      // The glyph's own coverage is scaled by the requested alpha, so its smooth edges survive
      // when the text is drawn fainter.
      const float a = row[x * 4 + 3] / 255.0F * alpha;
      if (a > 0) Blend(t, left + x, top + y, {row[x * 4] / 255.0F, row[x * 4 + 1] / 255.0F, row[x * 4 + 2] / 255.0F, a});
    }
  }
  SDL_FreeSurface(surface);
}

engine::Texture Photo(const std::string& name, engine::sdl::FontLibrary& fonts, bool isDock) {
  engine::Texture t(kPhotoWidth, kPhotoHeight);
  // Deep sea blue at the bottom to a sky blue at the top; places get a warmer tone.
  const engine::Color top = isDock ? engine::Color::Hex(0x7FB8E0) : engine::Color::Hex(0xE0B27F);
  const engine::Color bottom = isDock ? engine::Color::Hex(0x0B3A66) : engine::Color::Hex(0x6B3A1F);
  for (int y = 0; y < kPhotoHeight; ++y) {
    // Dividing by the height less one makes the last row exactly the bottom colour: row 499 gives
    // 499 / 499 = 1.
    const float f = static_cast<float>(y) / (kPhotoHeight - 1);
    const engine::Color c{top.r + (bottom.r - top.r) * f, top.g + (bottom.g - top.g) * f, top.b + (bottom.b - top.b) * f, 1};
    for (int x = 0; x < kPhotoWidth; ++x) t.SetPixel(x, y, c);
  }
  // A few soft wave lines in the lower half.
  for (int wave = 0; wave < 5; ++wave) {
    // The bases run from 290 to 450. With a swing of 6 and a band 3 pixels deep, the lowest row
    // touched is 458, inside the 500-row picture.
    const int base = kPhotoHeight / 2 + 40 + wave * 40;
    for (int x = 0; x < kPhotoWidth; ++x) {
      // Dividing by 30 gives a wave about 188 pixels long, and the offset of 37 per line keeps the
      // crests from stacking up.
      const int y = base + static_cast<int>(std::lround(6 * std::sin((x + wave * 37) / 30.0)));
      for (int dy = 0; dy < 3; ++dy) Blend(t, x, y + dy, engine::Color::White().WithAlpha(0.12F));
    }
  }
  // A font that cannot be opened only drops its line of text; the picture is still returned.
  TTF_Font* title = fonts.Open(fonts.Resolve("Roboto-Bold", engine::FontStyle::Normal), 52);
  TTF_Font* note = fonts.Open(fonts.Resolve("Roboto-Regular", engine::FontStyle::Normal), 26);
  if (title != nullptr) DrawText(t, title, name, kPhotoWidth / 2, kPhotoHeight / 2 - 30, kPhotoWidth - 80, 1.0F);
  if (note != nullptr) DrawText(t, note, "Ilustração · Illustration", kPhotoWidth / 2, kPhotoHeight - 40, kPhotoWidth, 0.8F);
  return t;
}

engine::Texture MapPicture(const mapview::OfflineBasemap& basemap, engine::Vec2 position) {
  engine::Texture t(kMapWidth, kMapHeight);
  const mapview::WorldPoint centre = mapview::ToWorld({position.x, position.y}, kMapZoom);
  // World positions are in pixels at this zoom, so half the picture's size leads straight from the
  // centre to its top left corner.
  const double left = centre.x - kMapWidth / 2.0;
  const double top = centre.y - kMapHeight / 2.0;
  // Finds the range of tiles that the picture overlaps. With 256-pixel tiles, for instance, a left
  // edge at 1000 gives columns 3 (1000 / 256 = 3.9) to 6 (1640 / 256 = 6.4). Flooring, unlike a
  // plain cast, also rounds negative positions down to the right tile.
  const int firstX = static_cast<int>(std::floor(left / mapview::kTileSize));
  const int firstY = static_cast<int>(std::floor(top / mapview::kTileSize));
  const int lastX = static_cast<int>(std::floor((left + kMapWidth) / mapview::kTileSize));
  const int lastY = static_cast<int>(std::floor((top + kMapHeight) / mapview::kTileSize));
  for (int ty = firstY; ty <= lastY; ++ty) {
    for (int tx = firstX; tx <= lastX; ++tx) {
      const engine::Texture tile = basemap.RenderTile({kMapZoom, tx, ty}, "google.terrain");
      for (int y = 0; y < mapview::kTileSize; ++y) {
        for (int x = 0; x < mapview::kTileSize; ++x) {
          // Every tile is shifted by the same whole number of pixels, so neighbours meet without
          // gaps or overlaps. The outer tiles usually stick out past the picture, and the bounds
          // check below crops them.
          const int px = static_cast<int>(tx * mapview::kTileSize + x - std::floor(left));
          const int py = static_cast<int>(ty * mapview::kTileSize + y - std::floor(top));
          if (px >= 0 && py >= 0 && px < kMapWidth && py < kMapHeight) t.SetPixel(px, py, tile.GetPixel(x, y));
        }
      }
    }
  }
  // The pointer: a red disc with a white ring, anti-aliased by distance.
  const float cx = kMapWidth / 2.0F;
  const float cy = kMapHeight / 2.0F;
  for (int y = 0; y < kMapHeight; ++y) {
    for (int x = 0; x < kMapWidth; ++x) {
      // Measured from the pixel's middle, hence the half, so the pointer is symmetrical about the
      // centre.
      const float d = std::hypot(x + 0.5F - cx, y + 0.5F - cy);
      // Coverage falls from 1 to 0 over the last pixel of the radius: at distance 12.4 the white
      // is 0.6. The red fades out between 9 and 10 and is blended second, which leaves the white
      // showing as a ring around it.
      const float ring = std::clamp(13.0F - d, 0.0F, 1.0F);
      const float disc = std::clamp(10.0F - d, 0.0F, 1.0F);
      if (ring > 0) Blend(t, x, y, engine::Color::White().WithAlpha(ring));
      if (disc > 0) Blend(t, x, y, engine::Color::Hex(0xD64541).WithAlpha(disc));
    }
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: brelmo_placeholders DATA_FOLDER\n";
    return 2;
  }
  engine::InstallConsoleLogSink();
  const std::filesystem::path data = argv[1];
  const engine::Platform noPlatform;
  catalogue::Docks docks(noPlatform);
  // Without a catalogue there are no names or paths to work from, so the run ends here before
  // anything is written.
  if (!docks.LoadCatalogue(data / "catalogue.json")) return 1;
  // Declared before the basemap built from it, so it is destroyed after it.
  const mapview::Coastline coastline = mapview::Coastline::Load(data / mapview::Coastline::kFileName);
  const mapview::OfflineBasemap basemap(coastline);
  engine::sdl::FontLibrary fonts;

  int written = 0;
  // Paths already handled, shared by photos and map pictures. When several entries name the same
  // file, the first one decides its title and tone.
  std::set<std::string> done;
  const auto photo = [&](const std::string& asset, const std::string& name, bool isDock) {
    // The path is recorded before drawing, so a repeat costs no rendering, and a failed write is
    // not tried again for a later entry.
    if (asset.empty() || !done.insert(asset).second) return;
    if (tools::WriteBytes(data / asset, engine::EncodeJpeg(Photo(name, fonts, isDock)))) ++written;
  };
  for (const catalogue::API::Docks& dock : docks.docks) {
    photo(dock.photo, dock.name, true);
    // The order of these tests matters: the map is rendered only for a path that is present and
    // new, since the later operands are skipped once one is false.
    if (!dock.mapImage.empty() && done.insert(dock.mapImage).second &&
        tools::WriteBytes(data / dock.mapImage, engine::EncodePng(MapPicture(basemap, dock.coordinatesGPS)))) {
      ++written;
    }
    for (const auto& place : dock.nauticalShops) photo(place.photo, place.name, false);
    for (const auto& place : dock.restaurants) photo(place.photo, place.name, false);
    for (const auto& place : dock.tourismCompanies) photo(place.photo, place.name, false);
  }
  // Counts successful writes only; empty paths, repeats and failed writes are left out.
  std::cout << "wrote " << written << " pictures under " << data.string() << '\n';
  return 0;
}
