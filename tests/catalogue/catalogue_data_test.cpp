// Invariants of the authored catalogues: the one the app ships with (data/catalogue.json), which
// holds only sourced facts, and the demo edition with every field filled (data/demo/catalogue.json).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "catalogue/docks.h"
#include "engine/log.h"

namespace API = catalogue::API;

namespace {

// Madeira, Porto Santo and the Desertas with their coastal waters.
constexpr float kWest = -17.30F;
constexpr float kEast = -16.25F;
constexpr float kSouth = 32.35F;
constexpr float kNorth = 33.12F;

// Shifts split at "/", each an opening and a closing time joined by an en dash or a hyphen.
bool IsWorkingHoursText(const std::string& text) {
  // The comparison is exact, so "nd" goes on to the pattern below and fails there.
  if (text == "ND") return true;
  // The closing hour may be 24, so that a shift can end at midnight as 24:00, while an opening
  // hour stops at 23. The dash is an alternation and not a character class because the en dash
  // takes several bytes in UTF-8, and a class would match just one of them.
  static const std::regex shift("([01][0-9]|2[0-3]):[0-5][0-9](–|-)([01][0-9]|2[0-4]):[0-5][0-9]");
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('/', start);
    // Without a further "/", end is npos and the huge length is clamped by substr to the rest of
    // the text. In "09:00–12:30/" the second pass starts at the very end, gets an empty shift and
    // returns false.
    if (!std::regex_match(text.substr(start, end - start), shift)) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// With position 0, rfind can match only at the start, which makes it a prefix test.
bool IsAsset(const std::string& name) { return name.rfind("images/", 0) == 0 && name.find("..") == std::string::npos; }

const std::string kShipped = "catalogue.json";
const std::string kDemo = "demo/catalogue.json";

class CatalogueData : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.LoadCatalogue(std::string(BRELMO_DATA_DIR) + "/" + GetParam()));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0);
  }

  // Declared before the store, so the capture exists before any loading and outlives the store.
  engine::LogCapture log;
  engine::Platform platform;
  catalogue::Docks store{platform};
};

INSTANTIATE_TEST_SUITE_P(ShippedAndDemo, CatalogueData, ::testing::Values(kShipped, kDemo));

TEST_P(CatalogueData, HoldsTheRegionsDocksEachAtItsOwnPosition) {
  ASSERT_GE(store.docks.size(), 12U);
  for (std::size_t i = 0; i < store.docks.size(); ++i) {
    const API::Docks& dock = store.docks[i];
    SCOPED_TRACE(dock.name);
    EXPECT_EQ(dock.id, static_cast<int>(i));
    EXPECT_FALSE(dock.name.empty());
    EXPECT_GE(dock.coordinatesGPS.x, kWest);
    EXPECT_LE(dock.coordinatesGPS.x, kEast);
    EXPECT_GE(dock.coordinatesGPS.y, kSouth);
    EXPECT_LE(dock.coordinatesGPS.y, kNorth);
    EXPECT_TRUE(dock.radio == "ND" || dock.radio.rfind("VHF ", 0) == 0) << dock.radio;
    EXPECT_TRUE(IsWorkingHoursText(dock.workingHours)) << dock.workingHours;
    EXPECT_TRUE(IsAsset(dock.photo) && IsAsset(dock.mapImage));
    for (const API::DockPrices& row : dock.dockPrices) {
      EXPECT_LT(row.minBoatSize, row.maxBoatSize);
      EXPECT_GT(row.price, 0.0F);
      EXPECT_LT(row.price, 10000.0F);
    }
  }
}

TEST_P(CatalogueData, PlacesAreNearTheirDockAndCompaniesOfferActivities) {
  int docksWithEveryKind = 0;
  for (const API::Docks& dock : store.docks) {
    SCOPED_TRACE(dock.name);
    std::vector<const API::Place*> places;
    for (const auto& p : dock.nauticalShops) places.push_back(&p);
    for (const auto& p : dock.restaurants) places.push_back(&p);
    for (const auto& p : dock.tourismCompanies) {
      places.push_back(&p);
      EXPECT_FALSE(p.activities.empty()) << p.name;
    }
    for (const API::Place* place : places) {
      EXPECT_LT(engine::Vec2::Distance(place->coordinatesGPS, dock.coordinatesGPS), 0.01F) << place->name;
      EXPECT_TRUE(IsWorkingHoursText(place->workingHours)) << place->name << ": " << place->workingHours;
      EXPECT_TRUE(IsAsset(place->photo)) << place->name;
      // Place rows route to the address text itself, so it must be a real one.
      EXPECT_NE(place->address, "ND") << place->name;
      EXPECT_FALSE(place->address.empty()) << place->name;
    }
    if (!dock.nauticalShops.empty() && !dock.restaurants.empty() && !dock.tourismCompanies.empty()) {
      ++docksWithEveryKind;
    }
  }
  // The demo fills every kind of place for the screens' tests.
  if (GetParam() == kDemo) {
    EXPECT_GE(docksWithEveryKind, 4);
  }
}

TEST(CatalogueDataCheck, TheWorkingHoursCheckRejectsMalformedTexts) {
  EXPECT_TRUE(IsWorkingHoursText("09:00–12:30/14:00-18:00"));
  for (const std::string text : {"", "09:00", "09:00–12:30/", "9h–12h", "nd", "09:00–12:30 / 14:00–18:00"}) {
    EXPECT_FALSE(IsWorkingHoursText(text)) << text;
  }
}

}  // namespace
