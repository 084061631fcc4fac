/*
 * Checks the conversion between geographic positions and points in a 450 by 800 view, and how
 * panning and zooming change it. The tests build a transform with a helper, move it, and compare
 * where known positions land. They also cover the limits on zoom, latitude and centre, the wrap at
 * the antimeridian, and the choice and order of the visible tiles.
 */
#include "mapview/map_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace mapview {
namespace {

constexpr engine::Vec2 kView{450.0F, 800.0F};

MapTransform At(GeoPosition centre, int zoom, int minZoom = 0, int maxZoom = 20) {
  MapTransform transform;
  // The range is set before the zoom, because SetZoom clamps to the range in force.
  transform.SetZoomRange(minZoom, maxZoom);
  transform.SetZoom(zoom);
  transform.SetCentre(centre);
  transform.SetViewSize(kView);
  return transform;
}

TEST(MapTransformTest, ViewPointsAndPositionsRoundTripAtSeveralZooms) {
  const GeoPosition funchal{-16.91, 32.65};
  for (const int zoom : {3, 8, 12, 16, 18}) {
    const MapTransform transform = At(funchal, zoom);
    const engine::Vec2 centre = transform.ViewPoint(funchal);
    EXPECT_FLOAT_EQ(centre.x, kView.x / 2) << zoom;
    EXPECT_FLOAT_EQ(centre.y, kView.y / 2) << zoom;
    for (const engine::Vec2 point : {engine::Vec2{0, 0}, engine::Vec2{450, 800}, engine::Vec2{17.25F, 611.5F}}) {
      const engine::Vec2 back = transform.ViewPoint(transform.PositionAt(point));
      ASSERT_NEAR(back.x, point.x, 1e-3) << zoom;
      ASSERT_NEAR(back.y, point.y, 1e-3) << zoom;
    }
    // One tile's width east is exactly 256 view units right of the centre.
    const GeoPosition east = FromWorld({ToWorld(funchal, zoom).x + kTileSize, ToWorld(funchal, zoom).y}, zoom);
    EXPECT_NEAR(transform.ViewPoint(east).x, kView.x / 2 + kTileSize, 1e-3) << zoom;
  }
}

TEST(MapTransformTest, AcrossTheAntimeridianTheNearestCopyIsShown) {
  const MapTransform transform = At({179.99, 0.0}, 10);
  // The two longitudes are 0.02 degrees apart across the line, though their numbers differ by
  // 359.98. At zoom 10 the world is 262144 units wide, so the point lies about 15 units right of
  // the centre.
  const engine::Vec2 east = transform.ViewPoint({-179.99, 0.0});
  EXPECT_GT(east.x, kView.x / 2);
  EXPECT_LT(east.x, kView.x / 2 + 100);
  MapTransform panned = transform;
  // Moving the content 200 units left takes the centre about 0.27 degrees east, from 179.99 past
  // 180, so it must wrap to about -179.74.
  panned.Pan({-200.0F, 0.0F});
  EXPECT_GE(panned.Centre().longitude, -180.0);
  EXPECT_LT(panned.Centre().longitude, -179.0);
}

TEST(MapTransformTest, ZoomAndLatitudeStayWithinTheirLimits) {
  MapTransform transform = At({-16.9, 32.6}, 10, 5, 14);
  transform.SetZoom(20);
  EXPECT_EQ(transform.Zoom(), 14);
  transform.SetZoom(1);
  EXPECT_EQ(transform.Zoom(), 5);
  // Changing the range alone must pull the current zoom of 5 up to the new minimum.
  transform.SetZoomRange(8, 9);
  EXPECT_EQ(transform.Zoom(), 8);
  transform.SetCentre({0.0, 89.9});
  EXPECT_DOUBLE_EQ(transform.Centre().latitude, kMaxLatitude);
  // Content pulled down moves the centre north, where it is already at the limit, so nothing may
  // change.
  transform.Pan({0.0F, 1e6F});
  EXPECT_DOUBLE_EQ(transform.Centre().latitude, kMaxLatitude);
}

TEST(MapTransformTest, PanMovesTheContentWithTheFinger) {
  MapTransform transform = At({-16.91, 32.65}, 12);
  // The position under (100, 300) has to end at (140, 275), the same point shifted by the pan.
  const GeoPosition under = transform.PositionAt({100.0F, 300.0F});
  transform.Pan({40.0F, -25.0F});
  const engine::Vec2 moved = transform.ViewPoint(under);
  EXPECT_NEAR(moved.x, 140.0F, 1e-3);
  EXPECT_NEAR(moved.y, 275.0F, 1e-3);
}

TEST(MapTransformTest, ZoomAboutKeepsThePointUnderThePointer) {
  MapTransform transform = At({-16.91, 32.65}, 12);
  const engine::Vec2 pointer{120.0F, 650.0F};
  const GeoPosition under = transform.PositionAt(pointer);
  // Each zoom starts from the result of the one before, so an error in keeping the point would
  // build up over the steps.
  for (const int zoom : {13, 11, 18}) {
    transform.ZoomAbout(zoom, pointer);
    EXPECT_EQ(transform.Zoom(), zoom);
    const engine::Vec2 p = transform.ViewPoint(under);
    EXPECT_NEAR(p.x, pointer.x, 1e-2) << zoom;
    EXPECT_NEAR(p.y, pointer.y, 1e-2) << zoom;
  }
}

TEST(MapTransformTest, TheCentreStaysInItsBoundsWhateverMovesIt) {
  const GeoBounds bounds{-17.8, 32.1, -15.8, 33.45};
  MapTransform transform = At({0.0, 0.0}, 10);
  transform.SetCentreBounds(bounds);
  // Brought inside at once.
  EXPECT_DOUBLE_EQ(transform.Centre().longitude, bounds.east);
  EXPECT_DOUBLE_EQ(transform.Centre().latitude, bounds.south);
  // Captures the transform by reference, so each call checks its state at that moment.
  const auto inside = [&](const char* what) {
    EXPECT_TRUE(bounds.Contains(transform.Centre())) << what;
    // The projection agrees with the clamped centre.
    const engine::Vec2 centre = transform.ViewPoint(transform.Centre());
    EXPECT_NEAR(centre.x, kView.x / 2, 1e-3) << what;
    EXPECT_NEAR(centre.y, kView.y / 2, 1e-3) << what;
  };
  transform.SetCentre({-30.0, 50.0});
  inside("set far north-west");
  EXPECT_DOUBLE_EQ(transform.Centre().longitude, bounds.west);
  // Adds up to 100000 units, about 137 degrees at zoom 10, against a box only 2 degrees wide.
  for (int i = 0; i < 50; ++i) transform.Pan({-2000.0F, 0.0F});
  inside("panned far east");
  // Keeping the corner's position fixed would carry the centre far out, since a unit at zoom 4
  // spans 64 times what it does at zoom 10. The bounds take precedence over the fixed point.
  transform.ZoomAbout(4, {0.0F, 0.0F});
  inside("zoomed out about a corner");
  transform.PlaceAt({10.0, -40.0}, kView / 2.0F, 12);
  inside("placed far away");
  // A point inside the bounds is kept exactly.
  transform.SetCentre({-16.9, 32.7});
  EXPECT_DOUBLE_EQ(transform.Centre().longitude, -16.9);
  EXPECT_DOUBLE_EQ(transform.Centre().latitude, 32.7);
  // Without bounds the map goes anywhere again.
  transform.SetCentreBounds(std::nullopt);
  transform.SetCentre({100.0, -20.0});
  EXPECT_DOUBLE_EQ(transform.Centre().longitude, 100.0);
}

TEST(MapTransformTest, VisibleTilesCoverTheViewOnceNearestFirst) {
  const MapTransform transform = At({-16.91, 32.65}, 12);
  const std::vector<TileSlot> slots = transform.VisibleTiles();
  ASSERT_FALSE(slots.empty());
  // With tiles sorted by distance from the view's centre, the first has to be the one that
  // contains it.
  EXPECT_EQ(slots.front().tile, TileAt({-16.91, 32.65}, 12));
  std::set<std::pair<int, int>> seen;
  double covered = 0.0;
  float last = 0.0F;
  for (const TileSlot& slot : slots) {
    // The insertion reports false for a column and row already seen, so a repeated slot fails
    // here.
    EXPECT_TRUE(seen.insert({slot.column, slot.tile.y}).second);
    // Tiles are clipped to the view, so only their visible part is counted. With no slot repeated,
    // the parts must add up to 450 * 800 = 360000; a gap would leave the sum short.
    const float left = std::max(0.0F, slot.topLeft.x);
    const float right = std::min(kView.x, slot.topLeft.x + kTileSize);
    const float top = std::max(0.0F, slot.topLeft.y);
    const float bottom = std::min(kView.y, slot.topLeft.y + kTileSize);
    ASSERT_GT(right - left, 0.0F);
    ASSERT_GT(bottom - top, 0.0F);
    covered += (right - left) * (bottom - top);
    // Adding half a tile gives the tile's middle, whose distance from the view's centre sets the
    // order. The small allowance covers rounding between tiles that are equally far away.
    const engine::Vec2 d = slot.topLeft + engine::Vec2{128, 128} - kView / 2;
    EXPECT_GE(d.Length(), last - 1e-3F);
    last = d.Length();
  }
  EXPECT_NEAR(covered, kView.x * kView.y, 1.0);
  // Tiles stand edge to edge: each one's corner is a whole number of tiles from the first's.
  for (const TileSlot& slot : slots) {
    const engine::Vec2 offset = slot.topLeft - slots.front().topLeft;
    EXPECT_FLOAT_EQ(std::fmod(offset.x, 256.0F), 0.0F);
    EXPECT_FLOAT_EQ(std::fmod(offset.y, 256.0F), 0.0F);
  }
}

TEST(MapTransformTest, BeyondTheWorldsEdgesNoTilesAreAsked) {
  // At zoom 1 the world is two tiles, or 512 units, on each side. Centred on its top edge, the
  // upper 400 units of the view lie outside it, and no tile with a negative row may be returned
  // for them.
  const MapTransform transform = At({0.0, kMaxLatitude}, 1);
  for (const TileSlot& slot : transform.VisibleTiles()) {
    EXPECT_GE(slot.tile.y, 0);
    EXPECT_LT(slot.tile.y, 2);
    EXPECT_GE(slot.tile.x, 0);
    EXPECT_LT(slot.tile.x, 2);
  }
}

}  // namespace
}  // namespace mapview
