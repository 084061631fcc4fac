/*
 * Renders tiles from coastline data and checks their pixels, by colour counts and by comparison
 * with a second renderer. The fixture's tests share one loaded coastline, while each gets its own
 * basemap. Helpers find the pixel under a position or sort a tile's pixels into land, sea, blends
 * of both and the rest, using the palette of the style drawn. PlainTile redraws a tile from every
 * edge without shortcuts, and the last tests need the basemap to match it byte for byte, over the
 * real coast and over rings made in code.
 */
#include "mapview/offline_basemap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "mapview/basemap_palette.h"
#include "mapview/coverage_raster.h"
#include "mapview/stroke.h"

namespace mapview {
namespace {

constexpr GeoPosition kPicoRuivo{-16.9431, 32.7587};
constexpr GeoPosition kFunchal{-16.91, 32.655};
constexpr GeoPosition kOffFunchal{-16.91, 32.625};
constexpr GeoPosition kFunchalShore{-16.91, 32.6460};  // on the shore, by the marina
constexpr GeoPosition kBetweenMadeiraAndDesertas{-17.10, 32.55};

struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb&) const = default;
};

Rgb Pixel(const engine::Texture& tile, int x, int y) {
  // Pixels lie row by row, four bytes each: with a 256-pixel width, (3, 2) starts at (2 * 256 + 3)
  // * 4 = 2060. The coordinates aren't checked, so they must lie within the tile.
  const auto* p = tile.Pixels().data() + (static_cast<std::size_t>(y) * tile.Width() + x) * 4;
  return {p[0], p[1], p[2]};
}

Rgb Bytes(const engine::Color& c) {
  // Rounds to the nearest byte as PlainTile does, so 0.5 becomes 128; a plain cast would give 127
  // and miss matching pixels. Channels must lie in 0 to 1, as nothing clamps them here.
  const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0F)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

// The pixel of the tile that holds the position.
Rgb PixelAt(const engine::Texture& tile, TileId id, GeoPosition position) {
  // World coordinates count pixels at the tile's own zoom, so taking off the tile's corner leaves
  // the pixel within it: with 256-pixel tiles, world x 800.7 in tile column 3 gives 800 - 768 =
  // 32. The tile must hold the position, or the pixel falls outside.
  const WorldPoint world = ToWorld(position, id.zoom);
  return Pixel(tile, static_cast<int>(world.x) - id.x * kTileSize, static_cast<int>(world.y) - id.y * kTileSize);
}

struct Census {
  int land = 0;
  int sea = 0;
  int between = 0;  // on the line from the sea colour to the land colour, neither end
  int other = 0;
};

Census Count(const engine::Texture& tile, const BasemapPalette& palette) {
  const Rgb sea = Bytes(palette.sea);
  const Rgb land = Bytes(palette.land);
  Census census;
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const Rgb p = Pixel(tile, x, y);
      if (p == sea) {
        ++census.sea;
      } else if (p == land) {
        ++census.land;
      } else {
        // The red channel gives the place on the line from sea to land, and green and blue must
        // agree with it within 1.5 to allow for rounding. With red going from 20 to 120 and green
        // from 40 to 80, red 45 gives t = 0.25 and green must be 49, 50 or 51. Sea and land need
        // different reds, or this divides by zero.
        const double t = static_cast<double>(p.r - sea.r) / (land.r - sea.r);
        const auto near = [t](int v, int from, int to) { return std::abs(from + t * (to - from) - v) <= 1.5; };
        ++(t > 0.0 && t < 1.0 && near(p.g, sea.g, land.g) && near(p.b, sea.b, land.b) ? census.between : census.other);
      }
    }
  }
  return census;
}

class OfflineBasemapTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object is made, so coastline_ is loaded by the time each
  // test constructs basemap_ from it.
  static void SetUpTestSuite() { coastline_ = Coastline::Load(BRELMO_COASTLINE_FILE); }

  static Coastline coastline_;
  OfflineBasemap basemap_{coastline_};
};

Coastline OfflineBasemapTest::coastline_;

TEST_F(OfflineBasemapTest, TilesAreFullSizeRgba) {
  const engine::Texture tile = basemap_.RenderTile(TileAt(kFunchal, 12), "google.terrain");
  EXPECT_EQ(tile.Width(), kTileSize);
  EXPECT_EQ(tile.Height(), kTileSize);
  for (std::size_t i = 3; i < tile.Pixels().size(); i += 4) ASSERT_EQ(tile.Pixels()[i], 255);
}

