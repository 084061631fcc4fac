/*
 * Turns sea figures into translated lines. Numbers are formatted first and handed to
 * Translate::This as arguments, so the translation decides the wording around them. CompassPoint
 * serves the badge, swell and wind lines, and HarbourTime the tide and age lines. Nothing is kept
 * between calls, so callers ask again after a change of language or data.
 */
#include "screens/common/sea_text.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "catalogue/culture_text.h"
#include "catalogue/zone_time.h"
#include "localisation/translate.h"

namespace screens::sea_text {

namespace culture = catalogue::culture;
using localisation::Translate;

namespace {

// "+0.9" or "−0.8" (a true minus sign), one decimal in the current culture.
std::string SignedMetres(float metres) {
  // The magnitude is formatted without its sign, so the formatter cannot put a hyphen beside the
  // sign chosen below; zero gets a plus.
  const std::string magnitude = culture::FixedNumber(std::abs(metres), 1);
  return (metres < 0.0F ? "\u2212" : "+") + magnitude;
}

// The remainder comes after rounding, so 359.6 becomes 360 and reads 0.
std::string Degrees(float degrees) { return std::to_string(std::lround(degrees) % 360); }

}  // namespace

std::string CompassPoint(float degrees) {
  static constexpr std::array<const char*, 8> kKeys{"COMPASS_N", "COMPASS_NE", "COMPASS_E", "COMPASS_SE",
                                                    "COMPASS_S", "COMPASS_SW", "COMPASS_W", "COMPASS_NW"};
  // 350° is 7.78 steps of 45°, rounds to 8 and wraps to 0, north. Adding 8 before the second
  // remainder keeps negative angles inside the table: -45° gives -1, then 7, north-west.
  const long point = ((std::lround(degrees / 45.0F) % 8) + 8) % 8;
  return Translate::This(kKeys[static_cast<std::size_t>(point)]);
}

std::string VerdictNow(sea::Verdict verdict) {
  switch (verdict) {
    case sea::Verdict::Exposed:
      return Translate::This("SEA_EXPOSED_NOW");
    case sea::Verdict::PartlyExposed:
      return Translate::This("SEA_PARTLY_EXPOSED_NOW");
    case sea::Verdict::Sheltered:
      break;
  }
  return Translate::This("SEA_SHELTERED_NOW");
}

std::string Badge(const sea::HarbourNow& now) {
  const char* key = now.verdict == sea::Verdict::Exposed         ? "SEA_EXPOSED"
                    : now.verdict == sea::Verdict::PartlyExposed ? "SEA_PARTLY_EXPOSED"
                                                                 : "SEA_SHELTERED";
  std::string text = Translate::This(key);
  // A harbour can have a verdict without a sea; the verdict then stands alone.
  if (now.sea)
    text += " · " + culture::FixedNumber(now.sea->heightMetres, 1) + " m " + CompassPoint(now.sea->fromDegrees);
  return text;
}

std::string SwellLine(const std::optional<sea::Sea>& sea) {
  if (!sea) return {};
  const std::string from = CompassPoint(sea->fromDegrees) + " (" + Degrees(sea->fromDegrees) + "°)";
  std::string line = Translate::This("SEA_SWELL", {culture::FixedNumber(sea->heightMetres, 1) + " m", from});
  // The period may be missing on its own, which only shortens the line.
  if (sea::HasValue(sea->periodSeconds)) line += ", " + std::to_string(std::lround(sea->periodSeconds)) + " s";
  return line;
}

std::string WindLine(const sea::HarbourNow& now) {
  // Speed and direction are both required, while a missing gust only drops the last part.
  if (!sea::HasValue(now.windKnots) || !sea::HasValue(now.windFrom)) return {};
  std::string line = Translate::This(
      "SEA_WIND",
      {Translate::This("SEA_KNOTS", {std::to_string(std::lround(now.windKnots))}), CompassPoint(now.windFrom)});
  if (sea::HasValue(now.gustKnots))
    line += ", " + Translate::This("SEA_GUSTS", {std::to_string(std::lround(now.gustKnots))});
  return line;
}

std::string HarbourTime(std::int64_t unixSeconds) {
  const int minute = culture::MinuteOfDay(unixSeconds, kHarbourZone);
  // Minute 872 gives 14 and 32, written "14:32"; both parts are padded to two digits.
  return fmt::format("{:02}:{:02}", minute / 60, minute % 60);
}

std::string TideLine(const sea::NextTides& tides) {
  // High water is written first even when the low comes sooner, so one missing turn empties the
  // whole line.
  if (!tides.high || !tides.low) return {};
  // The translation file separates its columns with semicolons: the one between the turns is ours.
  return Translate::This("SEA_TIDE_HIGH", {HarbourTime(tides.high->unixSeconds), SignedMetres(tides.high->metres)}) +
         "; " + Translate::This("SEA_TIDE_LOW", {HarbourTime(tides.low->unixSeconds), SignedMetres(tides.low->metres)});
}

std::string AgeLine(std::int64_t fetchedAt, std::int64_t now) {
  // A fetch time ahead of now counts as age zero. Whole hours are cut, not rounded: 3599 s is
  // still recent, 14399 s reads 3.
  const std::int64_t hours = std::max<std::int64_t>(0, now - fetchedAt) / 3600;
  if (hours == 0) return Translate::This("SEA_FORECAST_AGE_RECENT", {HarbourTime(fetchedAt)});
  return Translate::This("SEA_FORECAST_AGE", {HarbourTime(fetchedAt), std::to_string(hours)});
}

std::string SectorsLine(const sea::Exposure& exposure) {
  const std::string open = sea::SectorsText(exposure, sea::Openness::Open);
  const std::string partly = sea::SectorsText(exposure, sea::Openness::PartlyOpen);
  std::string line = open.empty() ? Translate::This("SEA_NOT_OPEN") : Translate::This("SEA_OPEN_SECTORS", {open});
  // Partly open sectors are added even after the text that says nothing is open.
  if (!partly.empty()) line += "; " + Translate::This("SEA_PARTLY_OPEN_SECTORS", {partly});
  return line;
}

}  // namespace screens::sea_text
