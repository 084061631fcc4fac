// The offline basemap's tiles of Funchal's shore at zooms 11 to 17 (the tile on the shore and its
// eight neighbours, so land, sea and coast tiles all count), side by side with cairo filling and
// stroking the same projected rings into a 256-pixel surface of its own: the same culling of
// rings by their box, the same colours, the shoreline of the road map. Times are per tile.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mapview/coastline.h"
#include "mapview/offline_basemap.h"
#include "mapview/web_mercator.h"

#ifdef BRELMO_BENCH_CAIRO
#include <cairo.h>

#include <algorithm>
#include <limits>

#include "mapview/basemap_palette.h"
#endif

namespace {

using mapview::TileId;

constexpr mapview::GeoPosition kFunchalShore{-16.91, 32.6412};
constexpr const char* kStyle = "google.terrain";

// The coastline is loaded on the first call and then shared by both renderers. Both benchmarks
// call this before their timed loops, so reading the file is not counted in the times.
const mapview::Coastline& Madeira() {
  static const mapview::Coastline coastline = mapview::Coastline::Load(BRELMO_COASTLINE_FILE);
  return coastline;
}

// Nine tiles, row by row from the north-west, since tile y grows southwards. Neighbours are
// neither wrapped nor clamped, which holds for this point at zooms 11 to 17, far from the edges of
// the world.
std::vector<TileId> ShoreTiles(int zoom) {
  const TileId centre = mapview::TileAt(kFunchalShore, zoom);
  std::vector<TileId> tiles;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) tiles.push_back({zoom, centre.x + dx, centre.y + dy});
  }
  return tiles;
}

// One iteration draws the whole set, so the plain time column is for nine tiles. The inverted rate
// divides the time by the tile count: 100 iterations in 0.09 s are 900 tiles, or 0.0001 s each.
void PerTile(benchmark::State& state, std::size_t tiles) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tiles));
  state.counters["per_tile"] = benchmark::Counter(static_cast<double>(state.iterations() * tiles),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OfflineBasemapTile(benchmark::State& state) {
  const mapview::OfflineBasemap basemap(Madeira());
  const std::vector<TileId> tiles = ShoreTiles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const TileId& tile : tiles) {
      engine::Texture texture = basemap.RenderTile(tile, kStyle);
      benchmark::DoNotOptimize(texture.Pixels().data());
    }
  }
  PerTile(state, tiles.size());
}

#ifdef BRELMO_BENCH_CAIRO
struct Ring {
  std::vector<mapview::WorldPoint> points;  // zoom-0 world pixels
  mapview::WorldPoint min;
  mapview::WorldPoint max;
};

// Each box starts inside out, so the first point sets both corners. A ring without points keeps
// the infinite box, which the culling test in BM_CairoTile always skips, so front() is not reached
// on an empty ring.
std::vector<Ring> ProjectedMadeira() {
  std::vector<Ring> rings;
  for (const mapview::CoastRing& coast : Madeira().Rings()) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Ring ring{{}, {kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
    for (const mapview::GeoPosition& position : coast) {
      const mapview::WorldPoint p = mapview::ToWorld(position, 0);
      ring.points.push_back(p);
      ring.min = {std::min(ring.min.x, p.x), std::min(ring.min.y, p.y)};
      ring.max = {std::max(ring.max.x, p.x), std::max(ring.max.y, p.y)};
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}

void SetColour(cairo_t* cr, const engine::Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void BM_CairoTile(benchmark::State& state) {
  const std::vector<Ring> rings = ProjectedMadeira();
  const std::vector<TileId> tiles = ShoreTiles(static_cast<int>(state.range(0)));
  const mapview::BasemapPalette& palette = mapview::PaletteForStyle(kStyle);
  for (auto _ : state) {
    for (const TileId& tile : tiles) {
      // Factor from the rings' zoom-0 pixels to pixels at the tile's zoom; it doubles with each
      // level, giving 2048 at zoom 11. Subtracting the tile's origin afterwards makes the
      // coordinates local to the surface.
      const double scale = mapview::WorldSize(tile.zoom) / mapview::kTileSize;
      const double originX = static_cast<double>(tile.x) * mapview::kTileSize;
      const double originY = static_cast<double>(tile.y) * mapview::kTileSize;
      // Half the stroke plus one pixel, divided by scale because the boxes are in zoom-0 units.
      // Without it, a ring just outside the tile would lose the part of its shoreline that reaches
      // in.
      const double margin = (palette.shoreWidth / 2.0 + 1.0) / scale;
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, mapview::kTileSize, mapview::kTileSize);
      cairo_t* cr = cairo_create(surface);
      SetColour(cr, palette.sea);
      cairo_paint(cr);
      bool any = false;
      for (const Ring& ring : rings) {
        if (ring.max.x < originX / scale - margin || ring.min.x > (originX + mapview::kTileSize) / scale + margin ||
            ring.max.y < originY / scale - margin || ring.min.y > (originY + mapview::kTileSize) / scale + margin) {
          continue;
        }
        // The rings that pass gather in one path, filled and stroked once after the loop; a tile
        // of open sea skips both.
        any = true;
        cairo_move_to(cr, ring.points.front().x * scale - originX, ring.points.front().y * scale - originY);
        for (const mapview::WorldPoint& p : ring.points)
          cairo_line_to(cr, p.x * scale - originX, p.y * scale - originY);
        cairo_close_path(cr);
      }
      if (any) {
        SetColour(cr, palette.land);
        // Keeps the path for the stroke below; a plain cairo_fill would clear it.
        cairo_fill_preserve(cr);
        if (palette.shoreWidth > 0.0F) {
          SetColour(cr, palette.shore);
          cairo_set_line_width(cr, palette.shoreWidth);
          cairo_stroke(cr);
        }
      }
      // The context lets go of its reference first, the flush completes pending drawing before the
      // pixels are read, and the surface goes last because it owns them.
      cairo_destroy(cr);
      cairo_surface_flush(surface);
      benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
      cairo_surface_destroy(surface);
    }
  }
  PerTile(state, tiles.size());
}
#endif

// Both renderers at one zoom one after the other, so each ratio compares runs of nearly the same
// moment.
const bool registered = [] {
  for (int zoom = 11; zoom <= 17; ++zoom) {
    benchmark::RegisterBenchmark("BM_OfflineBasemapTile", BM_OfflineBasemapTile)
        ->ArgName("zoom")
        ->Arg(zoom)
        ->Unit(benchmark::kMicrosecond);
#ifdef BRELMO_BENCH_CAIRO
    benchmark::RegisterBenchmark("BM_CairoTile", BM_CairoTile)
        ->ArgName("zoom")
        ->Arg(zoom)
        ->Unit(benchmark::kMicrosecond);
#endif
  }
  // The value only gives the variable something to hold: initialising it registers the benchmarks
  // before main runs.
  return true;
}();

}  // namespace