TEST_F(OfflineBasemapTest, OpenOceanIsAllSea) {
  for (const char* style : {"google.terrain", "google.satellite", "google.relief"}) {
    const Census census = Count(basemap_.RenderTile({10, 462, 414}, style), PaletteForStyle(style));
    EXPECT_EQ(census.sea, kTileSize * kTileSize) << style;
  }
}

TEST_F(OfflineBasemapTest, TheInteriorOfMadeiraIsLand) {
  const TileId id = TileAt(kPicoRuivo, 12);
  const Census census = Count(basemap_.RenderTile(id, "google.satellite"), PaletteForStyle("google.satellite"));
  EXPECT_GT(census.land, kTileSize * kTileSize * 95 / 100);
}

TEST_F(OfflineBasemapTest, LandAndSeaAreWhereTheyAreAtEveryZoom) {
  const BasemapPalette& palette = PaletteForStyle("google.relief");
  for (int zoom = 5; zoom <= 18; ++zoom) {
    const TileId land = TileAt(kPicoRuivo, zoom);
    EXPECT_EQ(PixelAt(basemap_.RenderTile(land, "google.relief"), land, kPicoRuivo), Bytes(palette.land)) << zoom;
    const TileId sea = TileAt(kBetweenMadeiraAndDesertas, zoom);
    EXPECT_EQ(PixelAt(basemap_.RenderTile(sea, "google.relief"), sea, kBetweenMadeiraAndDesertas), Bytes(palette.sea))
        << zoom;
  }
}

TEST_F(OfflineBasemapTest, FunchalsCoastIsAntiAliased) {
  const BasemapPalette& palette = PaletteForStyle("google.satellite");
  for (const int zoom : {12, 13, 16}) {
    const TileId id = TileAt(kFunchalShore, zoom);
    const engine::Texture tile = basemap_.RenderTile(id, "google.satellite");
    const Census census = Count(tile, palette);
    EXPECT_GT(census.land, 1000) << zoom;
    EXPECT_GT(census.sea, 1000) << zoom;
    EXPECT_GT(census.between, 50) << zoom;
    // Holds for a style that strokes no shoreline: a line in its own colour would put pixels off
    // the sea-to-land blend, which the road map test relies on.
    EXPECT_EQ(census.other, 0) << zoom;
  }
  // The town is on land, the bay south of it is sea.
  const TileId id = TileAt(kFunchal, 13);
  // One tile is drawn for both places, so they must share it; an ASSERT stops the test before a
  // pixel outside the tile is read.
  ASSERT_EQ(TileAt(kOffFunchal, 13), id);
  const engine::Texture tile = basemap_.RenderTile(id, "google.satellite");
  EXPECT_EQ(PixelAt(tile, id, kFunchal), Bytes(palette.land));
  EXPECT_EQ(PixelAt(tile, id, kOffFunchal), Bytes(palette.sea));
}

TEST_F(OfflineBasemapTest, TheRoadMapDrawsAShoreline) {
  const BasemapPalette& palette = PaletteForStyle("google.terrain");
  const Census census = Count(basemap_.RenderTile(TileAt(kFunchal, 13), "google.terrain"), palette);
  EXPECT_GT(census.other, 100);
  EXPECT_GT(census.land, 1000);
  EXPECT_GT(census.sea, 1000);
}

TEST_F(OfflineBasemapTest, EachStyleHasItsOwnLook) {
  const TileId id = TileAt(kFunchal, 13);
  const engine::Texture terrain = basemap_.RenderTile(id, "google.terrain");
  const engine::Texture satellite = basemap_.RenderTile(id, "google.satellite");
  const engine::Texture relief = basemap_.RenderTile(id, "google.relief");
  for (const GeoPosition& p : {kFunchal, kOffFunchal}) {
    EXPECT_NE(PixelAt(terrain, id, p), PixelAt(satellite, id, p));
    EXPECT_NE(PixelAt(terrain, id, p), PixelAt(relief, id, p));
    EXPECT_NE(PixelAt(satellite, id, p), PixelAt(relief, id, p));
  }
  // Satellite: dark sea, land darker than the road map's.
  const Rgb sea = PixelAt(satellite, id, kOffFunchal);
  EXPECT_LT(sea.r + sea.g + sea.b, 3 * 60);
  EXPECT_EQ(PixelAt(terrain, id, kFunchal), Bytes(PaletteForStyle("google.terrain").land));
  // An unknown style text draws the road map.
  EXPECT_EQ(basemap_.RenderTile(id, "osm.mapnik").Pixels(), terrain.Pixels());
  EXPECT_EQ(basemap_.RenderTile(id, "").Pixels(), terrain.Pixels());
}

