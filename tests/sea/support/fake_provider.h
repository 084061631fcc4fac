// Answers in the forecast provider's format, for the loopback fake and the fixtures: one object per
// point with `latitude`, `longitude`, `utc_offset_seconds`, `hourly_units` and `hourly` (`time` and
// one array per variable), an array of them for several points, and the refusal object.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "sea/forecast.h"

namespace sea_test {

// 2026-06-15 00:00 UTC, the first hour of the fake's answers (the day of FakeWallClock's instant).
inline constexpr std::int64_t kFirstHour = 1781481600;

// A value of the variable at a point and hour; none writes null.
using Values = std::function<std::optional<double>(std::size_t point, int hour, sea::Variable variable)>;

// The answer for `points` points and `hours` hours from kFirstHour, of the variables.
[[nodiscard]] std::string ProviderAnswer(std::size_t points, int hours, std::span<const sea::Variable> variables,
                                         const Values& values);
// A calm sea, a light north-easterly and a tide of ±0.8 m with a period of 12.42 h at every point,
// but for the points where `rough` says a 2.5 m swell from 315° and 25 kn from 320° blow.
[[nodiscard]] std::string CalmAnswer(std::size_t points, int hours, std::span<const sea::Variable> variables,
                                     const std::function<bool(std::size_t point)>& rough = {});
// The calm answer's value of a variable.
[[nodiscard]] std::optional<double> CalmValue(std::size_t point, int hour, sea::Variable variable);
[[nodiscard]] std::string RefusalAnswer(const std::string& reason);

}  // namespace sea_test
