/*
 * Runs the dock filter over a store of five small docks and compares the ids it lets through. The
 * word, the selected services and the selected activities narrow the docks in turn, each into a
 * list of its own, and the favourites narrow the last one. Toggles only change the selection, so
 * the lists follow it only after Initialize_Filters has run again. Recording doubles stand in for
 * the chips and the button that the filter paints from the same selection.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "catalogue/culture_text.h"
#include "catalogue/docks.h"
#include "catalogue/favourites.h"
#include "catalogue/filter_docks.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace API = catalogue::API;
namespace culture = catalogue::culture;

namespace {

using API::DockServices;
using API::TourismActivities;
using Ids = std::vector<int>;

API::TourismCompanies Company(std::vector<TourismActivities> activities) {
  API::TourismCompanies company;
  company.activities = std::move(activities);
  return company;
}

class FilterDocksTest : public ::testing::Test {
 protected:
  // The id of a dock is its place in this list, 0 to 4, and the expected ids below rely on that
  // order. Dock 0 splits Kayak and Jetski between two companies, dock 3 has both in one, and docks
  // 2 and 4 have no company.
  FilterDocksTest() {
    Add("Marina do Funchal", {DockServices::Electricity, DockServices::Showers, DockServices::DrinkableWater},
        {Company({TourismActivities::BoatTrips, TourismActivities::Kayak}), Company({TourismActivities::Jetski})});
    Add("Marina Norte", {DockServices::Electricity}, {Company({TourismActivities::Kayak})});
    Add("Porto de Abrigo", {DockServices::Showers, DockServices::Electricity}, {});
    Add("Câmara de Lobos", {DockServices::Showers},
        {Company({TourismActivities::Kayak, TourismActivities::Jetski})});
    Add("Caniçal", {}, {});
    // Store and filter point at each other; both are fixture members, so the pointers hold for the
    // whole test.
    filter.docks = &store;
    store.filterDocks = &filter;
  }

  void Add(std::string name, std::vector<DockServices> services, std::vector<API::TourismCompanies> companies) {
    API::Docks dock;
    dock.id = static_cast<int>(store.docks.size());
    dock.name = std::move(name);
    dock.dockServices = std::move(services);
    dock.tourismCompanies = std::move(companies);
    store.docks.push_back(dock);
  }

  // Runs the whole pipeline for a word with the current selection and returns a copy of the last
  // list.
  Ids Search(const std::string& word) {
    filter.wordInserted = word;
    filter.Initialize_Filters();
    return filter.list_DocksIdSearchServicesAndActivities;
  }

  // Declared before the store, which is built from it.
  engine::Platform platform;
  catalogue::Docks store{platform};
  catalogue::FilterDocks filter;
};

TEST_F(FilterDocksTest, NoWordAndNoSelectionKeepsEveryDockInCatalogueOrder) {
  EXPECT_EQ(Search(""), (Ids{0, 1, 2, 3, 4}));
  EXPECT_EQ(filter.list_DocksIdSearch, (Ids{0, 1, 2, 3, 4}));
  EXPECT_EQ(filter.list_DocksIdSearchAndServices, (Ids{0, 1, 2, 3, 4}));
}

// A space is a character like any other: it finds docks 0 to 3 and leaves out Caniçal, a single
// word, and "lobos " misses a name that ends in Lobos.
TEST_F(FilterDocksTest, TheWordMatchesNamesIgnoringCaseButNotAccentsOrSpaces) {
  EXPECT_EQ(Search("MARINA"), (Ids{0, 1}));
  EXPECT_EQ(Search("marina"), (Ids{0, 1}));
  EXPECT_EQ(Search(" "), (Ids{0, 1, 2, 3}));
  EXPECT_EQ(Search("CÂMARA"), (Ids{3}));
  EXPECT_EQ(Search("camara"), Ids{});
  EXPECT_EQ(Search("lobos "), Ids{});
}

// Dock 1 has no showers and dock 3 no electricity, so only 0 and 2 remain; dock 2 lists the two in
// the other order, which must not matter.
TEST_F(FilterDocksTest, EverySelectedServiceIsRequired) {
  filter.AddOrRemoveDockService(DockServices::Electricity);
  filter.AddOrRemoveDockService(DockServices::Showers);
  EXPECT_EQ(Search(""), (Ids{0, 2}));
  EXPECT_EQ(filter.list_DocksIdSearchAndServices, (Ids{0, 2}));
}

TEST_F(FilterDocksTest, ActivitiesMayComeFromDifferentCompaniesOfTheDock) {
  filter.AddOrRemoveTourismActivity(TourismActivities::Kayak);
  filter.AddOrRemoveTourismActivity(TourismActivities::Jetski);
  EXPECT_EQ(Search(""), (Ids{0, 3}));
  EXPECT_EQ(filter.list_DocksIdSearchAndServices, (Ids{0, 1, 2, 3, 4}));
}

TEST_F(FilterDocksTest, TheThreeStagesCombineWithAnd) {
  filter.AddOrRemoveDockService(DockServices::Showers);
  filter.AddOrRemoveTourismActivity(TourismActivities::Jetski);
  EXPECT_EQ(Search("marina"), (Ids{0}));
  EXPECT_EQ(filter.list_DocksIdSearch, (Ids{0, 1}));
  EXPECT_EQ(filter.list_DocksIdSearchAndServices, (Ids{0}));
  EXPECT_EQ(Search("lobos"), (Ids{3}));
}

TEST_F(FilterDocksTest, TogglesRemoveTheValueOrAppendIt) {
  filter.AddOrRemoveDockService(DockServices::Laundry);
  filter.AddOrRemoveDockService(DockServices::Laundry);
  EXPECT_TRUE(filter.list_FilterDockServices.empty());

  filter.AddOrRemoveTourismActivity(TourismActivities::Kayak);
  filter.AddOrRemoveTourismActivity(TourismActivities::Swimming);
  filter.AddOrRemoveTourismActivity(TourismActivities::Kayak);
  EXPECT_EQ(filter.list_FilterTourismActivities, std::vector<TourismActivities>{TourismActivities::Swimming});

  // A toggle changes the selection only; the results wait for the next pipeline run.
  EXPECT_TRUE(filter.list_DocksIdSearchServicesAndActivities.empty());
}

TEST_F(FilterDocksTest, EraseClearsTheSearchButKeepsTheChosenDock) {
  filter.Select_dockId = 3;
  filter.AddOrRemoveDockService(DockServices::Showers);
  filter.AddOrRemoveTourismActivity(TourismActivities::Kayak);
  // Makes sure there is something to clear, or the empty lists below would prove nothing.
  ASSERT_EQ(Search("lobos"), (Ids{3}));
  filter.Erase();
  EXPECT_EQ(filter.wordInserted, "");
  EXPECT_TRUE(filter.list_FilterDockServices.empty());
  EXPECT_TRUE(filter.list_FilterTourismActivities.empty());
  EXPECT_TRUE(filter.list_DocksIdSearch.empty());
  EXPECT_TRUE(filter.list_DocksIdSearchAndServices.empty());
  EXPECT_TRUE(filter.list_DocksIdSearchServicesAndActivities.empty());
  EXPECT_EQ(filter.Select_dockId, 3);
}

// Adds to its record on each call instead of keeping the last state, so "on off " shows two
// paintings in order.
class RecordingChip final : public catalogue::IFilterChip {
 public:
  void Active_FilterServiceActivities() override { calls += "on "; }
  void Desactive_FilterServiceActivities() override { calls += "off "; }
  std::string calls;
};

class RecordingButton final : public catalogue::IRemoveFiltersButton {
 public:
  void SetVisible(bool isVisible) override { visible = isVisible; }
  bool visible = false;
};

class FilterDocksChipsTest : public FilterDocksTest {
 protected:
  FilterDocksChipsTest() {
    serviceChips[0].dockServices = DockServices::Electricity;
    serviceChips[1].dockServices = DockServices::Showers;
    activityChips[0].tourismActivities = TourismActivities::Kayak;
    activityChips[1].tourismActivities = TourismActivities::Jetski;
  }

  static std::vector<RecordingChip*> Chips(std::array<RecordingChip, 2>& chips) { return {&chips[0], &chips[1]}; }

  RecordingButton removeFilters;
  std::array<RecordingChip, 2> serviceChips;
  std::array<RecordingChip, 2> activityChips;
};

TEST_F(FilterDocksChipsTest, TheButtonShowsForAnySelectionWhicheverChipsArePainted) {
  filter.AddOrRemoveTourismActivity(TourismActivities::Jetski);
  // Starts hidden so that the true below can only come from the drawing.
  removeFilters.visible = false;
  // The last argument picks the selection the chips are compared with: true for services, false
  // for activities. No service is selected, so both chips go off, yet the button shows because
  // Jetski is.
  filter.Draw_FilterSelected(removeFilters, Chips(serviceChips), true);
  EXPECT_TRUE(removeFilters.visible);
  EXPECT_EQ(serviceChips[0].calls, "off ");
  EXPECT_EQ(serviceChips[1].calls, "off ");

  filter.Draw_FilterSelected(removeFilters, Chips(activityChips), false);
  EXPECT_EQ(activityChips[0].calls, "off ");
  EXPECT_EQ(activityChips[1].calls, "on ");

  filter.AddOrRemoveTourismActivity(TourismActivities::Jetski);
  filter.Draw_FilterSelected(removeFilters, Chips(activityChips), false);
  EXPECT_FALSE(removeFilters.visible);
  EXPECT_EQ(activityChips[1].calls, "on off ");
}

TEST_F(FilterDocksChipsTest, ServiceChipsAreSelectedByTheServiceList) {
  filter.AddOrRemoveDockService(DockServices::Showers);
  filter.Draw_FilterSelected(removeFilters, Chips(serviceChips), true);
  EXPECT_TRUE(removeFilters.visible);
  EXPECT_EQ(serviceChips[0].calls, "off ");
  EXPECT_EQ(serviceChips[1].calls, "on ");
}

// Only favourites: a last stage on the other three, painted on its own chip, erased with the rest.
TEST_F(FilterDocksChipsTest, OnlyFavouritesNarrowsTheOtherStagesAndPaintsItsChip) {
  // Declared before favourites, which is given its address, so that it is destroyed after it.
  engine::testing::TempDataFolder folder;
  catalogue::Favourites favourites(engine::Platform{nullptr, &folder});
  favourites.Toggle(store.docks[1]);  // Marina Norte
  favourites.Toggle(store.docks[2]);  // Porto de Abrigo
  // The filter outlives this local object, so the pointer is cleared again before the test ends.
  filter.favourites = &favourites;
  EXPECT_EQ(Search(""), (Ids{0, 1, 2, 3, 4}));
  filter.onlyFavourites = true;
  EXPECT_EQ(Search(""), (Ids{1, 2}));
  EXPECT_EQ(Search("porto"), (Ids{2}));
  // Of docks 1 and 2 only 2 has showers, and it has no company, so Kayak then leaves nothing.
  filter.AddOrRemoveDockService(DockServices::Showers);
  EXPECT_EQ(Search(""), (Ids{2}));
  filter.AddOrRemoveTourismActivity(TourismActivities::Kayak);
  EXPECT_EQ(Search(""), Ids{});
  filter.AddOrRemoveDockService(DockServices::Showers);
  filter.AddOrRemoveTourismActivity(TourismActivities::Kayak);

  RecordingChip chip;
  chip.isFavourites = true;
  // Showers is no longer selected here, so the chip can turn on only through isFavourites and the
  // flag.
  chip.dockServices = DockServices::Showers;
  std::vector<RecordingChip*> chips{&chip};
  removeFilters.visible = false;
  filter.Draw_FilterSelected(removeFilters, chips, true);
  EXPECT_TRUE(removeFilters.visible);
  EXPECT_EQ(chip.calls, "on ");

  filter.Erase();
  EXPECT_FALSE(filter.onlyFavourites);
  filter.Draw_FilterSelected(removeFilters, chips, true);
  EXPECT_FALSE(removeFilters.visible);
  EXPECT_EQ(chip.calls, "on off ");

  // Without a favourites store no dock is a favourite.
  filter.favourites = nullptr;
  filter.onlyFavourites = true;
  EXPECT_EQ(Search(""), Ids{});
}

}  // namespace

namespace {

// The names are lowered once and kept; a renamed dock or another culture is lowered again.
TEST_F(FilterDocksTest, SearchesFollowARenamedDockAndTheCurrentCulture) {
  const std::string before = culture::Current();
  // Becomes dock 5. In Turkish its name lowers to a dotless ı at the start, in English to i.
  Add("ILHÉU", {}, {});
  culture::SetCurrent("tr-TR");
  EXPECT_EQ(Search("ılh"), (Ids{5})) << "Turkish lowers I to dotless ı";
  culture::SetCurrent("en-US");
  EXPECT_EQ(Search("ılh"), (Ids{}));
  EXPECT_EQ(Search("ilh"), (Ids{5}));
  // Changed in the store directly, without telling the filter, so a lowered name kept from the
  // last search must not be used again.
  store.docks[5].name = "Ponta";
  EXPECT_EQ(Search("ilh"), (Ids{}));
  EXPECT_EQ(Search("ponta"), (Ids{5}));
  culture::SetCurrent(before);
}

}  // namespace
