#include "mapview/offline_basemap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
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

// A pixel's four bytes as one word, to fill runs of equal pixels.
std::uint32_t Word(const Rgb& color) {
  std::uint8_t bytes[4];
  color.Write(bytes);
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void FillWords(std::uint8_t* out, int count, std::uint32_t word) {
  for (int i = 0; i < count; ++i) std::memcpy(out + static_cast<std::ptrdiff_t>(i) * 4, &word, sizeof word);
}

constexpr std::size_t kEdgesPerRun = 32;
constexpr std::size_t kSpareBuffers = 4;

}  // namespace

// What one tile is drawn with, kept clean between tiles: every row of the raster is taken, and
// the stroke's cells are zeroed as they are read, within the span each row records.
struct OfflineBasemap::TileBuffers {
  CoverageRaster raster{kTileSize, kTileSize};
  std::vector<float> shore = std::vector<float>(kPixelCount, 0.0F);
  std::vector<int> shoreBegin = std::vector<int>(kTileSize, kTileSize);
  std::vector<int> shoreEnd = std::vector<int>(kTileSize, 0);
};

OfflineBasemap::OfflineBasemap(const Coastline& coastline) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const auto boxOf = [](std::span<const WorldPoint> points) {
    Box box{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
    for (const WorldPoint& p : points) {
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
  };
  for (const CoastRing& ring : coastline.Rings()) {
    if (ring.size() < 2) continue;
    ProjectedRing projected;
    projected.points.reserve(ring.size() + 1);
    for (const GeoPosition& position : ring) projected.points.push_back(ToWorld(position, 0));
    // Rings made in code need not repeat their first point; the file's rings always do.
    const WorldPoint first = projected.points.front();
    const WorldPoint last = projected.points.back();
    if (last.x != first.x || last.y != first.y) projected.points.push_back(first);
    projected.box = boxOf(projected.points);
    const std::size_t edges = projected.points.size() - 1;
    for (std::size_t from = 0; from < edges; from += kEdgesPerRun) {
      const std::size_t to = std::min(edges, from + kEdgesPerRun);
      projected.runs.push_back({from, to, boxOf(std::span(projected.points).subspan(from, to - from + 1))});
    }
    rings_.push_back(std::move(projected));
  }
}

OfflineBasemap::~OfflineBasemap() = default;

std::unique_ptr<OfflineBasemap::TileBuffers> OfflineBasemap::TakeBuffers() const {
  const std::lock_guard<std::mutex> lock(buffersMutex_);
  if (spareBuffers_.empty()) return std::make_unique<TileBuffers>();
  std::unique_ptr<TileBuffers> buffers = std::move(spareBuffers_.back());
  spareBuffers_.pop_back();
  return buffers;
}

void OfflineBasemap::ReturnBuffers(std::unique_ptr<TileBuffers> buffers) const {
  const std::lock_guard<std::mutex> lock(buffersMutex_);
  // Half a megabyte each: a few serve the usual drawing threads, more would only sit in memory.
  if (spareBuffers_.size() < kSpareBuffers) spareBuffers_.push_back(std::move(buffers));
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

  const Rgb sea(palette.sea);
  const Rgb land(palette.land);
  const Rgb shoreline(palette.shore);
  const bool stroked = palette.shoreWidth > 0.0F;
  const float shoreOpacity = palette.shore.a;
  std::vector<std::uint8_t> rgba(kPixelCount * 4);
  std::vector<const ProjectedRing*> reaching;
  for (const ProjectedRing& ring : rings_) {
    if (ring.box.max.x >= left && ring.box.min.x <= right && ring.box.max.y >= top && ring.box.min.y <= bottom) {
      reaching.push_back(&ring);
    }
  }
  if (reaching.empty()) {
    FillWords(rgba.data(), static_cast<int>(kPixelCount), Word(sea));
    return {kTileSize, kTileSize, std::move(rgba)};
  }

  std::unique_ptr<TileBuffers> buffers = TakeBuffers();
  CoverageRaster& raster = buffers->raster;
  const CoverageGrid shore{buffers->shore, kTileSize, kTileSize, buffers->shoreBegin, buffers->shoreEnd};
  const auto local = [&](const WorldPoint& p) { return WorldPoint{p.x * scale - originX, p.y * scale - originY}; };
  // A run whose box lies wholly above, below or right of the tile adds nothing to the fill's
  // visible cells (right of it an edge only reaches the spill cells); one beyond the stroke's
  // reach adds nothing to the stroke. Scaling keeps the order of coordinates, so the box tells.
  const double size = kTileSize;
  const double reach = halfWidth + 0.5;
  for (const ProjectedRing* ring : reaching) {
    for (const EdgeRun& run : ring->runs) {
      const WorldPoint low = local(run.box.min);
      const WorldPoint high = local(run.box.max);
      const bool fills = high.y > 0.0 && low.y < size && low.x < size;
      const bool strokes =
          stroked && high.x >= -reach && low.x <= size + reach && high.y >= -reach && low.y <= size + reach;
      if (!fills && !strokes) continue;
      WorldPoint a = local(ring->points[run.first]);
      for (std::size_t i = run.first; i < run.last; ++i) {
        const WorldPoint b = local(ring->points[i + 1]);
        if (fills) raster.AddEdge(a.x, a.y, b.x, b.y);
        if (strokes) StrokeSegment(shore, a, b, halfWidth);
        a = b;
      }
    }
  }

  // Between the columns the edges and the stroke wrote to, the coverage does not change, so those
  // pixels are one word, made once.
  float coverage = 0.0F;
  std::uint32_t word = 0;
  const auto setCoverage = [&](float value) {
    coverage = value;
    word = Word(sea.MixedTo(land, coverage));
  };
  for (int row = 0; row < kTileSize; ++row) {
    std::uint8_t* out = rgba.data() + static_cast<std::ptrdiff_t>(row) * kTileSize * 4;
    float* shoreRow = buffers->shore.data() + static_cast<std::ptrdiff_t>(row) * kTileSize;
    int& shoreBegin = buffers->shoreBegin[static_cast<std::size_t>(row)];
    int& shoreEnd = buffers->shoreEnd[static_cast<std::size_t>(row)];
    int x = 0;
    // Pixels [x, to) at the current coverage, the shoreline mixed in where it is drawn.
    const auto flushTo = [&](int to) {
      const int shoreFrom = std::clamp(shoreBegin, x, to);
      const int shoreTo = std::clamp(shoreEnd, shoreFrom, to);
      FillWords(out + static_cast<std::ptrdiff_t>(x) * 4, shoreFrom - x, word);
      for (int column = shoreFrom; column < shoreTo; ++column) {
        std::uint8_t* pixel = out + static_cast<std::ptrdiff_t>(column) * 4;
        if (shoreRow[column] == 0.0F) {
          std::memcpy(pixel, &word, sizeof word);
          continue;
        }
        sea.MixedTo(land, coverage).MixedTo(shoreline, shoreRow[column] * shoreOpacity).Write(pixel);
        shoreRow[column] = 0.0F;
      }
      FillWords(out + static_cast<std::ptrdiff_t>(shoreTo) * 4, to - shoreTo, word);
      x = to;
    };
    setCoverage(0.0F);
    raster.TakeRow(row, [&](int column, float value) {
      flushTo(column);
      if (value != coverage) setCoverage(value);
      flushTo(column + 1);
    });
    flushTo(kTileSize);
    shoreBegin = kTileSize;
    shoreEnd = 0;
  }
  ReturnBuffers(std::move(buffers));
  return {kTileSize, kTileSize, std::move(rgba)};
}

}  // namespace mapview
