/*
 * Drives a built map through code, fingers, wheel and location fixes, and checks the position,
 * zoom, nodes and pixels that come out. Each test builds its own scene, 450 by 800 with the map at
 * zoom 12 unless it says otherwise. Pointer moves are queued on the runtime's input and take
 * effect when a frame runs. The gesture tests note the place under a screen point beforehand and
 * ask afterwards where that place is drawn, which checks pan, zoom and pivot together. Tests that
 * read tile pictures first run frames until the tiles are drawn.
 */
#include "mapview/tile_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/node.h"
#include "engine/testing/input_driver.h"
#include "mapview/basemap_palette.h"
#include "mapview/drawing_layer.h"
#include "mapview/location_service.h"
#include "mapview/marker_manager.h"
#include "support/map_scene.h"

namespace mapview {
namespace {

using testing::kFunchal;
using testing::MapScene;

// Longitude comes first. It differs from the place the scene starts at, so moving here is a real
// change and notifies.
constexpr GeoPosition kMachico{-16.766, 32.717};

struct Counts {
  int position = 0;
  int zoom = 0;
};

// The listeners keep a reference to counts and are not removed, so counts must outlive whatever
// the map still notifies.
Counts& Watch(TileMap& map, Counts& counts) {
  map.onChangePosition.AddListener([&counts] { ++counts.position; });
  map.onChangeZoom.AddListener([&counts] { ++counts.zoom; });
  return counts;
}

// The tolerance is in screen units and holds for each axis by itself; places go through a
// projection and floats, so exact equality would be too strict.
void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(TileMapTest, ChangesByCodeNotifyAndListenersComeAndGoOneByOne) {
  MapScene scene;
  TileMap& map = *scene.map;
  int positions = 0;
  int zooms = 0;
  int other = 0;
  const auto first = map.onChangePosition.AddListener([&] { ++positions; });
  const auto second = map.onChangePosition.AddListener([&] { ++other; });
  map.onChangeZoom.AddListener([&] { ++zooms; });

  map.SetPosition(kMachico);
  EXPECT_EQ(positions, 1);
  EXPECT_DOUBLE_EQ(map.Position().longitude, kMachico.longitude);
  EXPECT_DOUBLE_EQ(map.Position().latitude, kMachico.latitude);
  map.SetZoom(14);
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(map.Zoom(), 14);

  // The value AddListener returned picks out one listener. The second one stays, so other reaches
  // 2 after two moves while positions stays at 1.
  map.onChangePosition.RemoveListener(first);
  map.SetPosition(kFunchal);
  EXPECT_EQ(positions, 1);
  EXPECT_EQ(other, 2);
  map.onChangePosition.RemoveListener(second);

  // Limits: a zoom past them is clamped, and no change is no notification.
  map.SetZoomRange(5, 15);
  // The zoom of 14 lies within 5 to 15 and is left alone. Asking for 30 then goes from 14 to 15,
  // the second notification; 15 again is no change; -3 goes to 5, the third.
  map.SetZoom(30);
  EXPECT_EQ(map.Zoom(), 15);
  EXPECT_EQ(zooms, 2);
  map.SetZoom(15);
  EXPECT_EQ(zooms, 2);
  map.SetZoom(-3);
  EXPECT_EQ(map.Zoom(), 5);
  EXPECT_EQ(zooms, 3);
}

TEST(TileMapTest, TheStyleTextReadsBackExactlyAndChangesTheLook) {
  MapScene scene;
  TileMap& map = *scene.map;
  EXPECT_EQ(map.Style(), "google.terrain");
  ASSERT_TRUE(scene.FramesUntilTilesDrawn());
  const auto* firstTile = scene.map->TileLayer()->Child(0).GetComponent<engine::Image>();
  // Holds the terrain sprite itself, so its pixels can still be compared after the image has been
  // given another one.
  const auto terrainTile = firstTile->GetSprite();
  // The text is kept as given: capitals, a trailing space and an empty style come back untouched,
  // whatever look they lead to.
  for (const char* style : {"google.satellite", "google.relief", "Google.Satellite ", ""}) {
    map.SetStyle(style);
    EXPECT_EQ(map.Style(), style);
  }
  map.SetStyle("google.satellite");
  ASSERT_TRUE(scene.FramesUntilTilesDrawn());
  EXPECT_NE(firstTile->GetSprite()->texture->Pixels(), terrainTile->texture->Pixels());
  EXPECT_EQ(map.Style(), "google.satellite");
}

TEST(TileMapTest, ScreenPointsFollowTheMapsPlaceOnTheScreen) {
  MapScene scene;
  // The map below a 100-unit header.
  scene.mapNode->Stretch(0, 100, 0, 0);
  TileMap& map = *scene.map;
  // The map now covers y 100 to 800, so its centre is at 100 + 700 / 2 = 450, not at the middle of
  // the screen.
  ExpectNear(map.ScreenPointOf(kFunchal), {225.0F, 450.0F}, 1e-3F);
  for (const int zoom : {8, 12, 17}) {
    map.SetZoom(zoom);
    // The map's top left corner, a point just inside the bottom right one and a fractional point
    // each go to a place and back, at a low, middle and high zoom.
    for (const engine::Vec2 point : {engine::Vec2{0, 100}, engine::Vec2{449, 799}, engine::Vec2{37.5F, 512.25F}}) {
      ExpectNear(map.ScreenPointOf(map.PositionAtScreenPoint(point)), point, 2e-3F);
    }
  }
  map.SetZoom(12);
  EXPECT_TRUE(map.InsideVisibleMap(kFunchal));
  EXPECT_FALSE(map.InsideVisibleMap({-16.91, 32.90}));
  // A y of 60 is on the screen but within the header, so the place there counts as outside the
  // map; 120 is just below the header.
  EXPECT_FALSE(map.InsideVisibleMap(map.PositionAtScreenPoint({225.0F, 60.0F})));
  EXPECT_TRUE(map.InsideVisibleMap(map.PositionAtScreenPoint({225.0F, 120.0F})));
}

TEST(TileMapTest, ADragPansByTheDraggedDistance) {
  MapScene scene;
  Counts counts;
  Watch(*scene.map, counts);
  const engine::Vec2 from{200.0F, 400.0F};
  const engine::Vec2 to{320.0F, 250.0F};
  const GeoPosition grabbed = scene.map->PositionAtScreenPoint(from);
  scene.runtime.Input().PointerDown(0, from);
  scene.Frame();
  for (int i = 1; i <= 10; ++i) {
    // Ten equal steps of 12 right and 15 up, each in a frame of its own.
    scene.runtime.Input().PointerMove(0, engine::Vec2::Lerp(from, to, static_cast<float>(i) / 10.0F));
    scene.Frame();
  }
  EXPECT_TRUE(scene.map->IsTouched());
  // The grabbed place ends under the finger, so no part of the way may be lost, not even what it
  // takes to tell a drag from a tap.
  ExpectNear(scene.map->ScreenPointOf(grabbed), to, 0.01F);
  // One of the ten steps may pass without a notification.
  EXPECT_GE(counts.position, 9);
  EXPECT_EQ(counts.zoom, 0);
  scene.runtime.Input().PointerUp(0, to);
  scene.Frame();
  EXPECT_FALSE(scene.map->IsTouched());
}

TEST(TileMapTest, APinchThatDoublesTheFingersDistanceZoomsInOneLevelAboutTheMidpoint) {
  MapScene scene;
  Counts counts;
  Watch(*scene.map, counts);
  const engine::Vec2 middle{180.0F, 500.0F};
  const GeoPosition underMiddle = scene.map->PositionAtScreenPoint(middle);
  auto& input = scene.runtime.Input();
  // The fingers start 100 apart, which is the distance the zoom steps below are reckoned against.
  input.PointerDown(0, middle - engine::Vec2{50.0F, 0.0F});
  input.PointerDown(1, middle + engine::Vec2{50.0F, 0.0F});
  scene.Frame();
  for (int i = 1; i <= 10; ++i) {
    // Half the distance grows from 55 to 100, so the fingers end 200 apart: twice the start, one
    // level up from 12, and a single notification on the way.
    const float half = 50.0F + 5.0F * static_cast<float>(i);
    input.PointerMove(0, middle - engine::Vec2{half, 0.0F});
    input.PointerMove(1, middle + engine::Vec2{half, 0.0F});
    scene.Frame();
  }
  EXPECT_EQ(scene.map->Zoom(), 13);
  EXPECT_EQ(counts.zoom, 1);
  ExpectNear(scene.map->ScreenPointOf(underMiddle), middle, 0.01F);

  // Back to the starting distance and on to about a third of it: two levels under the start.
  for (int i = 1; i <= 15; ++i) {
    // Half the distance shrinks from 94.5 to 17.5, so the fingers end 35 apart. Against the
    // starting 100 that is log2(0.35), about -1.51 levels, and the map must settle on the whole
    // level 10.
    const float half = 100.0F - 5.5F * static_cast<float>(i);
    input.PointerMove(0, middle - engine::Vec2{half, 0.0F});
    input.PointerMove(1, middle + engine::Vec2{half, 0.0F});
    scene.Frame();
  }
  EXPECT_EQ(scene.map->Zoom(), 10);
  // The place under the midpoint holds after zooming both ways, so the steps do not add up to a
  // drift.
  ExpectNear(scene.map->ScreenPointOf(underMiddle), middle, 0.01F);
  input.PointerUp(0, middle);
  input.PointerUp(1, middle);
  scene.Frames(2);
  EXPECT_FALSE(scene.map->IsTouched());
}

TEST(TileMapTest, TheWheelZoomsOneLevelPerNotchAboutThePointer) {
  MapScene scene;
  Counts counts;
  Watch(*scene.map, counts);
  const engine::Vec2 pointer{100.0F, 200.0F};
  const GeoPosition under = scene.map->PositionAtScreenPoint(pointer);
  constexpr float kNotch = engine::kWheelAxisPerNotch;
  engine::testing::WheelAt(scene.runtime, pointer, kNotch);
  EXPECT_EQ(scene.map->Zoom(), 13);
  ExpectNear(scene.map->ScreenPointOf(under), pointer, 0.01F);
  // Three notches in one turn go straight from 13 to 10 and notify once, which is why the zoom
  // count is 2 and not 4.
  engine::testing::WheelAt(scene.runtime, pointer, -3 * kNotch);
  EXPECT_EQ(scene.map->Zoom(), 10);
  ExpectNear(scene.map->ScreenPointOf(under), pointer, 0.01F);
  EXPECT_EQ(counts.zoom, 2);
  // Half notches add up.
  engine::testing::WheelAt(scene.runtime, pointer, kNotch / 2);
  EXPECT_EQ(scene.map->Zoom(), 10);
  // The first half notch changed no level but must be remembered; with this one it makes a whole
  // notch.
  engine::testing::WheelAt(scene.runtime, pointer, kNotch / 2);
  EXPECT_EQ(scene.map->Zoom(), 11);

  // At the limit the wheel changes nothing and says nothing.
  scene.map->SetZoom(scene.map->MaxZoom());
  // Copied after SetZoom, which may notify by itself. The position count matters too: the pointer
  // is off the centre, so a zoom about it would move the map.
  const Counts before = counts;
  engine::testing::WheelAt(scene.runtime, pointer, kNotch);
  EXPECT_EQ(counts.zoom, before.zoom);
  EXPECT_EQ(counts.position, before.position);
}

TEST(TileMapTest, ADoubleTapZoomsInAboutTheTapAndASingleTapDoesNot) {
  MapScene scene;
  const engine::Vec2 tap{300.0F, 600.0F};
  engine::testing::TapAt(scene.runtime, tap);
  // Half a second goes by so that the next tap starts a new pair instead of making a double tap
  // with this one.
  scene.runtime.RunFor(0.5);
  EXPECT_EQ(scene.map->Zoom(), 12);
  // The second tap a little off the first still makes a double tap, about the second point.
  const engine::Vec2 second = tap + engine::Vec2{4.0F, -3.0F};
  // Taken before the taps, while the map is still at zoom 12. The second point is 5 units from the
  // first, and the zoom has to pivot on it.
  const GeoPosition underSecond = scene.map->PositionAtScreenPoint(second);
  engine::testing::TapAt(scene.runtime, tap);
  engine::testing::TapAt(scene.runtime, second);
  EXPECT_EQ(scene.map->Zoom(), 13);
  ExpectNear(scene.map->ScreenPointOf(underSecond), second, 0.01F);
}

TEST(TileMapTest, TheTilesAreImagesOfTheOfflineBasemapAndTheTownIsOnTheCoast) {
  MapScene scene;
  scene.map->SetZoom(13);
  ASSERT_TRUE(scene.FramesUntilTilesDrawn());
  const engine::Vec2 town = scene.map->ScreenPointOf(kFunchal);
  const engine::Image* shown = nullptr;
  int tiles = 0;
  for (const auto& child : scene.map->TileLayer()->Children()) {
    // The layer may hold nodes that are switched off and show no tile; they are left out of the
    // count.
    if (!child->ActiveSelf()) continue;
    ++tiles;
    const auto* image = child->GetComponent<engine::Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    if (child->WorldRect().Contains(town)) shown = image;
  }
  EXPECT_GE(tiles, 6);
  ASSERT_NE(shown, nullptr);
  const BasemapPalette& palette = PaletteForStyle("google.terrain");
  // Palette colours run from 0 to 1 and texture bytes from 0 to 255. The match below is exact, so
  // blended pixels along the coast count as neither land nor sea.
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0F)); };
  int land = 0;
  int sea = 0;
  const auto& pixels = shown->GetSprite()->texture->Pixels();
  // Four bytes make a pixel, and the fourth, alpha, is not compared. The tile under the town has
  // to hold plenty of both colours.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    if (pixels[i] == byte(palette.land.r) && pixels[i + 1] == byte(palette.land.g) && pixels[i + 2] == byte(palette.land.b)) ++land;
    if (pixels[i] == byte(palette.sea.r) && pixels[i + 1] == byte(palette.sea.g) && pixels[i + 2] == byte(palette.sea.b)) ++sea;
  }
  EXPECT_GT(land, 5000);
  EXPECT_GT(sea, 5000);
}

