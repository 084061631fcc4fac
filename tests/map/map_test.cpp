/*
 * Checks the map controller from outside: commands go in through its methods, and the results are
 * read back from the map, inertia and marker objects it drives. Most tests build a
 * ControllerScene, set an emulated device position or issue a command, and compare what the
 * controller reports with what those objects hold. Distance and bearing are static functions, so
 * their tests call them directly and use a scene just for the variants that start from the user.
 * The current controller is also reachable through Map::Instance(), so its lifetime is checked
 * first. The settings test needs no scene at all.
 */
#include "map/map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/log.h"
#include "engine/testing/input_driver.h"
#include "map_scene.h"
#include "mapview/location_service.h"
#include "mapview/map_inertia.h"
#include "mapview/marker_manager.h"
#include "mapview/tile_map.h"

namespace map {
namespace {

using testing::ControllerScene;

TEST(MapInstanceTest, TheControllerIsTheInstanceFromItsCreationToItsDestruction) {
  EXPECT_EQ(Map::Instance(), nullptr);
  {
    ControllerScene scene;
    EXPECT_EQ(Map::Instance(), scene.controller);
    EXPECT_TRUE(scene.controller->CheckIfMarkersExist());
    // The instance must be gone as soon as Destroy returns, with no frame in between. The frame
    // that follows shows that later processing does not bring it back.
    scene.controller->GetNode().Destroy();
    EXPECT_EQ(Map::Instance(), nullptr);
    scene.Frame();
    EXPECT_EQ(Map::Instance(), nullptr);
  }
  // Built but not yet placed in the scene, a controller is already the instance.
  engine::testing::PlatformDoubles doubles;
  // The order of these locals matters: http and prefab are built on the runtime, and locals are
  // destroyed in reverse order, so the runtime outlives both.
  engine::Runtime runtime;
  engine::HttpClient http(runtime);
  const MapTemplate prefab(testing::TestSettings("http://127.0.0.1:9", ""), http);
  {
    // The built node lives until the end of this block. The instance has to disappear with it,
    // which the check after the block confirms.
    const auto node = prefab.Build(runtime);
    EXPECT_EQ(Map::Instance(), node->GetComponent<Map>());
  }
  EXPECT_EQ(Map::Instance(), nullptr);
}

TEST(MapPositionTest, ExactlyZeroIsNoFixAndTheFallbackStandsInForTheUser) {
  struct Case {
    engine::Vec2 device;
    bool valid;
  };
  // The cases close in on the threshold from both sides. Components of 1e-6 and 9e-6 in size still
  // count as no fix, while 1e-5 in one component is enough for a valid one, even with the other at
  // zero.
  for (const Case& c : {Case{{0.0F, 0.0F}, false}, Case{{1e-6F, 0.0F}, false}, Case{{0.0F, -9e-6F}, false},
                        Case{{1e-5F, 0.0F}, true}, Case{{-16.9F, 32.65F}, true}}) {
    // A new scene for each case keeps a position set by an earlier one from leaking into the next.
    ControllerScene scene;
    scene.controller->myLocation->SetEmulatedPosition(c.device);
    EXPECT_EQ(scene.controller->IsMyLocationValid(), c.valid) << c.device.x << "," << c.device.y;
    const engine::Vec2 user = scene.controller->FindMyPosition();
    EXPECT_EQ(user, c.valid ? c.device : Map::kFallbackPosition);
  }
  ControllerScene fresh;
  EXPECT_FALSE(fresh.controller->IsMyLocationValid());
  // The numbers are written out here because the loop compares with the constant itself and would
  // not notice a change to its value.
  EXPECT_EQ(fresh.controller->FindMyPosition(), (engine::Vec2{-16.927F, 32.658F}));
}

TEST(MapPositionTest, CentringOnTheUserNeedsAFixAndFollowingKeepsTheMapThere) {
  ControllerScene scene;
  Map& map = *scene.controller;
  const engine::Vec2 before = map.GetMapLocationCoordenates();
  // Without a fix this must leave the map alone. FindMyPosition would offer the fallback, but
  // centring on it would present a made-up place as the user's.
  map.GoToMyLocation();
  EXPECT_EQ(map.GetMapLocationCoordenates(), before);

  map.GoToTheseCoordinates({-17.2F, 32.72F});
  // The map keeps doubles while the argument is a float. Widening -17.2F does not give the double
  // -17.2, so the expected value goes through the same conversion.
  EXPECT_DOUBLE_EQ(map.map->Position().longitude, static_cast<double>(-17.2F));
  EXPECT_EQ(map.GetMapLocationCoordenates(), (engine::Vec2{-17.2F, 32.72F}));
  EXPECT_EQ(map.map->Zoom(), 12);

  map.myLocation->SetEmulatedPosition({-16.766F, 32.717F});
  map.GoToMyLocation();
  EXPECT_EQ(map.GetMapLocationCoordenates(), (engine::Vec2{-16.766F, 32.717F}));
  // Moves the map away from the user first, so that the next check proves that switching following
  // on recentres immediately, without waiting for a new position.
  map.GoToTheseCoordinates({-17.0F, 32.8F});
  map.FollowMyLocation(true);
  EXPECT_EQ(map.GetMapLocationCoordenates(), (engine::Vec2{-16.766F, 32.717F}));
  // While following, a new device position moves the map within this call; no frame is run before
  // the check.
  map.myLocation->SetEmulatedPosition({-16.9F, 32.64F});
  EXPECT_EQ(map.GetMapLocationCoordenates(), (engine::Vec2{-16.9F, 32.64F}));
  map.FollowMyLocation(false);
  // Once following is off, the map stays at the last followed place although the device moves on.
  map.myLocation->SetEmulatedPosition({-16.8F, 32.7F});
  EXPECT_EQ(map.GetMapLocationCoordenates(), (engine::Vec2{-16.9F, 32.64F}));
}

TEST(MapDistanceTest, HaversineWithSinglePrecisionPi) {
  // This is the float nearest to pi, widened to double. It differs from the double-precision value
  // by about 9e-8, so exact comparison catches a switch of constant.
  EXPECT_EQ(Map::toRad(180.0), 3.1415927410125732);
  EXPECT_NE(Map::toRad(180.0), std::numbers::pi);
  const engine::Vec2 funchal{-16.91F, 32.65F};
  const engine::Vec2 machico{-16.766F, 32.717F};
  EXPECT_EQ(Map::Check_Distance_by_Coordinates_From_Two_Location(funchal, funchal), 0.0F);
  // Compared exactly and not within a tolerance: a rewrite of the formula that rounds differently
  // in the two directions fails here.
  EXPECT_EQ(Map::Check_Distance_by_Coordinates_From_Two_Location(funchal, machico),
            Map::Check_Distance_by_Coordinates_From_Two_Location(machico, funchal));
  EXPECT_NEAR(Map::Check_Distance_by_Coordinates_From_Two_Location(funchal, machico), 15.3F, 0.2F);
  // One degree along a meridian: 6371 km times the single-precision pi over 180.
  const float degree = Map::Check_Distance_by_Coordinates_From_Two_Location({-16.9F, 32.0F}, {-16.9F, 33.0F});
  // The product is about 111.1949 km. It is rounded to float before the comparison, because the
  // function's result is held as one.
  EXPECT_EQ(degree, static_cast<float>(6371.0 * 3.1415927410125732 / 180.0));
  EXPECT_NEAR(degree, 111.19F, 0.005F);

  ControllerScene scene;
  // No fix: measured from the fallback position.
  EXPECT_EQ(scene.controller->Check_Distance_by_Coordinates_From_Your_Location(Map::kFallbackPosition), 0.0F);
  scene.controller->myLocation->SetEmulatedPosition(machico);
  EXPECT_EQ(scene.controller->Check_Distance_by_Coordinates_From_Your_Location(machico), 0.0F);
  // With a fix, the measurement starts at the device and must match the two-point function to the
  // last bit.
  EXPECT_EQ(scene.controller->Check_Distance_by_Coordinates_From_Your_Location(funchal),
            Map::Check_Distance_by_Coordinates_From_Two_Location(machico, funchal));
}

// Worked values, from an independent haversine and initial-course computation in double
// precision: the marinas of Funchal and Porto Santo, the fallback position, and the cardinal
// courses along the equator and a meridian.
TEST(MapBearingTest, TrueBearingAndRangeFollowTheGreatCircleOfTheDistance) {
  // Points carry longitude in x and latitude in y, so going from {0, 0} to {0, 1} is due north,
  // bearing 0, and to {1, 0} is due east, bearing 90.
  struct Case {
    engine::Vec2 from;
    engine::Vec2 to;
    float kilometres;
    float nauticalMiles;
    float bearing;
  };
  const engine::Vec2 funchal{-16.9115F, 32.6455F};
  const engine::Vec2 portoSanto{-16.3153F, 33.0597F};
  // The first two rows are one leg sailed both ways. The distance is the same, but the return
  // bearing is 230.57 and not 50.25 + 180 = 230.25, because the course along a great circle
  // changes on the way.
  for (const Case& c : {Case{funchal, portoSanto, 72.27F, 39.02F, 50.25F},
                        Case{portoSanto, funchal, 72.27F, 39.02F, 230.57F},
                        Case{Map::kFallbackPosition, portoSanto, 72.52F, 39.16F, 51.82F},
                        Case{Map::kFallbackPosition, funchal, 2.01F, 1.085F, 133.76F},
                        Case{{0.0F, 0.0F}, {0.0F, 1.0F}, 111.19F, 60.04F, 0.0F},
                        Case{{0.0F, 0.0F}, {1.0F, 0.0F}, 111.19F, 60.04F, 90.0F},
                        Case{{0.0F, 1.0F}, {0.0F, 0.0F}, 111.19F, 60.04F, 180.0F},
                        Case{{0.0F, 0.0F}, {-1.0F, 0.0F}, 111.19F, 60.04F, 270.0F}}) {
    const float km = Map::Check_Distance_by_Coordinates_From_Two_Location(c.from, c.to);
    EXPECT_NEAR(km, c.kilometres, 0.01F) << c.from.x << "," << c.from.y;
    // A nautical mile is 1.852 km, so 72.27 km comes to 39.02.
    EXPECT_NEAR(km / Map::kKilometresPerNauticalMile, c.nauticalMiles, 0.01F) << c.from.x << "," << c.from.y;
    const float bearing = Map::BearingBetween(c.from, c.to);
    EXPECT_NEAR(bearing, c.bearing, 0.01F) << c.from.x << "," << c.from.y;
    // Bearings are kept in the half-open range from 0 to 360: due west has to come out as 270 and
    // not -90, and due north as 0 and not 360.
    EXPECT_GE(bearing, 0.0F);
    EXPECT_LT(bearing, 360.0F);
  }
  ControllerScene scene;
  EXPECT_EQ(scene.controller->BearingFromYourLocation(portoSanto),
            Map::BearingBetween(Map::kFallbackPosition, portoSanto));
  scene.controller->myLocation->SetEmulatedPosition(portoSanto);
  EXPECT_NEAR(scene.controller->BearingFromYourLocation(funchal), 230.57F, 0.01F);
}

TEST(MapStyleTest, MapTypesAreStyleTextsAndOnlySatelliteIsSatellite) {
  ControllerScene scene;
  Map& map = *scene.controller;
  EXPECT_FALSE(map.Is_MapTypeSatellite());
  struct Case {
    Map::MapType type;
    const char* style;
    bool satellite;
  };
  for (const Case& c : {Case{Map::MapType::satellite, "google.satellite", true}, Case{Map::MapType::relief, "google.relief", false},
                        Case{Map::MapType::terrain, "google.terrain", false}}) {
    map.ChangeMapType(c.type);
    EXPECT_EQ(map.map->Style(), c.style);
    EXPECT_EQ(map.Is_MapTypeSatellite(), c.satellite) << c.style;
  }
  // Pins the number behind the enumerator, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(Map::MapType::relief), 2);
  // Sets the style on the map itself, past the controller. The answer follows the map's current
  // style text, and the comparison is case-sensitive.
  map.map->SetStyle("Google.satellite");
  EXPECT_FALSE(map.Is_MapTypeSatellite());
}

TEST(MapStopTest, DisablingDropsEverySubscriberAndEnablingAddsOne) {
  ControllerScene scene;
  Map& map = *scene.controller;
  int a = 0;
  int b = 0;
  map.OnMapStop([&a] { ++a; }, true);
  map.OnMapStop([&a] { ++a; }, true);
  // Passing false clears the whole event, including both earlier subscriptions of the other
  // callback, and does not add the one passed in.
  map.OnMapStop([&b] { ++b; }, false);
  EXPECT_TRUE(map.inertia->onMapStopped.Empty());
  engine::testing::Drag(scene.runtime, {100.0F, 400.0F}, {300.0F, 300.0F}, 0.2);
  // Three seconds give a fling time to glide out, so a stop still to come would be counted.
  scene.runtime.RunFor(3.0);
  EXPECT_EQ(a + b, 0);

  // Enabling again adds just this callback; the ones dropped before do not return.
  map.OnMapStop([&b] { ++b; }, true);
  engine::testing::Drag(scene.runtime, {100.0F, 400.0F}, {300.0F, 300.0F}, 0.2);
  scene.runtime.RunFor(3.0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
}

TEST(MapMarkerTest, MarkersTakeTheDefaultPictureAndTheNumberMeansNothing) {
  ControllerScene scene;
  Map& map = *scene.controller;
  mapview::MarkerManager& markers = *map.markers;
  map.CreateMarker({-16.91F, 32.65F}, nullptr, 7);
  const auto flag = mapview::testing::SolidPicture(10, 40, engine::Color::Hex(0xFF0000));
  map.CreateMarker({-16.8F, 32.7F}, flag, -3);
  mapview::Marker* anchor = map.CreateMarker_UiBubble({-16.77F, 32.72F});
  ASSERT_EQ(markers.Count(), 3);
  // A marker created with null keeps null as its own picture, and the default is filled in when it
  // is shown. Remove_GeoPoints relies on that difference.
  EXPECT_EQ(markers.At(0).Picture(), nullptr);
  EXPECT_EQ(markers.At(0).ShownPicture(), markers.DefaultPicture());
  EXPECT_EQ(markers.At(0).PixelHeight(), 24);
  EXPECT_EQ(markers.At(0).Label(), "");
  EXPECT_DOUBLE_EQ(markers.At(0).Position().longitude, static_cast<double>(-16.91F));
  EXPECT_EQ(markers.At(1).Picture(), flag);
  EXPECT_EQ(markers.At(1).PixelHeight(), 40);
  // The returned pointer refers to the marker held by the manager, not to a copy.
  EXPECT_EQ(&markers.At(2), anchor);
  EXPECT_EQ(anchor->ShownPicture(), markers.DefaultPicture());

  // Moves the marker last made by CreateMarker, at index 1, and not the bubble anchor created
  // after it.
  map.Update_Marker({-17.0F, 32.8F});
  EXPECT_DOUBLE_EQ(markers.At(1).Position().longitude, static_cast<double>(-17.0F));
  map.Remove_Marker(nullptr);
  EXPECT_EQ(markers.Count(), 3);
  map.Remove_Marker(&markers.At(1));
  ASSERT_EQ(markers.Count(), 2);
  // Removing an earlier marker shifts the anchor from index 2 to 1, yet pointers to it stay valid.
  EXPECT_EQ(&markers.At(1), anchor);
  map.Remove_Marker(anchor);
  // The marker this would move has been removed, so the call must do nothing and leave the
  // remaining one in place.
  map.Update_Marker({-10.0F, 30.0F});
  ASSERT_EQ(markers.Count(), 1);
  EXPECT_DOUBLE_EQ(markers.At(0).Position().longitude, static_cast<double>(-16.91F));
}

TEST(MapMarkerTest, RemovingGeoPointsDropsOnlyTheMarkersWithoutAPictureAndLogsEach) {
  ControllerScene scene;
  Map& map = *scene.controller;
  const auto flag = mapview::testing::SolidPicture(10, 10, engine::Color::Hex(0xFF0000));
  map.CreateMarker({-16.9F, 32.6F}, nullptr, 0);
  map.CreateMarker({-16.8F, 32.6F}, flag, 1);
  map.CreateMarker_UiBubble({-16.7F, 32.6F});
  map.CreateMarker({-16.6F, 32.6F}, flag, 3);
  // The first pass calls Remove_GeoPoints, which drops two markers and logs two lines. The second
  // calls Filter_GeoPoints when just the pictured markers remain, so nothing may change or be
  // logged.
  for (const bool filter : {false, true}) {
    engine::LogCapture log;
    filter ? map.Filter_GeoPoints() : map.Remove_GeoPoints();
    ASSERT_EQ(map.markers->Count(), 2);
    EXPECT_EQ(map.markers->At(0).Picture(), flag);
    EXPECT_EQ(map.markers->At(1).Picture(), flag);
    const auto entries = log.Entries();
    EXPECT_EQ(entries.size(), filter ? 0U : 2U);
    for (const auto& entry : entries) {
      EXPECT_EQ(entry.level, engine::LogLevel::Information);
      EXPECT_EQ(entry.text, "Apaga ");
    }
  }
  map.GeoPoint_clicked(1);
  EXPECT_EQ(map.markers->Count(), 2);
}

TEST(MapMarkerTest, ChangeMyTextureSetsTheDefaultPictureAgainOnTheMarkersThatShowIt) {
  ControllerScene scene;
  Map& map = *scene.controller;
  map.CreateMarker({-16.9F, 32.6F}, map.defaultPicture, 0);
  map.CreateMarker({-16.8F, 32.6F}, mapview::testing::SolidPicture(4, 4, engine::Color::Hex(0xFF0000)), 1);
  map.CreateMarker({-16.7F, 32.6F}, map.defaultPicture, 2);
  int changes = 0;
  // Subscribed after the markers are created, so their creation is not counted.
  map.markers->onChanged.AddListener([&changes] { ++changes; });
  map.StartRoutine(map.ChangeMyTexture());
  scene.Frame();
  // Markers 0 and 2 are reported although they receive the picture they already had; marker 1 has
  // its own and is skipped.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(map.markers->At(0).Picture(), map.defaultPicture);
  EXPECT_NE(map.markers->At(1).Picture(), map.defaultPicture);
}

TEST(MapSettingsTest, TheConfigurationGivesTheTilesTheServiceAndTheFolders) {
  engine::Config config;
  config.tileUrlGoogleSatellite = "https://tiles.example/sat/{z}/{x}/{y}.jpg?k={key}";
  config.tileAttribution = "Imagery by Example";
  config.mapsKey = "AIzaConfigured";
  config.mapsApiHost = "maps.googleapis.com";
  const MapSettings settings = MapSettings::FromConfig(config, "/app/data", "/home/u/.brelmo", engine::Vec2{-16.9F, 32.6F});
  EXPECT_EQ(settings.tiles.urlTemplates.at("google.satellite"), config.tileUrlGoogleSatellite);
  // A style whose template was not configured still needs an entry, since at() throws for a
  // missing key.
  EXPECT_EQ(settings.tiles.urlTemplates.at("google.terrain"), "");
  EXPECT_EQ(settings.tiles.key, "AIzaConfigured");
  EXPECT_EQ(settings.tiles.attribution, "Imagery by Example");
  // Downloaded tiles go under the user's folder, while the coastline is read from the
  // application's data folder.
  EXPECT_EQ(settings.tiles.cacheFolder, std::filesystem::path("/home/u/.brelmo/tiles"));
  EXPECT_EQ(settings.coastlineFile, std::filesystem::path("/app/data/coastline.bin"));
  EXPECT_EQ(settings.service.host, "maps.googleapis.com");
  EXPECT_EQ(settings.service.key, "AIzaConfigured");
  EXPECT_EQ(settings.view.emulatedPosition, (engine::Vec2{-16.9F, 32.6F}));
}

}  // namespace
}  // namespace map
