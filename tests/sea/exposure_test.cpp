// Exposure from the coastline: small shores drawn for the case (a bay, a headland, an islet in the
// way) and the region's own coastline for harbours whose sectors the map decides.
#include "sea/exposure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <string>
#include <utility>
#include <vector>

namespace {

using mapview::CoastRing;
using mapview::GeoPosition;
using sea::Openness;

constexpr GeoPosition kOrigin{-16.9, 32.6};
constexpr double kKmPerDegree = 111.19492664455873;

// A ring from points in km east and north of kOrigin.
CoastRing Ring(std::vector<std::pair<double, double>> km) {
  CoastRing ring;
  const double perLongitude = kKmPerDegree * std::cos(kOrigin.latitude * std::numbers::pi / 180.0);
  km.push_back(km.front());
  for (const auto& [east, north] : km)
    ring.push_back({kOrigin.longitude + east / perLongitude, kOrigin.latitude + north / kKmPerDegree});
  return ring;
}

// Land all round but for a 2 km notch open to the south, the harbour at its head.
const std::vector<CoastRing> kBay{Ring({{-30, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {30, -1}, {30, 30}, {-30, 30}})};
// A straight shore to the north, half a kilometre off, and a headland 2 km east running 15 km south.
const std::vector<CoastRing> kHeadland{
    Ring({{-60, 0.5}, {2, 0.5}, {2, -15}, {4, -15}, {4, 0.5}, {60, 0.5}, {60, 40}, {-60, 40}})};
// The same straight shore, and an islet 50 km to the south.
const std::vector<CoastRing> kIslet{Ring({{-60, 0.5}, {60, 0.5}, {60, 40}, {-60, 40}}),
                                    Ring({{-6, -52}, {6, -52}, {6, -48}, {-6, -48}})};

const std::vector<CoastRing>& Real() {
  static const mapview::Coastline coastline = mapview::Coastline::Load(BRELMO_COASTLINE_FILE);
  return coastline.Rings();
}

struct Case {
  const char* what;
  const std::vector<CoastRing>* rings;  // nullptr: the region's coastline
  GeoPosition harbour;
  std::vector<std::pair<int, Openness>> bearings;
};

TEST(Exposure, BearingsOpenPartlyOpenOrClosedByTheShoreAlongThem) {
  const std::vector<Case> cases{
      {"bay open to the south",
       &kBay,
       kOrigin,
       {{180, Openness::Open},
        {160, Openness::Open},
        {0, Openness::Closed},
        {90, Openness::Closed},
        {270, Openness::Closed},
        {45, Openness::Closed}}},
      {"behind a headland to the east",
       &kHeadland,
       kOrigin,
       {{90, Openness::Closed},
        {120, Openness::Closed},
        {150, Openness::Closed},
        {200, Openness::Open},
        {260, Openness::Open},
        {0, Openness::Closed}}},
      {"islet 50 km to the south",
       &kIslet,
       kOrigin,
       {{180, Openness::PartlyOpen},
        {175, Openness::PartlyOpen},
        {225, Openness::Open},
        {135, Openness::Open},
        {0, Openness::Closed}}},
      {"Porto Moniz, open to the north and the west",
       nullptr,
       {-17.166, 32.8666},
       {{0, Openness::Open}, {315, Openness::Open}, {290, Openness::Open}, {135, Openness::Closed}}},
      {"Funchal, open to the south, closed to the north",
       nullptr,
       {-16.9115, 32.6455},
       {{180, Openness::Open}, {200, Openness::Open}, {0, Openness::Closed}, {330, Openness::Closed}}},
      {"Porto Santo, open to the south",
       nullptr,
       {-16.3153, 33.0597},
       {{180, Openness::Open}, {150, Openness::Open}, {0, Openness::Closed}, {315, Openness::Closed}}},
  };
  for (const Case& c : cases) {
    const sea::Exposure exposure = sea::ExposureOf(c.harbour, c.rings != nullptr ? *c.rings : Real());
    for (const auto& [bearing, openness] : c.bearings) {
      EXPECT_EQ(exposure.Toward(bearing), openness)
          << c.what << " at " << bearing << "°, fetch " << exposure.fetchKm[bearing / sea::kBearingStepDegrees]
          << " km; open " << sea::SectorsText(exposure, Openness::Open);
    }
  }
}

TEST(Exposure, FetchIsMeasuredToTheFirstShoreAndCappedAtTheOcean) {
  const sea::Exposure islet = sea::ExposureOf(kOrigin, kIslet);
  EXPECT_NEAR(islet.fetchKm[180 / 5], 48.0, 0.5);
  EXPECT_DOUBLE_EQ(islet.fetchKm[225 / 5], sea::kMaxFetchKm);
  EXPECT_NEAR(islet.fetchKm[0], 0.5, 0.01);
  // A harbour drawn a little inside its own shore still looks out over the water; a bearing that
  // runs inland from it is closed, as is every bearing from far inland.
  const GeoPosition onShore{kOrigin.longitude, kOrigin.latitude + 0.6 / kKmPerDegree};
  EXPECT_EQ(sea::ExposureOf(onShore, kIslet).Toward(225), Openness::Open);
  EXPECT_EQ(sea::ExposureOf(onShore, kIslet).Toward(0), Openness::Closed);
  const GeoPosition inland{kOrigin.longitude, kOrigin.latitude + 10 / kKmPerDegree};
  EXPECT_TRUE(sea::ExposureOf(inland, kIslet).Sectors(Openness::Open).empty());
  // No land at all: open all round.
  EXPECT_EQ(sea::SectorsText(sea::ExposureOf(kOrigin, {}), Openness::Open), "0°–355°");
}

TEST(Exposure, SectorsAreTheRunsOfOneOpennessAcrossNorthToo) {
  sea::Exposure exposure;
  exposure.fetchKm.fill(0.0);
  for (int b = 125; b <= 265; b += 5) exposure.fetchKm[b / 5] = 300.0;
  for (int b : {340, 345, 350, 355, 0, 5, 10}) exposure.fetchKm[b / 5] = 40.0;
  EXPECT_EQ(sea::SectorsText(exposure, Openness::Open), "125°–265°");
  EXPECT_EQ(sea::SectorsText(exposure, Openness::PartlyOpen), "340°–10°");
  EXPECT_EQ(exposure.MostOpenWithin(105, 20), Openness::Open);
  EXPECT_EQ(exposure.MostOpenWithin(100, 20), Openness::Closed);
  EXPECT_EQ(exposure.MostOpenWithin(30, 20), Openness::PartlyOpen);
}

}  // namespace