TEST(OfflineBasemapWithoutDataTest, AMissingCoastlineDrawsSeaOnly) {
  engine::LogCapture log;
  const OfflineBasemap basemap(Coastline::Load("/nonexistent/coastline.bin"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  const Census census = Count(basemap.RenderTile(TileAt(kPicoRuivo, 12), "google.terrain"), PaletteForStyle(""));
  EXPECT_EQ(census.sea, kTileSize * kTileSize);
}

TEST(OfflineBasemapWithoutDataTest, AnOpenRingMadeInCodeIsClosed) {
  // A square of land half a tile wide, given without repeating its first corner.
  const TileId id{14, 7000, 6000};
  const GeoBounds tile = TileBounds(id);
  const double midLon = (tile.west + tile.east) / 2;
  // Latitude isn't linear in Mercator rows, so the middle row is converted back from world pixels;
  // averaging north and south would miss the pixel boundary and blur the edge.
  const double midLat = FromWorld({(id.x + 0.5) * kTileSize, (id.y + 0.5) * kTileSize}, id.zoom).latitude;
  // The ring reaches a degree past the tile's west and south edges and has its opposite corner at
  // the centre, so it fills exactly the south-west quarter. The edge from the last point back to
  // the first has to be supplied by the code that uses the ring.
  const Coastline coastline({-180, -85, 180, 85},
                            {{{tile.west - 1, tile.south - 1}, {midLon, tile.south - 1}, {midLon, midLat}, {tile.west - 1, midLat}}});
  const BasemapPalette& palette = PaletteForStyle("google.satellite");
  const Census census = Count(OfflineBasemap(coastline).RenderTile(id, "google.satellite"), palette);
  EXPECT_EQ(census.land, kTileSize * kTileSize / 4);
  EXPECT_EQ(census.sea, kTileSize * kTileSize * 3 / 4);
}

// Every edge of every ring reaching the tile into a fresh raster and stroke, then one blend per
// pixel: the renderer at its plainest. The basemap may skip work, but never change a byte of it.
engine::Texture PlainTile(const Coastline& coastline, TileId tile, std::string_view style) {
  const BasemapPalette& palette = PaletteForStyle(style);
  const double scale = WorldSize(tile.zoom) / kTileSize;
  const double originX = static_cast<double>(tile.x) * kTileSize;
  const double originY = static_cast<double>(tile.y) * kTileSize;
  const double halfWidth = palette.shoreWidth / 2.0;
  CoverageRaster raster(kTileSize, kTileSize);
  std::vector<float> shore(static_cast<std::size_t>(kTileSize) * kTileSize, 0.0F);
  for (const CoastRing& ring : coastline.Rings()) {
    if (ring.size() < 2) continue;
    const auto local = [&](const GeoPosition& p) {
      // Projects at zoom 0 and scales up afterwards. Projecting at the tile's zoom could round
      // differently in the last bits, and the comparison is byte for byte.
      const WorldPoint w = ToWorld(p, 0);
      return WorldPoint{w.x * scale - originX, w.y * scale - originY};
    };
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const WorldPoint a = local(ring[i]);
      // The modulo joins the last point to the first. A ring that already repeats its first point
      // gets an edge of no length here.
      const WorldPoint b = local(ring[(i + 1) % ring.size()]);
      raster.AddEdge(a.x, a.y, b.x, b.y);
      if (palette.shoreWidth > 0.0F) StrokeSegment({shore, kTileSize, kTileSize}, a, b, halfWidth);
    }
  }
  const std::vector<float> coverage = raster.Resolve();
  const auto channels = [](const engine::Color& c) {
    return std::array<float, 3>{std::clamp(c.r, 0.0F, 1.0F) * 255.0F, std::clamp(c.g, 0.0F, 1.0F) * 255.0F,
                                std::clamp(c.b, 0.0F, 1.0F) * 255.0F};
  };
  const auto sea = channels(palette.sea);
  const auto land = channels(palette.land);
  const auto line = channels(palette.shore);
  engine::Texture texture(kTileSize, kTileSize);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    for (std::size_t c = 0; c < 3; ++c) {
      // Coverage runs from 0 for sea to 1 for land: sea 20, land 120 and coverage 0.25 give 45.
      // The shoreline then goes over that: with line colour 0, stroke 0.5 and alpha 0.8, 45 - 45 *
      // 0.4 = 27.
      float v = sea[c] + (land[c] - sea[c]) * coverage[i];
      if (palette.shoreWidth > 0.0F) v = v + (line[c] - v) * (shore[i] * palette.shore.a);
      texture.MutablePixels()[i * 4 + c] = static_cast<std::uint8_t>(v + 0.5F);
    }
    texture.MutablePixels()[i * 4 + 3] = 255;
  }
  return texture;
}

