// How open a harbour lies to the sea, from the coastline alone: rays cast every 5 degrees from the
// harbour over the land rings, each measuring the open water (the fetch) up to the first shore, at
// most 500 km. Pure and deterministic: the same rings and position give the same answer anywhere.
//
// A bearing is open when its fetch reaches the ocean's scale (at least 100 km), partly open from
// 10 km to 100 km (the neighbouring islands stand in the way), closed below 10 km. A harbour whose
// position lies on land within its own shore's tolerance still looks out over the water beyond it;
// a bearing that runs inland is closed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mapview/coastline.h"

namespace sea {

inline constexpr int kBearingStepDegrees = 5;
inline constexpr int kBearingCount = 360 / kBearingStepDegrees;
// Fetch is not measured past this: swell has built up over such a distance whatever lies beyond.
inline constexpr double kMaxFetchKm = 500.0;
// At least this much open water lets the ocean's swell in.
inline constexpr double kOpenFetchKm = 100.0;
// Below this the water is a bay or a channel too short for a sea to build.
inline constexpr double kPartlyOpenFetchKm = 10.0;
// A harbour's position may sit a little inside the coastline drawn at the map's scale; shores this
// close are its own breakwater and quay, not what shelters it.
inline constexpr double kOwnShoreKm = 0.25;

enum class Openness { Closed, PartlyOpen, Open };

[[nodiscard]] Openness OpennessOfFetch(double fetchKm);

// A run of neighbouring bearings of one openness, clockwise from `fromDegrees` to `toDegrees`
// (both rays included; toDegrees < fromDegrees when the run passes north).
struct Sector {
  Openness openness = Openness::Closed;
  int fromDegrees = 0;
  int toDegrees = 0;
};

struct Exposure {
  // Fetch in km along bearing i * kBearingStepDegrees (clockwise from north).
  std::array<double, kBearingCount> fetchKm{};

  [[nodiscard]] Openness At(int bearingIndex) const;
  // The openness of the ray nearest the bearing (degrees, any value).
  [[nodiscard]] Openness Toward(double bearingDegrees) const;
  // The most open ray within the window either side of the bearing (degrees): waves bend round a
  // headland, so a swell a little off an open bearing still runs in.
  [[nodiscard]] Openness MostOpenWithin(double bearingDegrees, double windowDegrees) const;
  // The runs of open and of partly open bearings, clockwise from the first run after a change;
  // an all-open or all-partly-open circle is one sector from 0 to 355.
  [[nodiscard]] std::vector<Sector> Sectors(Openness openness) const;
};

// The harbour's exposure over the rings (land, closed, any orientation).
[[nodiscard]] Exposure ExposureOf(mapview::GeoPosition harbour, const std::vector<mapview::CoastRing>& rings);

// "125°–265°, 140°, 300°–20°": the sectors of one openness, as the note and the tests read them.
[[nodiscard]] std::string SectorsText(const Exposure& exposure, Openness openness);

}  // namespace sea
