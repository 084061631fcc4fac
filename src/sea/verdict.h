// Whether a harbour is sheltered at an hour: its exposure (from the coastline) against the sea and
// the wind the forecast gives for it.
//
// Exposed: a sea of at least kSeaMetres (the swell or the waves, whichever is higher) from an open
// bearing, give or take kSeaWindowDegrees, or a wind of at least kWindKnots (or gusts of
// kGustKnots) from an open bearing. Partly exposed: the same from a partly open bearing.
// Sheltered otherwise.
#pragma once

#include <cstddef>
#include <optional>

#include "sea/exposure.h"
#include "sea/forecast.h"

namespace sea {

// A metre of swell running into a harbour makes boats surge on their lines and the entrance
// break on a shallow bar; below it a berth stays comfortable.
inline constexpr float kSeaMetres = 1.0F;
// Swell bends round headlands and into bays: a bearing this close to an open one still lets it in.
inline constexpr double kSeaWindowDegrees = 20.0;
// Force 5 to 6: the wind at which lying to a quay open to it becomes uncomfortable and an entry
// under power needs care.
inline constexpr float kWindKnots = 20.0F;
// Gusts of this strength snatch at lines and fenders even when the mean wind is less.
inline constexpr float kGustKnots = 30.0F;

// In order of severity.
enum class Verdict { Sheltered, PartlyExposed, Exposed };

// The sea of an hour: the higher of the swell and the waves, with its direction and period.
struct Sea {
  float heightMetres = 0.0F;
  float fromDegrees = 0.0F;
  float periodSeconds = 0.0F;  // no value when the model has none
};

// The higher of swell and waves at the hour; none when neither has a height and a direction.
[[nodiscard]] std::optional<Sea> SeaAt(const HarbourForecast& forecast, std::size_t hour);

[[nodiscard]] Verdict VerdictAt(const Exposure& exposure, const HarbourForecast& forecast, std::size_t hour);

}  // namespace sea
