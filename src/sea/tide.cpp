#include "sea/tide.h"

#include <cmath>

#include "sea/forecast.h"

namespace sea {

std::vector<TideTurn> TideTurns(const std::vector<std::int64_t>& times, const std::vector<float>& levels) {
  std::vector<TideTurn> turns;
  for (std::size_t i = 1; i + 1 < levels.size() && i + 1 < times.size(); ++i) {
    const float a = levels[i - 1];
    const float b = levels[i];
    const float c = levels[i + 1];
    if (!HasValue(a) || !HasValue(b) || !HasValue(c)) continue;
    // A flat top of two equal samples counts once, at its first sample.
    const bool high = b > a && b >= c;
    const bool low = b < a && b <= c;
    if (!high && !low) continue;
    // Vertex of the parabola through (-1, a), (0, b), (1, c), in hours from sample i.
    const float curve = a - 2.0F * b + c;
    const float shift = curve != 0.0F ? 0.5F * (a - c) / curve : 0.0F;
    const float metres = b - 0.25F * (a - c) * shift;
    const auto step = static_cast<double>(times[i + 1] - times[i - 1]) / 2.0;
    turns.push_back({high, times[i] + std::llround(shift * step), metres});
  }
  return turns;
}

NextTides NextTidesAfter(const std::vector<TideTurn>& turns, std::int64_t unixSeconds) {
  NextTides next;
  for (const TideTurn& turn : turns) {
    if (turn.unixSeconds < unixSeconds) continue;
    std::optional<TideTurn>& slot = turn.high ? next.high : next.low;
    if (!slot) slot = turn;
  }
  return next;
}

}  // namespace sea
