/*
 * Checks the conversion between positions in degrees and world points, and the tile numbers and
 * bounds that rest on it. The zoom sets the scale: the world is a square 256 * 2^zoom units wide
 * with its origin in the north-west, so x grows eastward and y southward. TileAt and TileBounds
 * are also held against each other, so a change to the scale or the edge rule in one shows up in
 * the other.
 */
#include "mapview/web_mercator.h"

#include <gtest/gtest.h>

namespace mapview {
namespace {

TEST(WebMercatorTest, PositionsSurviveTheRoundTripAtEveryZoom) {
  const GeoPosition positions[] = {
      {-16.91, 32.65}, {0.0, 0.0}, {-179.999, -85.0}, {179.999, 85.0}, {139.69, 35.69}, {-0.0001, 51.48}};
  for (const int zoom : {0, 5, 10, 12, 15, 18, 21}) {
    for (const GeoPosition& position : positions) {
      const GeoPosition back = FromWorld(ToWorld(position, zoom), zoom);
      ASSERT_NEAR(back.longitude, position.longitude, 1e-9) << "zoom " << zoom;
      ASSERT_NEAR(back.latitude, position.latitude, 1e-9) << "zoom " << zoom;
    }
  }
}

TEST(WebMercatorTest, WorldCornersAndCentre) {
  for (const int zoom : {0, 3, 12}) {
    // Each zoom step doubles the side: zoom 3 gives 256 * 8 = 2048.
    const double size = 256.0 * (1 << zoom);
    EXPECT_DOUBLE_EQ(WorldSize(zoom), size);
    const WorldPoint centre = ToWorld({0.0, 0.0}, zoom);
    EXPECT_NEAR(centre.x, size / 2, 1e-9);
    EXPECT_NEAR(centre.y, size / 2, 1e-9);
    const WorldPoint northWest = ToWorld({-180.0, kMaxLatitude}, zoom);
    EXPECT_NEAR(northWest.x, 0.0, 1e-9);
    EXPECT_NEAR(northWest.y, 0.0, 1e-6);
    // Beyond the square's latitude the point stays on the world's edge.
    EXPECT_NEAR(ToWorld({180.0, -89.9}, zoom).y, size, 1e-6);
  }
}

TEST(WebMercatorTest, FunchalTileNumbers) {
  const GeoPosition funchal{-16.91, 32.65};
  // Zoom 10 has 1024 columns: (-16.91 + 180) / 360 * 1024 is about 463.9, cut down to 463.
  EXPECT_EQ(TileAt(funchal, 10), (TileId{10, 463, 413}));
  EXPECT_EQ(TileAt(funchal, 15), (TileId{15, 14844, 13236}));
}

TEST(WebMercatorTest, TileBoundsHoldTheirTile) {
  const GeoBounds world = TileBounds({0, 0, 0});
  EXPECT_NEAR(world.west, -180.0, 1e-9);
  EXPECT_NEAR(world.east, 180.0, 1e-9);
  EXPECT_NEAR(world.north, kMaxLatitude, 1e-9);
  EXPECT_NEAR(world.south, -kMaxLatitude, 1e-9);

  const GeoBounds funchal = TileBounds({10, 463, 413});
  // The west edge of column 463 is 463 / 1024 * 360 - 180 = -17.2265625, and the east edge is one
  // tile, 0.3515625 degrees, further.
  EXPECT_NEAR(funchal.west, -17.2265625, 1e-9);
  EXPECT_NEAR(funchal.east, -16.875, 1e-9);
  EXPECT_NEAR(funchal.south, 32.54681317351515, 1e-9);
  EXPECT_NEAR(funchal.north, 32.84267363195431, 1e-9);
  EXPECT_TRUE(funchal.Contains({-16.91, 32.65}));

  // Just inside each corner lies in the same tile; the shared edges belong to the next tiles.
  const TileId tile{15, 14844, 13236};
  const GeoBounds b = TileBounds(tile);
  const double e = 1e-9;
  EXPECT_EQ(TileAt({b.west + e, b.north - e}, 15), tile);
  EXPECT_EQ(TileAt({b.east - e, b.south + e}, 15), tile);
  EXPECT_EQ(TileAt({b.east, b.south}, 15), (TileId{15, 14845, 13237}));
}

TEST(WebMercatorTest, TileAtClampsToTheWorld) {
  // Zoom 4 has columns 0 to 15. Longitude 180 would fall on column 16, so it is held at 15.
  EXPECT_EQ(TileAt({180.0, -89.0}, 4), (TileId{4, 15, 15}));
  EXPECT_EQ(TileAt({-200.0, 89.0}, 4), (TileId{4, 0, 0}));
}

}  // namespace
}  // namespace mapview