TEST(TileMapTest, MarkersStandOnTheirPositionsAboveTheTiles) {
  MapScene scene;
  MarkerManager& markers = *scene.markers;
  const auto pin = testing::SolidPicture(20, 30, engine::Color::Hex(0xFF0000));
  Marker& own = markers.Create(kFunchal, pin);
  Marker& plain = markers.Create(kMachico);
  scene.Frame();
  const engine::Node& layer = *scene.map->MarkerLayer();
  // A later sibling is drawn over an earlier one, so this order puts the markers on top of the
  // tiles.
  EXPECT_GT(layer.SiblingIndex(), scene.map->TileLayer()->SiblingIndex());
  const engine::Rect drawn = layer.Child(0).WorldRect();
  // A marker stands on the middle of its bottom edge, not on its centre.
  ExpectNear({drawn.Center().x, drawn.Bottom()}, scene.map->ScreenPointOf(kFunchal), 1e-3F);
  EXPECT_FLOAT_EQ(drawn.height, 30.0F);
  EXPECT_EQ(own.PixelHeight(), 30);
  // Without a default picture the plain marker has nothing to show.
  EXPECT_EQ(plain.PixelHeight(), 0);
  EXPECT_FALSE(layer.Child(1).ActiveSelf());

  markers.SetDefaultPicture(testing::SolidPicture(8, 12, engine::Color::Hex(0x00FF00)));
  scene.Frame();
  // The default picture is used for drawing and for the height, but is not written into the
  // marker, so Picture stays null.
  EXPECT_EQ(plain.Picture(), nullptr);
  EXPECT_EQ(plain.PixelHeight(), 12);
  EXPECT_TRUE(layer.Child(1).ActiveSelf());
  EXPECT_EQ(layer.Child(1).GetComponent<engine::Image>()->GetSprite()->texture, markers.DefaultPicture());

  // Moved with the map, and gone once removed.
  scene.map->PanBy({30.0F, 0.0F});
  // Read without a frame in between: PanBy moves the marker nodes at once.
  const engine::Rect panned = layer.Child(0).WorldRect();
  EXPECT_NEAR(panned.Center().x, drawn.Center().x + 30.0F, 1e-3F);
  // The ref turns false once the marker is gone; the reference own must not be used after Remove.
  const auto ref = own.Ref();
  markers.Remove(own);
  EXPECT_FALSE(ref);
  scene.Frame();
  EXPECT_EQ(markers.Count(), 1);
  // The nodes are handed out again in marker order: child 0 now shows the remaining marker, and
  // child 1 is switched off rather than taken from the layer.
  EXPECT_EQ(layer.Child(0).GetComponent<engine::Image>()->GetSprite()->texture, markers.DefaultPicture());
  EXPECT_FALSE(layer.Child(1).ActiveSelf());
}