// The tiles of a block around each place, at every zoom from the whole island to single streets.
void ExpectTheSameAsThePlainRenderer(const Coastline& coastline, const std::vector<GeoPosition>& places, int radius) {
  // One basemap draws all the tiles, so whatever it may keep between calls is tested too, while
  // PlainTile starts fresh for each.
  const OfflineBasemap basemap(coastline);
  int compared = 0;
  for (const char* style : {"google.terrain", "google.satellite"}) {
    for (int zoom = 5; zoom <= 18; ++zoom) {
      for (const GeoPosition& place : places) {
        const TileId centre = TileAt(place, zoom);
        for (int dy = -radius; dy <= radius; ++dy) {
          for (int dx = -radius; dx <= radius; ++dx) {
            const TileId tile{zoom, centre.x + dx, centre.y + dy};
            const bool same = basemap.RenderTile(tile, style).Pixels() == PlainTile(coastline, tile, style).Pixels();
            EXPECT_TRUE(same) << style << " " << zoom << "/" << tile.x << "/" << tile.y;
            ++compared;
          }
        }
      }
    }
  }
  // An empty list of places would otherwise pass without comparing anything.
  EXPECT_GT(compared, 0);
}

TEST_F(OfflineBasemapTest, EveryByteAsThePlainRendererGivesIt) {
  ExpectTheSameAsThePlainRenderer(coastline_, {kFunchalShore, kPicoRuivo, {-16.33, 33.06}, {-17.25, 32.81}}, 1);
}

TEST(OfflineBasemapWithoutDataTest, EveryByteAsThePlainRendererGivesItForAwkwardRings) {
  // Around one tile: a ring far taller than the tile that passes left of it, so only its rows
  // count; a hole drawn clockwise in an island; a ring without its first point repeated; a thin
  // spike that crosses the tile; a ring just above the tile, within the shoreline's reach.
  const TileId id{14, 7000, 6000};
  const GeoBounds tile = TileBounds(id);
  const double w = tile.east - tile.west;
  const double h = tile.north - tile.south;
  // Gives positions in units of the tile: (0, 0) is its south-west corner, (1, 1) its north-east.
  // The last ring's 1.0001 is thus 0.0001 of a tile above the top, about 0.03 of a pixel in a
  // 256-pixel tile.
  const auto at = [&](double x, double y) { return GeoPosition{tile.west + x * w, tile.south + y * h}; };
  const Coastline coastline({-180, -85, 180, 85},
                            {{at(-3, -40), at(-0.5, -40), at(-0.2, 40), at(-3, 40), at(-3, -40)},
                             {at(0.1, 0.1), at(0.9, 0.1), at(0.9, 0.9), at(0.1, 0.9), at(0.1, 0.1)},
                             {at(0.3, 0.3), at(0.3, 0.7), at(0.7, 0.7), at(0.7, 0.3), at(0.3, 0.3)},
                             {at(0.45, 0.45), at(0.55, 0.45), at(0.5, 0.55)},
                             {at(-2, 0.52), at(3, 0.5), at(-2, 0.51), at(-2, 0.52)},
                             {at(0.2, 1.0001), at(0.8, 1.0001), at(0.8, 1.3), at(0.2, 1.3), at(0.2, 1.0001)}});
  ExpectTheSameAsThePlainRenderer(coastline, {at(0.5, 0.5)}, 1);
}

}  // namespace
}  // namespace mapview
