// High and low water from the forecast's hourly sea level (above mean sea level, not chart datum):
// each turn of the series, placed between the hours by the parabola through the three samples
// around it, so a high water at 14:32 reads 14:32 and not 15:00.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sea {

struct TideTurn {
  bool high = false;
  std::int64_t unixSeconds = 0;
  float metres = 0.0F;
};

// Every turn of the series (one sample an hour, at `times`), in time order; hours without a value
// break the series there.
[[nodiscard]] std::vector<TideTurn> TideTurns(const std::vector<std::int64_t>& times, const std::vector<float>& levels);

struct NextTides {
  std::optional<TideTurn> high;
  std::optional<TideTurn> low;
};
// The first high and the first low water at or after the instant.
[[nodiscard]] NextTides NextTidesAfter(const std::vector<TideTurn>& turns, std::int64_t unixSeconds);

}  // namespace sea