TEST(TileMapTest, ReplacingEveryMarkerKeepsTheNewOnesInCreationOrder) {
  MapScene scene;
  MarkerManager& markers = *scene.markers;
  MarkerManager& other = scene.runtime.Root().CreateChild("other markers").AddComponent<MarkerManager>();
  const Marker& stranger = other.Create(kFunchal);
  std::vector<Marker*> old;
  for (int i = 0; i < 6; ++i) old.push_back(&markers.Create({kFunchal.longitude + 0.01 * i, kFunchal.latitude}));
  // A redraw makes the new generation before the old one goes, as the map's pointers do.
  std::vector<const Marker*> made;
  for (int i = 0; i < 4; ++i) made.push_back(&markers.Create({kMachico.longitude + 0.01 * i, kMachico.latitude}));
  // The old markers go in a mixed order, from the middle and both ends, while four new ones stand
  // behind them; each removal must free just its own marker and leave the others in order.
  for (const int i : {3, 0, 5, 1, 4, 2}) {
    const auto ref = old[static_cast<std::size_t>(i)]->Ref();
    markers.Remove(*old[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(ref) << i;
  }
  // Neither a marker already gone nor one of another manager changes anything.
  markers.Remove(*made[0]);
  markers.Remove(*made[0]);
  markers.Remove(stranger);
  made.erase(made.begin());
  made.push_back(&markers.Create(kFunchal));
  made.push_back(&markers.Create(kMachico));
  markers.Remove(*made[1]);
  // The list made mirrors what the manager should hold. Of the four new markers the first went,
  // two were added and the second of those left went, so four remain, in creation order.
  made.erase(made.begin() + 1);

  ASSERT_EQ(markers.Count(), static_cast<int>(made.size()));
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(markers.Items()[i].get(), made[i]) << i;
    EXPECT_EQ(&markers.At(static_cast<int>(i)), made[i]) << i;
  }
  EXPECT_EQ(other.Count(), 1);
  // The map draws the markers that are left, and only those.
  markers.SetDefaultPicture(testing::SolidPicture(8, 12, engine::Color::Hex(0x00FF00)));
  scene.Frame();
  int shown = 0;
  const engine::Node& layer = *scene.map->MarkerLayer();
  // Only active nodes count, as the layer can keep spare ones that are switched off.
  for (int i = 0; i < layer.ChildCount(); ++i) shown += layer.Child(i).ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, static_cast<int>(made.size()));
}

