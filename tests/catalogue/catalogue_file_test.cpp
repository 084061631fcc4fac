/*
 * Feeds JSON text to ParseCatalogue and LoadCatalogue and checks what comes out: filled docks, or
 * an error that says where the fault lies. The builders make one small valid document from the
 * inside out, and the tests use it as it stands or damage it first. The parser tests work on
 * strings and expect a CatalogueFileError. The DocksLoadCatalogue fixture writes the text to a
 * temporary folder and looks at the returned bool, the store and the captured log instead.
 * Expected messages quote names, ids and positions set in the builders, so a change there must be
 * carried into the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_file.h"
#include "catalogue/docks.h"
#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace API = catalogue::API;
using catalogue::CatalogueFileError;

namespace {

using Json = nlohmann::json;

// Holds the fields that the three kinds of place share; Dock adds the one that a restaurant or a
// tourism company has on top.
Json Place(int id, const char* name, const char* type) {
  return {{"id", id},          {"name", name},   {"type", type},   {"photo", "images/places/p.jpg"},
          {"workingHours", "ND"}, {"email", ""},    {"phone", ""},    {"address", "ND"},
          {"website", ""},     {"coordinatesGPS", {{"x", -16.91}, {"y", 32.645}}}};
}

Json Dock(int id, const char* name) {
  Json restaurant = Place(1, "Restaurante", "Restaurant");
  restaurant["price"] = 2;
  Json company = Place(1, "Passeios", "Tourism");
  // A brace list becomes a JSON object only if each element is itself a pair that starts with a
  // string. Two bare strings therefore stay an array.
  company["activities"] = {"Kayak", "CetaceanWatching"};
  // The shop has id 3 while the restaurant and the company both have id 1: an id must be unique
  // within its own list, not across the lists. The outer braces around the price row make an array
  // of one object.
  return {{"id", id},
          {"name", name},
          {"mapImage", "images/maps/m.png"},
          {"photo", "images/docks/d.jpg"},
          {"email", "info@example.org"},
          {"phone", "+351 000 000 000"},
          {"address", "ND"},
          {"website", "https://example.org"},
          {"coordinatesGPS", {{"x", -16.9112}, {"y", 32.6452}}},
          {"radio", "VHF 16/09"},
          {"coordinatesMaps", "32°38'43\"N 16°54'40\"W"},
          {"workingHours", "09:00–12:30/14:00–18:00"},
          {"isMainDock", true},
          {"dockServices", {"Electricity", "Showers"}},
          {"dockPrices", {{{"minBoatSize", 0}, {"maxBoatSize", 8}, {"price", 250.5}, {"eco", true}}}},
          {"nauticalShops", {Place(3, "Loja", "NauticalShop")}},
          {"restaurants", {restaurant}},
          {"tourismCompanies", {company}}};
}

// The ids 0 and 1 match the positions in the array, without which ParseCatalogue rejects the
// document.
Json Catalogue() { return {{"docks", {Dock(0, "Marina A"), Dock(1, "Porto B")}}}; }

TEST(CatalogueFile, ReadsEveryFieldByName) {
  // dump() writes the keys of a Json object in alphabetical order, not in the order of the
  // builder, so the fields can't be read by their place in the text.
  const std::vector<API::Docks> docks = catalogue::ParseCatalogue(Catalogue().dump(), "test.json");
  ASSERT_EQ(docks.size(), 2U);
  const API::Docks& dock = docks[1];
  EXPECT_EQ(dock.id, 1);
  EXPECT_EQ(dock.name, "Porto B");
  EXPECT_EQ(dock.mapImage, "images/maps/m.png");
  EXPECT_EQ(dock.coordinatesGPS, engine::Vec2(-16.9112F, 32.6452F));
  EXPECT_EQ(dock.coordinatesMaps, "32°38'43\"N 16°54'40\"W");
  EXPECT_EQ(dock.workingHours, "09:00–12:30/14:00–18:00");
  EXPECT_TRUE(dock.isMainDock);
  EXPECT_EQ(dock.dockServices.Items(),
            (std::vector<API::DockServices>{API::DockServices::Electricity, API::DockServices::Showers}));
  ASSERT_EQ(dock.dockPrices.size(), 1U);
  EXPECT_FLOAT_EQ(dock.dockPrices[0].price, 250.5F);
  EXPECT_FLOAT_EQ(dock.dockPrices[0].maxBoatSize, 8.0F);
  EXPECT_TRUE(dock.dockPrices[0].eco);
  ASSERT_EQ(dock.nauticalShops.size(), 1U);
  EXPECT_EQ(dock.nauticalShops[0].id, 3);
  EXPECT_EQ(dock.nauticalShops[0].type, API::PlaceType::NauticalShop);
  EXPECT_EQ(dock.restaurants[0].price, 2);
  EXPECT_EQ(dock.restaurants[0].type, API::PlaceType::Restaurant);
  EXPECT_TRUE(dock.tourismCompanies[0].Check_Activity(API::TourismActivities::CetaceanWatching));
  EXPECT_EQ(dock.tourismCompanies[0].coordinatesGPS, engine::Vec2(-16.91F, 32.645F));
}

// One way to spoil the valid document: damage edits it in place, and each string in messageParts
// must occur somewhere in the error text.
struct FaultCase {
  const char* what;
  std::function<void(Json&)> damage;
  std::vector<std::string> messageParts;
};

TEST(CatalogueFile, AFaultNamesTheFileTheRecordAndTheField) {
  // Each entry makes a single change, so the message can be tied to one cause. The out-of-range
  // price 4294967296 is 2^32: cut down to 32 bits it would turn into 0 and pass as an ordinary
  // price. The duplicate id comes from a second shop with id 3, and the message must name that
  // second one, nauticalShops[1].
  const std::vector<FaultCase> cases{
      {"id differs from position", [](Json& j) { j["docks"][1]["id"] = 0; },
       {"docks[1] \"Porto B\"", "\"id\"", "position 1"}},
      {"missing field", [](Json& j) { j["docks"][0].erase("radio"); },
       {"docks[0] \"Marina A\"", "\"radio\"", "missing"}},
      {"wrong type", [](Json& j) { j["docks"][0]["isMainDock"] = "yes"; }, {"docks[0]", "\"isMainDock\""}},
      {"unknown service", [](Json& j) { j["docks"][1]["dockServices"][1] = "Wifi"; },
       {"docks[1]", "\"dockServices[1]\"", "\"Wifi\""}},
      {"unknown activity", [](Json& j) { j["docks"][0]["tourismCompanies"][0]["activities"][0] = "Surf"; },
       {"docks[0] \"Marina A\" > tourismCompanies[0] \"Passeios\"", "\"activities[0]\"", "\"Surf\""}},
      {"latitude out of range", [](Json& j) { j["docks"][0]["coordinatesGPS"]["y"] = 132.6; },
       {"docks[0]", "\"coordinatesGPS\"", "latitude"}},
      {"position as an array", [](Json& j) { j["docks"][0]["coordinatesGPS"] = {-16.9, 32.6}; },
       {"docks[0]", "\"coordinatesGPS\""}},
      {"restaurant price not an integer", [](Json& j) { j["docks"][1]["restaurants"][0]["price"] = 1.5; },
       {"docks[1] \"Porto B\" > restaurants[0]", "\"price\"", "integer"}},
      {"missing price field", [](Json& j) { j["docks"][1]["dockPrices"][0].erase("eco"); },
       {"docks[1] \"Porto B\" > dockPrices[0]", "\"eco\"", "missing"}},
      {"duplicate place id",
       [](Json& j) { j["docks"][0]["nauticalShops"].push_back(Place(3, "Outra", "NauticalShop")); },
       {"nauticalShops[1] \"Outra\"", "\"id\"", "twice"}},
      {"integer out of range", [](Json& j) { j["docks"][0]["restaurants"][0]["price"] = 4294967296LL; },
       {"restaurants[0]", "\"price\"", "out of range"}},
      {"no docks array", [](Json& j) { j.erase("docks"); }, {"\"docks\"", "missing"}},
      {"a dock that is not an object", [](Json& j) { j["docks"][1] = 5; }, {"docks[1]", "not a JSON object"}},
  };
  for (const FaultCase& c : cases) {
    // Built anew for each case, so that one case's damage doesn't reach the next.
    Json json = Catalogue();
    c.damage(json);
    try {
      (void)catalogue::ParseCatalogue(json.dump(), "data/catalogue.json");
      // Recorded without stopping the loop, so the remaining cases still run. An exception of
      // another type isn't caught here and fails the test.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogueFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("\"data/catalogue.json\""), std::string::npos) << c.what << ": " << message;
      for (const std::string& part : c.messageParts) {
        EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message << " lacks " << part;
      }
    }
  }
}

// A Json value can't carry such a number into the text, since an infinite double is dumped as
// null. Each case therefore puts the string "@" in the field, and the test swaps it for the raw
// digits after dump().
TEST(CatalogueFile, ANumberTooLargeForTheParserNamesTheFileTheRecordAndTheField) {
  struct Case {
    std::function<void(Json&)> mark;
    std::string number;
    std::vector<std::string> messageParts;
  };
  // The parser meets these numbers while it is still reading, so it can only name what it has
  // already passed. In the sorted text "dockPrices", "dockServices" and "id" come before "name",
  // hence a bare docks[1] or docks[0] there. "restaurants" comes after "name", so the second case
  // leaves room between docks[0] and the rest for the dock's name. 0x1 is a syntax error, as JSON
  // has no hexadecimal numbers, and not a range error.
  const std::vector<Case> cases{
      {[](Json& j) { j["docks"][1]["dockPrices"][0]["price"] = "@"; }, "1e999",
       {"docks[1]", " > dockPrices[0], field \"price\"", "out of range"}},
      {[](Json& j) { j["docks"][0]["restaurants"][0]["coordinatesGPS"]["x"] = "@"; }, "-1e999",
       {"docks[0]", " > restaurants[0], field \"coordinatesGPS.x\"", "out of range"}},
      {[](Json& j) { j["docks"][1]["dockServices"][1] = "@"; }, "1E+400",
       {"docks[1], field \"dockServices[1]\"", "out of range"}},
      {[](Json& j) { j["docks"][0]["id"] = "@"; }, "0x1", {"docks[0], field \"id\"", "not valid JSON"}},
      {[](Json& j) { j["docks"] = "@"; }, "1e999", {"the file, field \"docks\"", "out of range"}},
  };
  for (const Case& c : cases) {
    Json json = Catalogue();
    c.mark(json);
    std::string text = json.dump();
    // The 3 covers the marker with both its quotes, so the number stands bare in the text. Only
    // the first marker is replaced, so a case must set exactly one; without one, replace would
    // throw std::out_of_range.
    text.replace(text.find("\"@\""), 3, c.number);
    try {
      (void)catalogue::ParseCatalogue(text, "data/catalogue.json");
      ADD_FAILURE() << c.number << ": no error";
    } catch (const CatalogueFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("\"data/catalogue.json\""), std::string::npos) << message;
      for (const std::string& part : c.messageParts) {
        EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
      }
    }
  }
  // In the file's own order the dock's name comes before its prices, and names the record too.
  nlohmann::ordered_json ordered = {{"docks", {{{"id", 0}, {"name", "Marina A"}, {"dockPrices", {{{"price", "@"}}}}}}}};
  // ordered_json keeps the order of insertion, so here "name" is read before "dockPrices".
  std::string text = ordered.dump();
  text.replace(text.find("\"@\""), 3, "1e999");
  try {
    (void)catalogue::ParseCatalogue(text, "data/catalogue.json");
    ADD_FAILURE() << "no error";
  } catch (const CatalogueFileError& error) {
    // One unbroken string is searched for, which also proves that the name stands between the dock
    // and the price row.
    EXPECT_NE(std::string(error.what()).find("docks[0] \"Marina A\" > dockPrices[0], field \"price\""),
              std::string::npos)
        << error.what();
  }
}

TEST(CatalogueFile, TextThatIsNotJsonIsReported) {
  // Input that ends too early and input with nothing in it both come out as CatalogueFileError,
  // not as the JSON library's own exception.
  EXPECT_THROW((void)catalogue::ParseCatalogue("{\"docks\": [", "broken.json"), CatalogueFileError);
  EXPECT_THROW((void)catalogue::ParseCatalogue("", "empty.json"), CatalogueFileError);
}

class DocksLoadCatalogue : public ::testing::Test {
 protected:
  // The same file name is used each time, so a second call replaces the first text. The temporary
  // stream is closed at the end of its statement, so the file is complete when its path is
  // returned.
  std::filesystem::path Write(const std::string& text) const {
    const std::filesystem::path file = folder.Path() / "catalogue.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  engine::testing::TempDataFolder folder;
  engine::Platform platform;
  catalogue::Docks store{platform};
  engine::LogCapture log;
};

TEST_F(DocksLoadCatalogue, AValidFileFillsTheStore) {
  EXPECT_TRUE(store.LoadCatalogue(Write(Catalogue().dump())));
  EXPECT_EQ(store.docks.size(), 2U);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DocksLoadCatalogue, ABadFileLeavesAnEmptyStoreAndAnError) {
  // The store is filled first, so that finding it empty later proves the failed load cleared the
  // old docks and didn't merely add none.
  ASSERT_TRUE(store.LoadCatalogue(Write(Catalogue().dump())));
  Json json = Catalogue();
  json["docks"][1]["dockServices"][0] = "Wifi";
  const std::filesystem::path file = Write(json.dump());
  EXPECT_FALSE(store.LoadCatalogue(file));
  EXPECT_TRUE(store.docks.empty());
  const std::vector<engine::LogEntry> entries = log.Entries();
  // Just one entry in all: the good load before it left nothing in the log, and the bad one is
  // reported once.
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
  EXPECT_NE(entries[0].text.find(file.string()), std::string::npos) << entries[0].text;
  EXPECT_NE(entries[0].text.find("\"Wifi\""), std::string::npos) << entries[0].text;
}

TEST_F(DocksLoadCatalogue, AMissingFileIsAnError) {
  EXPECT_FALSE(store.LoadCatalogue(folder.Path() / "absent.json"));
  EXPECT_TRUE(store.docks.empty());
  // The whole message is compared here, path and quotes included, so a new wording must be changed
  // in both places.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Cannot read the catalogue file \"" + (folder.Path() / "absent.json").string() + "\""));
}

}  // namespace
