/*
 * Checks how catalogue::Docks picks a minimum price, shortens text and finds docks and places by
 * id. Prices and texts are run through tables of cases. The DocksLookUps fixture builds three
 * docks in memory and ties the store to a FilterDocks state, whose Select_dockId decides in which
 * dock the place look-ups search. The index look-ups answer 0 when nothing matches, which can also
 * be a real position, so 0 alone doesn't prove a match.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/errors.h"
#include "engine/testing/doubles/fake_device.h"

namespace API = catalogue::API;
using catalogue::Docks;

namespace {

std::vector<API::DockPrices> Prices(const std::vector<float>& prices) {
  std::vector<API::DockPrices> rows;
  for (const float price : prices) rows.push_back({0.0F, 10.0F, price, false});
  return rows;
}

struct PriceCase {
  std::vector<float> prices;
  const char* culture;
  std::string expected;
};

TEST(DocksMinimumPrice, IsTheCheapestPriceBelowTheSentinelInTheGeneralFormat) {
  // A price must be below 10000 to count: 9999.5 is shown, while 10000 alone gives an empty text,
  // as an empty list does. The culture changes the decimal mark, but 1500 gets no thousands
  // separator. 35.1F must not show its float rounding.
  const std::vector<PriceCase> cases{
      {{35.5F, 20.0F, 48.0F}, "en-US", "20"},
      {{}, "en-US", ""},
      {{12000.0F}, "en-US", ""},
      {{10000.0F}, "en-US", ""},
      {{9999.5F}, "en-US", "9999.5"},
      {{12000.0F, 150.0F}, "en-US", "150"},
      {{22.5F}, "en-US", "22.5"},
      {{22.5F}, "pt-PT", "22,5"},
      {{1500.0F}, "pt-PT", "1500"},
      {{35.1F}, "en-US", "35.1"},
  };
  for (const PriceCase& c : cases) {
    EXPECT_EQ(Docks::Get_MinimumDockPrice(Prices(c.prices), c.culture), c.expected) << c.culture;
  }
  API::Docks dock;
  dock.dockPrices = Prices({48.0F, 20.0F, 20.0F});
  EXPECT_EQ(Docks::Get_MinimumDockPrice(dock.dockPrices, "en-US"), "20");
}

struct CutCase {
  std::string text;
  int limit;
  std::string expected;
};

TEST(DocksCheckTextSize, CutsAtTheLimitInUtf16UnitsAndAppendsDots) {
  // The dots come on top of the limit, so "abcdef" cut at 3 is six characters long. In the last
  // case the limit of 3 falls between the two halves of the boat, so the cut moves back to 2.
  const std::vector<CutCase> cases{
      {"abcdef", 3, "abc..."},
      {"abc", 3, "abc"},
      {"", 3, ""},
      {"Câmara", 2, "Câ..."},  // an accented letter is one unit
      {"ab\U0001F6A4", 4, "ab\U0001F6A4"},  // the boat is two UTF-16 units: four in all
      {"ab\U0001F6A4c", 4, "ab\U0001F6A4..."},
      {"ab\U0001F6A4c", 3, "ab..."},  // never half a surrogate pair
  };
  for (const CutCase& c : cases) EXPECT_EQ(Docks::CheckTextSize(c.text, c.limit), c.expected) << c.text;
}

TEST(DocksSetReticiencias, ChoosesTheLimitByTheScreenShape) {
  engine::testing::FakeDevice device;
  engine::Platform platform;
  platform.device = &device;
  const Docks store(platform);
  // Longer than the largest limit, 57, so every aspect in the table leads to a cut.
  const std::string text(60, 'x');
  // Close pairs such as 0.75 and 0.749, or 0.5625 and 0.561, sit on either side of a step, so a
  // shifted threshold shows up.
  const std::vector<std::pair<float, std::size_t>> cases{
      {0.75F, 57}, {0.749F, 42}, {0.6F, 32}, {0.5625F, 32}, {0.561F, 24}, {0.5F, 24}, {0.485F, 18}, {0.46F, 18},
  };
  for (const auto& [aspect, limit] : cases) {
    // The store was built before this change, so it must ask the device anew at each call.
    device.aspect = aspect;
    EXPECT_EQ(store.Set_Reticiencias(text), std::string(limit, 'x') + "...") << aspect;
  }
  EXPECT_EQ(store.Set_Reticiencias("short"), "short");
}

TEST(DocksSetReticiencias, WithoutADeviceIsAConfigurationFault) {
  const Docks store{engine::Platform{}};
  EXPECT_THROW((void)store.Set_Reticiencias("text"), engine::MissingReferenceError);
}

class DocksLookUps : public ::testing::Test {
 protected:
  DocksLookUps() {
    for (int i = 0; i < 3; ++i) {
      API::Docks dock;
      dock.id = i;
      store.docks.push_back(dock);
    }
    API::NauticalShops shop;
    shop.id = 7;
    API::Restaurants first;
    first.id = 4;
    first.name = "first";
    // The copy keeps id 4, so two restaurants share it and the look-up must stop at the first,
    // index 1.
    API::Restaurants second = first;
    second.name = "second";
    API::TourismCompanies company;
    company.id = 9;
    // The default places in front keep the wanted ones away from index 0, where a match would look
    // the same as the fallback.
    store.docks[2].nauticalShops = {API::NauticalShops{}, shop};
    store.docks[2].restaurants = {API::Restaurants{}, first, second};
    store.docks[2].tourismCompanies = {API::TourismCompanies{}, API::TourismCompanies{}, company};
    // Store and filter point at each other; both are members of the fixture, so they last for the
    // whole test.
    store.filterDocks = &filter;
    filter.docks = &store;
  }

  engine::Platform platform;
  Docks store{platform};
  catalogue::FilterDocks filter;
};

TEST_F(DocksLookUps, FindTheFirstMatchAndFallBackToZero) {
  EXPECT_EQ(store.Get_DockIndex(2), 2);
  EXPECT_EQ(store.Get_DockIndex(42), 0);
  EXPECT_EQ(store.Get_DockIndex(-1), 0);
  filter.Select_dockId = 2;
  EXPECT_EQ(store.Get_NauticStoreIndex(7), 1);
  EXPECT_EQ(store.Get_RestaurantIndex(4), 1);
  EXPECT_EQ(store.Get_TourismCompanyIndex(9), 2);
  EXPECT_EQ(store.Get_TourismCompanyIndex(5), 0);
  filter.Select_dockId = 1;  // a dock without places
  EXPECT_EQ(store.Get_RestaurantIndex(4), 0);
}

TEST_F(DocksLookUps, DockIdsThatDifferFromPositionsAreFoundByTheirId) {
  store.docks[1].id = 9;
  EXPECT_EQ(store.Get_DockIndex(9), 1);
  // Id 1 no longer exists after the change, so the dock at position 1 must not be found under it.
  EXPECT_EQ(store.Get_DockIndex(1), 0);
  EXPECT_EQ(store.Get_DockIndex(2), 2);
}

TEST_F(DocksLookUps, TheSelectedDockIsTheOneTheFilterStateNamesByItsId) {
  store.docks[1].id = 9;
  filter.Select_dockId = 9;
  // Comparing addresses proves that the result is the stored dock itself and not a copy.
  EXPECT_EQ(&store.SelectedDock(), &store.docks[1]);
  EXPECT_EQ(&store.DockOfId(2), &store.docks[2]);
  filter.Select_dockId = 42;  // no such dock: the first, as the index look-ups answer
  EXPECT_EQ(&store.SelectedDock(), &store.docks[0]);
  store.docks.clear();
  // With no docks there is no first one to fall back on, so a reference can't be returned and the
  // call throws, unlike the index look-ups, which still answer 0.
  EXPECT_THROW((void)store.SelectedDock(), std::out_of_range);
  EXPECT_THROW((void)store.DockOfId(0), std::out_of_range);
}

TEST_F(DocksLookUps, PlaceLookUpsNeedTheFilterStateAndSurviveAnEmptyStore) {
  store.filterDocks = nullptr;
  EXPECT_THROW((void)store.Get_RestaurantIndex(4), engine::MissingReferenceError);
  store.filterDocks = &filter;
  store.docks.clear();
  EXPECT_EQ(store.Get_RestaurantIndex(4), 0);
  EXPECT_EQ(store.Get_DockIndex(0), 0);
}

}  // namespace