TEST(TileMapTest, LinesAreDrawnAntiAliasedOverTheTilesUntilRemoved) {
  MapScene scene;
  const GeoPosition west = scene.map->PositionAtScreenPoint({50.0F, 400.0F});
  const GeoPosition east = scene.map->PositionAtScreenPoint({400.0F, 400.0F});
  scene.drawing->AddLine({west, east}, {0.0F, 0.0F, 1.0F, 1.0F}, 3.0F);
  scene.Frame();
  engine::Node& layer = *scene.map->LineLayer();
  ASSERT_TRUE(layer.ActiveInHierarchy());
  // Bound once and read again after the pan, so the test relies on the overlay being redrawn into
  // the same texture.
  const engine::Texture& overlay = *layer.GetComponent<engine::Image>()->GetSprite()->texture;
  EXPECT_EQ(overlay.Width(), 450);
  EXPECT_EQ(overlay.Height(), 800);
  const engine::Color onLine = overlay.GetPixel(200, 400);
  EXPECT_FLOAT_EQ(onLine.b, 1.0F);
  EXPECT_FLOAT_EQ(onLine.r, 0.0F);
  EXPECT_FLOAT_EQ(onLine.a, 1.0F);
  const float edge = overlay.GetPixel(200, 398).a;  // half a pixel of the line's edge
  EXPECT_GT(edge, 0.2F);
  EXPECT_LT(edge, 0.8F);
  EXPECT_FLOAT_EQ(overlay.GetPixel(200, 390).a, 0.0F);
  // The line starts at x 50, so nothing may be drawn at 20.
  EXPECT_FLOAT_EQ(overlay.GetPixel(20, 400).a, 0.0F);

  // The line moves with the map.
  scene.map->PanBy({0.0F, 100.0F});
  // The line went from y 400 to 500 without a frame, and its old place must have been cleared.
  EXPECT_FLOAT_EQ(overlay.GetPixel(200, 500).a, 1.0F);
  EXPECT_FLOAT_EQ(overlay.GetPixel(200, 400).a, 0.0F);

  // An index past the end is ignored: the one line, at index 0, stays.
  scene.drawing->RemoveAt(3);
  EXPECT_EQ(scene.drawing->Count(), 1);
  scene.drawing->RemoveAt(0);
  scene.Frame();
  EXPECT_FALSE(layer.ActiveSelf());
}

