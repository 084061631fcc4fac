// The texts a sailor reads about the sea at a harbour, in the active language and the current
// culture's numbers: compass points (N ... NW; O for west in Portuguese), the verdict ("Sheltered
// now", or "Sheltered" on a badge), the swell and wind lines, the tide's next turns in Madeira time,
// the forecast's age and the open sectors of the exposure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sea/exposure.h"
#include "sea/sea_state.h"
#include "sea/tide.h"
#include "sea/verdict.h"

namespace screens::sea_text {

// The tz zone the harbours' clocks follow.
inline constexpr std::string_view kHarbourZone = "Atlantic/Madeira";

// The nearest of the eight compass points, translated.
[[nodiscard]] std::string CompassPoint(float degrees);
// "Sheltered now", "Partly exposed now", "Exposed now".
[[nodiscard]] std::string VerdictNow(sea::Verdict verdict);
// "Sheltered · 2.1 m NW": the verdict and the sea, for a list row.
[[nodiscard]] std::string Badge(const sea::HarbourNow& now);
// "Swell 2.1 m from NW (315°), 12 s"; empty without a sea.
[[nodiscard]] std::string SwellLine(const std::optional<sea::Sea>& sea);
// "Wind 18 kn from NE, gusts 25"; empty without a wind.
[[nodiscard]] std::string WindLine(const sea::HarbourNow& now);
// "High water 14:32, +0.9 m; low 20:41, −0.8 m"; empty without either.
[[nodiscard]] std::string TideLine(const sea::NextTides& tides);
// "Forecast from 14:00, 3 h ago".
[[nodiscard]] std::string AgeLine(std::int64_t fetchedAt, std::int64_t now);
// "Open to the ocean: 125°–265°" and the partly open sectors after it.
[[nodiscard]] std::string SectorsLine(const sea::Exposure& exposure);
// "14:32": the instant's time of day in Madeira.
[[nodiscard]] std::string HarbourTime(std::int64_t unixSeconds);

}  // namespace screens::sea_text
