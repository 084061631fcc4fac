#include "mapview/offline_basemap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "mapview/basemap_palette.h"
#include "mapview/coverage_raster.h"
#include "mapview/stroke.h"

namespace mapview {
namespace {

constexpr std::size_t kPixelCount = static_cast<std::size_t>(kTileSize) * kTileSize;

// A palette colour as 0..255 channels, so blending per pixel is a multiply-add.
struct Rgb {
  explicit Rgb(const engine::Color& c)
      : r(std::clamp(c.r, 0.0F, 1.0F) * 255.0F),
        g(std::clamp(c.g, 0.0F, 1.0F) * 255.0F),
        b(std::clamp(c.b, 0.0F, 1.0F) * 255.0F) {}
  Rgb(float red, float green, float blue) : r(red), g(green), b(blue) {}

  [[nodiscard]] Rgb MixedTo(const Rgb& to, float t) const {
    return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t};
  }
  void Write(std::uint8_t* out) const {
    out[0] = static_cast<std::uint8_t>(r + 0.5F);
    out[1] = static_cast<std::uint8_t>(g + 0.5F);
    out[2] = static_cast<std::uint8_t>(b + 0.5F);
    out[3] = 255;
  }

  float r;
  float g;
  float b;
};

}  // namespace

OfflineBasemap::OfflineBasemap(const Coastline& coastline) {
  for (const CoastRing& ring : coastline.Rings()) {
    ProjectedRing projected;
    projected.points.reserve(ring.size());
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    projected.min = {kInfinity, kInfinity};
    projected.max = {-kInfinity, -kInfinity};
    for (const GeoPosition& position : ring) {
      const WorldPoint p = ToWorld(position, 0);
      projected.points.push_back(p);
      projected.min = {std::min(projected.min.x, p.x), std::min(projected.min.y, p.y)};
      projected.max = {std::max(projected.max.x, p.x), std::max(projected.max.y, p.y)};
    }
    if (projected.points.size() >= 2) rings_.push_back(std::move(projected));
  }
}

engine::Texture OfflineBasemap::RenderTile(TileId tile, std::string_view style) const {
  const BasemapPalette& palette = PaletteForStyle(style);
  const double scale = WorldSize(tile.zoom) / kTileSize;
  const double originX = static_cast<double>(tile.x) * kTileSize;
  const double originY = static_cast<double>(tile.y) * kTileSize;
  const double halfWidth = palette.shoreWidth / 2.0;
  // Rings reaching the tile, the shoreline's reach included, in zoom-0 world pixels.
  const double margin = (halfWidth + 1.0) / scale;
  const double left = originX / scale - margin;
  const double top = originY / scale - margin;
  const double right = (originX + kTileSize) / scale + margin;
  const double bottom = (originY + kTileSize) / scale + margin;

  engine::Texture texture(kTileSize, kTileSize);
  std::uint8_t* out = texture.MutablePixels().data();
  const Rgb sea(palette.sea);
  const Rgb land(palette.land);
  const Rgb shoreline(palette.shore);
  std::vector<const ProjectedRing*> reaching;
  for (const ProjectedRing& ring : rings_) {
    if (ring.max.x >= left && ring.min.x <= right && ring.max.y >= top && ring.min.y <= bottom) {
      reaching.push_back(&ring);
    }
  }
  if (reaching.empty()) {
    sea.Write(out);
    for (std::size_t i = 1; i < kPixelCount; ++i) std::memcpy(out + i * 4, out, 4);
    return texture;
  }

  CoverageRaster raster(kTileSize, kTileSize);
  std::vector<float> shore(palette.shoreWidth > 0.0F ? kPixelCount : 0, 0.0F);
  for (const ProjectedRing* ring : reaching) {
    const auto local = [&](const WorldPoint& p) { return WorldPoint{p.x * scale - originX, p.y * scale - originY}; };
    const auto edge = [&](const WorldPoint& a, const WorldPoint& b) {
      raster.AddEdge(a.x, a.y, b.x, b.y);
      if (!shore.empty()) StrokeSegment({shore, kTileSize, kTileSize}, a, b, halfWidth);
    };
    const WorldPoint first = local(ring->points.front());
    WorldPoint a = first;
    for (std::size_t i = 1; i < ring->points.size(); ++i) {
      const WorldPoint b = local(ring->points[i]);
      edge(a, b);
      a = b;
    }
    // Rings made in code need not repeat their first point; the file's rings always do.
    if (a.x != first.x || a.y != first.y) edge(a, first);
  }
  const std::vector<float> coverage = raster.Resolve();
  const float shoreOpacity = palette.shore.a;
  for (std::size_t i = 0; i < kPixelCount; ++i) {
    Rgb color = sea.MixedTo(land, coverage[i]);
    if (!shore.empty()) color = color.MixedTo(shoreline, shore[i] * shoreOpacity);
    color.Write(out + i * 4);
  }
  return texture;
}

}  // namespace mapview