TEST(TileMapTest, TheLocationServiceMovesAFollowingMapOnlyOnceItHasAFix) {
  MapScene scene;
  LocationService& location = *scene.location;
  EXPECT_EQ(location.Position(), (engine::Vec2{0.0F, 0.0F}));
  location.SetFollow(true);
  // Without a fix the service reports (0, 0), and following must not take the map there.
  EXPECT_DOUBLE_EQ(scene.map->Position().longitude, kFunchal.longitude);
  location.SetEmulatedPosition({-16.766F, 32.717F});
  // The fix is held in floats and the map in doubles, hence a tolerance instead of an exact match.
  EXPECT_NEAR(scene.map->Position().longitude, -16.766, 1e-5);
  EXPECT_NEAR(scene.map->Position().latitude, 32.717, 1e-5);
  location.SetFollow(false);
  location.SetEmulatedPosition({-17.0F, 32.8F});
  EXPECT_NEAR(scene.map->Position().longitude, -16.766, 1e-5);
  // Turning following on goes straight to the latest fix, taken while it was off, without waiting
  // for another.
  location.SetFollow(true);
  EXPECT_NEAR(scene.map->Position().longitude, -17.0, 1e-5);
}

TEST(TileMapTest, ABuiltMapStartsAtTheEmulatedPositionWhenOneIsGiven) {
  MapViewSettings view = MapScene::FunchalView();
  view.emulatedPosition = engine::Vec2{-16.927F, 32.658F};
  MapScene scene(view);
  // An emulated position in the settings counts as a fix from the start; without one, as in the
  // plain scene below, there is none.
  EXPECT_TRUE(scene.location->HasFix());
  EXPECT_EQ(scene.location->Position(), (engine::Vec2{-16.927F, 32.658F}));
  MapScene plain;
  EXPECT_FALSE(plain.location->HasFix());
}

}  // namespace
}  // namespace mapview
