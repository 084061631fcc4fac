// Address search and routing against a loopback server that answers as the online maps service
// does, with recorded XML documents.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "map_scene.h"
#include "mapview/drawing_layer.h"
#include "mapview/location_service.h"
#include "mapview/tile_map.h"
#include "loopback_server.h"

namespace map {
namespace {

using brelmo_test::Answer;
using brelmo_test::LoopbackServer;
using brelmo_test::PumpUntil;

constexpr const char* kKey = "AIzaSyTestKeyNotRealAtAll0123456789abcd";

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(BRELMO_MAPVIEW_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Starts(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The service as the tests need it: "slow" searches are held until released, "nothing" finds
// nothing, "broken" gets half a document; routes to latitude 40 have none.
Answer ServiceAnswer(const std::string& target) {
  const auto xml = [](const std::string& name) { return Answer{200, Fixture(name), "application/xml"}; };
  if (Starts(target, "/maps/api/place/autocomplete/xml?")) {
    if (target.find("input=nothing") != std::string::npos) return xml("autocomplete_zero_results.xml");
    if (target.find("input=denied") != std::string::npos) return xml("request_denied.xml");
    Answer answer = xml("autocomplete_ok.xml");
    answer.held = target.find("input=slow") != std::string::npos;
    return answer;
  }
  if (Starts(target, "/maps/api/geocode/xml?")) {
    if (target.find("latlng=10,") != std::string::npos) return Answer{503, "unavailable"};
    if (target.find("latlng=20,") != std::string::npos) {
      const std::string full = Fixture("geocode_ok.xml");
      return Answer{200, full.substr(0, full.size() / 2), "application/xml"};
    }
    return xml("geocode_ok.xml");
  }
  if (Starts(target, "/maps/api/place/details/xml?")) {
    if (target.find("placeid=unknown") != std::string::npos) return xml("request_denied.xml");
    return xml("place_details_ok.xml");
  }
  if (Starts(target, "/maps/api/directions/xml?")) {
    if (target.find("destination=40,") != std::string::npos) return xml("directions_zero_results.xml");
    return xml("directions_two_legs.xml");
  }
  return Answer{404, "no such service"};
}

class MapSearchTest : public ::testing::Test {
 protected:
  explicit MapSearchTest(std::string key = kKey, std::optional<engine::Vec2> emulated = {})
      : server_(ServiceAnswer), scene_(testing::TestSettings(server_.BaseUrl(), std::move(key), emulated)) {}

  Map& Controller() { return *scene_.controller; }
  std::string LastTarget() const { return server_.Requests().back(); }
  bool Pump(const std::function<bool()>& condition) { return PumpUntil(scene_.runtime, condition); }

  // Runs a search to its callback and returns what the callback got.
  Map::Places Search(const std::string& text) {
    std::optional<Map::Places> got;
    Controller().SearchAddresses(text, [&got](const Map::Places& places) { got = places; });
    EXPECT_TRUE(Pump([&] { return got.has_value(); })) << text;
    return got.value_or(Map::Places{});
  }

  LoopbackServer server_;
  testing::ControllerScene scene_;
};

TEST_F(MapSearchTest, TwoNumbersJoinedByOneCommaAreACoordinatePairLongitudeFirst) {
  const std::string key = std::string("&key=") + kKey;
  const std::pair<std::string, std::string> table[] = {
      {"-16.9,32.65", "/maps/api/geocode/xml?sensor=false" + key + "&latlng=32.65,-16.9"},
      {" -16.9 , 32.65 ", "/maps/api/geocode/xml?sensor=false" + key + "&latlng=32.65,-16.9"},
      {"Rua da Praia, Funchal", "/maps/api/place/autocomplete/xml?sensor=false&input=Rua%20da%20Praia%2C%20Funchal" + key},
      {"1,2,3", "/maps/api/place/autocomplete/xml?sensor=false&input=1%2C2%2C3" + key},
      {"-16.9,north", "/maps/api/place/autocomplete/xml?sensor=false&input=-16.9%2Cnorth" + key},
      {"32.65", "/maps/api/place/autocomplete/xml?sensor=false&input=32.65" + key},
  };
  for (const auto& [text, target] : table) {
    Search(text);
    EXPECT_EQ(LastTarget(), target) << text;
  }
}

TEST_F(MapSearchTest, AutocompleteGivesEveryPredictionOrNoArrayAtAll) {
  const Map::Places places = Search("Marina");
  ASSERT_TRUE(places.has_value());
  ASSERT_EQ(places->size(), 3U);
  EXPECT_EQ((*places)[0], (Map::MapPlace{"ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs", "Marina do Funchal, Funchal, Portugal", {}}));
  EXPECT_EQ((*places)[1].addressName, "Marina da Calheta, Calheta, Portugal");
  EXPECT_TRUE(Controller().resultsCompleted);
  EXPECT_EQ(Controller().searchResults, places);

  for (const char* text : {"nothing", "denied"}) {
    const Map::Places none = Search(text);
    EXPECT_FALSE(none.has_value()) << text;
    EXPECT_FALSE(Controller().searchResults.has_value()) << text;
  }
}

TEST_F(MapSearchTest, ReverseGeocodingGivesEveryResultWithItsLocation) {
  std::optional<Map::Places> got;
  Controller().SearchAddressesByCoordenates({-16.9133F, 32.6469F}, [&got](const Map::Places& places) { got = places; });
  EXPECT_FALSE(Controller().resultsCompleted);
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  ASSERT_TRUE(got->has_value());
  ASSERT_EQ((*got)->size(), 2U);
  EXPECT_EQ((**got)[0], (Map::MapPlace{"ChIJxTgM4C1gYAwRcl4tkN6iHc8", "", {-16.9133480F, 32.6469180F}}));
  // An error status and a broken document find nothing.
  for (const engine::Vec2 where : {engine::Vec2{-16.9F, 10.0F}, engine::Vec2{-16.9F, 20.0F}}) {
    got.reset();
    Controller().SearchAddressesByCoordenates(where, [&got](const Map::Places& places) { got = places; });
    ASSERT_TRUE(Pump([&] { return got.has_value(); }));
    EXPECT_FALSE(got->has_value());
  }
}

TEST_F(MapSearchTest, PlaceDetailsGiveTheFirstResultOrTheEmptyPlace) {
  std::optional<Map::MapPlace> got;
  Controller().GetAddressInfo("ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs", [&got](const Map::MapPlace& place) { got = place; });
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  EXPECT_EQ(*got, (Map::MapPlace{"ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs", "Marina do Funchal", {-16.9135647F, 32.6452469F}}));
  EXPECT_EQ(Controller().mapPlace, *got);
  EXPECT_EQ(LastTarget(), std::string("/maps/api/place/details/xml?sensor=false&key=") + kKey +
                              "&placeid=ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs");
  got.reset();
  Controller().GetAddressInfo("unknown", [&got](const Map::MapPlace& place) { got = place; });
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  EXPECT_EQ(*got, Map::MapPlace{});
}

TEST_F(MapSearchTest, OverlappingRequestsEachGetTheirOwnAnswer) {
  std::optional<Map::Places> slow;
  std::optional<Map::Places> fast;
  Controller().SearchAddresses("slow marina", [&slow](const Map::Places& places) { slow = places; });
  Controller().SearchAddressesByCoordenates({-16.9133F, 32.6469F}, [&fast](const Map::Places& places) { fast = places; });
  ASSERT_TRUE(Pump([&] { return fast.has_value(); }));
  EXPECT_FALSE(slow.has_value());
  server_.Release();
  ASSERT_TRUE(Pump([&] { return slow.has_value(); }));
  ASSERT_TRUE(fast->has_value() && slow->has_value());
  EXPECT_EQ((*fast)->size(), 2U);
  EXPECT_EQ((**fast)[0].placeId, "ChIJxTgM4C1gYAwRcl4tkN6iHc8");
  EXPECT_EQ((*slow)->size(), 3U);
  EXPECT_EQ((**slow)[0].addressName, "Marina do Funchal, Funchal, Portugal");
  // The shared slot holds the answer that came last.
  EXPECT_EQ(Controller().searchResults, *slow);
}

TEST_F(MapSearchTest, ARouteIsDrawnInBlueAndItsLegsAddUp) {
  std::vector<std::int32_t> times;
  const auto collect = [&times](std::int32_t seconds) { times.push_back(seconds); };
  mapview::DrawingLayer& drawing = *Controller().map->Drawing();
  Controller().StartFindBestRoute(true, {-16.766F, 32.717F}, collect);
  ASSERT_TRUE(Pump([&] { return !times.empty(); }));
  EXPECT_EQ(times, std::vector<std::int32_t>{1500});
  // From the device position as it is: (0, 0) before a fix, not the fallback position.
  EXPECT_EQ(LastTarget(), std::string("/maps/api/directions/xml?sensor=false&origin=0,0&destination=32.717,-16.766&key=") + kKey);
  ASSERT_EQ(drawing.Count(), 1);
  const mapview::DrawingLine& line = drawing.Lines()[0];
  EXPECT_EQ(line.color, (engine::Color{0.0F, 0.0F, 1.0F, 1.0F}));
  EXPECT_FLOAT_EQ(line.width, 3.0F);
  ASSERT_EQ(line.points.size(), 3U);
  EXPECT_NEAR(line.points[2].longitude, -16.766, 1e-9);

  // A second route adds a second line; one not drawn still reports its time; ClearMapp takes the first.
  Controller().myLocation->SetEmulatedPosition({-16.9F, 32.65F});
  Controller().StartFindBestRoute(true, {-16.766F, 32.717F}, collect);
  Controller().StartFindBestRoute(false, {-16.766F, 32.717F}, collect);
  ASSERT_TRUE(Pump([&] { return times.size() == 3; }));
  EXPECT_EQ(drawing.Count(), 2);
  EXPECT_NE(std::find(server_.Requests().begin(), server_.Requests().end(),
                      std::string("/maps/api/directions/xml?sensor=false&origin=32.65,-16.9&destination=32.717,-16.766&key=") + kKey),
            server_.Requests().end());
  Controller().ClearMapp();
  EXPECT_EQ(drawing.Count(), 1);
  Controller().ClearMapp();
  Controller().ClearMapp();
  EXPECT_EQ(drawing.Count(), 0);

  // No route: nothing drawn, nobody called.
  const std::size_t asked = server_.Requests().size();
  Controller().StartFindBestRoute(true, {-16.766F, 40.0F}, collect);
  ASSERT_TRUE(Pump([&] { return server_.Requests().size() > asked; }));
  brelmo_test::PumpFor(scene_.runtime, std::chrono::milliseconds(100));
  EXPECT_EQ(times.size(), 3U);
  EXPECT_EQ(drawing.Count(), 0);
}

class MapSearchWithoutKeyTest : public MapSearchTest {
 protected:
  MapSearchWithoutKeyTest() : MapSearchTest("") {}
};

TEST_F(MapSearchWithoutKeyTest, AMissingKeyIsWarnedAboutAndTheRouteAskedAllTheSame) {
  engine::LogCapture log;
  std::vector<std::int32_t> times;
  Controller().StartFindBestRoute(false, {-16.766F, 32.717F}, [&times](std::int32_t t) { times.push_back(t); });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Please specify Google API Key"));
  ASSERT_TRUE(Pump([&] { return !times.empty(); }));
  EXPECT_EQ(LastTarget(), "/maps/api/directions/xml?sensor=false&origin=0,0&destination=32.717,-16.766&key=");
}

}  // namespace
}  // namespace map
