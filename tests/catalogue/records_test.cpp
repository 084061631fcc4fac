/*
 * Pins down the enumerations and the records of the catalogue: their numbers, names and
 * translation keys, the sharing of arrays between copies, and what a dock or a company is said to
 * offer. The tests are independent of each other and build their records by hand, without a file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/api.h"

namespace API = catalogue::API;

namespace {

using API::DockServices;
using API::TourismActivities;

API::TourismCompanies Company(std::vector<TourismActivities> activities) {
  API::TourismCompanies company;
  company.activities = std::move(activities);
  return company;
}

TEST(CatalogueRecords, EnumerationsKeepTheirValuesAndNames) {
  EXPECT_EQ(static_cast<int>(DockServices::HullRepairs), 17);
  EXPECT_EQ(static_cast<int>(TourismActivities::LevadaWalks), 22);
  EXPECT_EQ(static_cast<int>(API::PlaceType::Tourism), 2);
  // Adding a service or an activity changes these counts, so they must be updated with it.
  EXPECT_EQ(API::AllValues<DockServices>().size(), 18U);
  EXPECT_EQ(API::AllValues<TourismActivities>().size(), 23U);
  for (const DockServices service : API::AllValues<DockServices>()) {
    EXPECT_EQ(API::FromName<DockServices>(API::Name(service)), service);
  }
  for (const TourismActivities activity : API::AllValues<TourismActivities>()) {
    EXPECT_EQ(API::FromName<TourismActivities>(API::Name(activity)), activity);
  }
  // Names match by exact case; a wrong one gives no value rather than a default.
  EXPECT_EQ(API::FromName<DockServices>("electricity"), std::nullopt);
  // 18 is one past HullRepairs, the value 17 above, and yields an empty name.
  EXPECT_EQ(API::Name(static_cast<DockServices>(18)), "");
}

TEST(CatalogueRecords, TranslationKeysAreThePrefixAndTheUpperCaseName) {
  // The words inside a name are not split: Security24Hour becomes SECURITY24HOUR.
  EXPECT_EQ(API::TranslationKey(DockServices::Security24Hour), "DOCK_SERVICES_SECURITY24HOUR");
  EXPECT_EQ(API::TranslationKey(TourismActivities::GlassBottomBoatTour), "TOURISM_ACTIVITIES_GLASSBOTTOMBOATTOUR");
}

TEST(CatalogueRecords, CopiesOfARecordShareItsArrays) {
  API::Docks dock;
  dock.dockServices = {DockServices::Electricity};
  dock.tourismCompanies = {Company({TourismActivities::Kayak})};
  const API::Docks copy = dock;
  EXPECT_TRUE(copy.dockServices.SharesWith(dock.dockServices));
  EXPECT_TRUE(copy.tourismCompanies.SharesWith(dock.tourismCompanies));
  // The same address shows that the copy made no second array.
  EXPECT_EQ(&copy.dockServices[0], &dock.dockServices[0]);
  EXPECT_TRUE(API::Docks{}.nauticalShops.empty());
}

TEST(CatalogueRecords, CompanyActivitiesRequireEveryListedActivity) {
  const API::TourismCompanies company = Company({TourismActivities::Kayak, TourismActivities::Jetski});
  EXPECT_TRUE(company.Check_Activity(TourismActivities::Jetski));
  EXPECT_FALSE(company.Check_Activity(TourismActivities::Flyboard));
  // An empty request asks for nothing, so it is met.
  EXPECT_TRUE(company.Check_Activities({}));
  const std::vector<TourismActivities> both{TourismActivities::Jetski, TourismActivities::Kayak};
  EXPECT_TRUE(company.Check_Activities(both));
  // The missing activity stands between two that are offered, so looking at only the first or the
  // last would wrongly pass.
  const std::vector<TourismActivities> withMissing{TourismActivities::Kayak, TourismActivities::Flyboard,
                                                   TourismActivities::Jetski};
  EXPECT_FALSE(company.Check_Activities(withMissing));
}

TEST(CatalogueRecords, DockOffersWhatItsServicesAndAnyOfItsCompaniesOffer) {
  API::Docks dock;
  dock.dockServices = {DockServices::Showers, DockServices::Electricity};
  dock.tourismCompanies = {Company({TourismActivities::BoatTrips}), Company({TourismActivities::Kayak})};
  EXPECT_TRUE(dock.Check_Services(DockServices::Electricity));
  EXPECT_FALSE(dock.Check_Services(DockServices::Laundry));
  EXPECT_TRUE(dock.Check_Activities(TourismActivities::Kayak));
  EXPECT_FALSE(dock.Check_Activities(TourismActivities::Jetski));
  // No companies means no activities.
  EXPECT_FALSE(API::Docks{}.Check_Activities(TourismActivities::BoatTrips));
}

}  // namespace
