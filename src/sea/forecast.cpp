/*
 * Turns the provider's JSON text into hourly series per harbour and looks values up in them.
 * ParseAnswer settles the outer shape, then ReadPoint fills one HarbourForecast per point: first
 * its UTC hours through ParseHour, then a float series for each variable. JoinAnswers afterwards
 * copies the wind series of a second answer into the first by matching hours. NaN stands for a
 * missing value throughout, and a variable's enum value is its index in both the name table and
 * `series`, so the table must follow the enum's order.
 */
#include "sea/forecast.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace sea {
namespace {

using nlohmann::json;

// NaN compares unequal even to itself, so test for it with HasValue and not with ==.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
// More hours than any answer to a 3-day request carries; a longer series is not ours.
constexpr std::size_t kMaxHours = 16 * 24;
// A refusal's reason is quoted in the log this far.
constexpr std::size_t kMaxReasonLength = 160;

struct Names {
  std::string_view name;
  std::string_view unit;
};

// The units are compared byte for byte with the answer's `hourly_units`, so a change here must go
// with the units the request asks for.
constexpr std::array<Names, kVariableCount> kNames{{
    {"wave_height", "m"},
    {"wave_direction", "°"},
    {"wave_period", "s"},
    {"swell_wave_height", "m"},
    {"swell_wave_direction", "°"},
    {"swell_wave_period", "s"},
    {"sea_level_height_msl", "m"},
    {"wind_speed_10m", "kn"},
    {"wind_direction_10m", "°"},
    {"wind_gusts_10m", "kn"},
}};

const Names& NamesOf(Variable variable) { return kNames[static_cast<std::size_t>(variable)]; }

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  const char* first = text.data() + at;
  // from_chars stops at the first character that does not belong to the number, so the end is
  // checked too: "1x" read with a count of 2 stops after one character and is refused.
  const auto [end, error] = std::from_chars(first, first + count, value);
  return error == std::errc() && end == first + count;
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years run from March here, which puts the leap day at the year's end; January and February
  // belong to the year before. For 2026-06-15: era 5, yoe 26, doy 92 + 14 = 106, doe 9602, and 5 *
  // 146097 + 9602 - 719468 gives day 20619.
  y -= m <= 2 ? 1 : 0;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

std::string Clipped(std::string text) {
  if (text.size() > kMaxReasonLength) text = text.substr(0, kMaxReasonLength) + "…";
  // Line breaks and other control characters become spaces, so a reason stays on one log line. The
  // cast matters: where char is signed, the bytes of "…" are negative and would be blanked as
  // well.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  return text;
}

// One point's object into `out`; the problem when it does not read.
std::string ReadPoint(const json& point, std::span<const Variable> asked, HarbourForecast& out) {
  if (!point.is_object()) return "a point is not an object";
  const auto hourly = point.find("hourly");
  if (hourly == point.end() || !hourly->is_object()) return "a point has no hourly values";
  // Without the field the hours are taken as UTC.
  std::int64_t offset = 0;
  if (const auto field = point.find("utc_offset_seconds"); field != point.end()) {
    if (!field->is_number_integer()) return "a point's UTC offset is not a whole number";
    offset = field->get<std::int64_t>();
    if (offset < -18 * 3600 || offset > 18 * 3600) return "a point's UTC offset is out of range";
  }
  const auto units = point.find("hourly_units");
  const auto times = hourly->find("time");
  if (times == hourly->end() || !times->is_array()) return "a point has no hours";
  if (times->size() > kMaxHours) return "a point has more hours than asked";
  for (const json& time : *times) {
    std::int64_t seconds = 0;
    if (!time.is_string() || !ParseHour(time.get_ref<const std::string&>(), seconds)) return "an hour is not a time";
    // The texts are local to the offset: with an offset of 3600, "2026-06-15T10:00" is stored as
    // 09:00 UTC.
    out.times.push_back(seconds - offset);
  }
  // Hourly, as asked: the tide's turns are placed between neighbouring hours.
  for (std::size_t i = 1; i < out.times.size(); ++i) {
    if (out.times[i] - out.times[i - 1] != 3600) return "the hours are not one hour apart";
  }
  for (const Variable variable : asked) {
    const Names& names = NamesOf(variable);
    const std::string name(names.name);
    const auto values = hourly->find(name);
    if (values == hourly->end() || !values->is_array()) return "the variable " + name + " is missing";
    if (values->size() != times->size()) return "the variable " + name + " has not one value an hour";
    // Units are compared where the answer states them; an answer without `hourly_units`, or
    // without this variable in it, is still read.
    if (units != point.end() && units->is_object()) {
      const auto unit = units->find(name);
      if (unit != units->end() && (!unit->is_string() || unit->get_ref<const std::string&>() != names.unit))
        return "the variable " + name + " is not in " + std::string(names.unit);
    }
    std::vector<float>& series = out.series[static_cast<std::size_t>(variable)];
    series.reserve(values->size());
    for (const json& value : *values) {
      // The NaN holds the hour's place, so an index means the same hour in `times` and in the
      // series.
      if (value.is_null()) {
        series.push_back(kNoValue);
        continue;
      }
      if (!value.is_number()) return "a value of " + name + " is not a number";
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::abs(number) > 1e6) return "a value of " + name + " is out of range";
      series.push_back(static_cast<float>(number));
    }
  }
  // Variables not asked have no value at any hour.
  for (std::vector<float>& series : out.series) {
    if (series.empty()) series.assign(out.times.size(), kNoValue);
  }
  return {};
}

}  // namespace

std::string_view ProviderName(Variable variable) { return NamesOf(variable).name; }
std::string_view ProviderUnit(Variable variable) { return NamesOf(variable).unit; }

float HarbourForecast::At(Variable variable, std::size_t hour) const {
  const std::vector<float>& values = Of(variable);
  return hour < values.size() ? values[hour] : kNoValue;
}

// Each hour covers the 3600 seconds from its start, the last one included. With hours 10:00 and
// 11:00, 10:59 gives index 0, 11:30 gives 1, and 12:00 gives -1.
std::ptrdiff_t HarbourForecast::HourAt(std::int64_t unixSeconds) const {
  if (times.empty() || unixSeconds < times.front() || unixSeconds >= times.back() + 3600) return -1;
  const auto after = std::upper_bound(times.begin(), times.end(), unixSeconds);
  return std::distance(times.begin(), after) - 1;
}

// On failure `unixSeconds` is left as it was.
bool ParseHour(std::string_view text, std::int64_t& unixSeconds) {
  // YYYY-MM-DDTHH:MM
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return false;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute))
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) return false;
  unixSeconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
  return true;
}

AnswerParse ParseAnswer(std::string_view text, std::size_t points, std::span<const Variable> asked) {
  AnswerParse parse;
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  const json answer = json::parse(text, nullptr, false);
  if (answer.is_discarded()) {
    parse.problem = "is not JSON";
    return parse;
  }
  // Tested before the shape, because a refusal is an object too and would otherwise be read as the
  // answer for a single point.
  if (answer.is_object() && answer.contains("error")) {
    const auto reason = answer.find("reason");
    parse.problem =
        "is a refusal: " +
        Clipped(reason != answer.end() && reason->is_string() ? reason->get<std::string>() : "no reason given");
    return parse;
  }
  // One point answers as an object, several as an array in the order asked.
  const bool single = answer.is_object();
  if (!(single && points == 1) && !(answer.is_array() && answer.size() == points)) {
    parse.problem = "does not hold the " + std::to_string(points) + " harbours asked";
    return parse;
  }
  parse.harbours.resize(points);
  for (std::size_t i = 0; i < points; ++i) {
    std::string problem = ReadPoint(single ? answer : answer[i], asked, parse.harbours[i]);
    if (!problem.empty()) {
      // The points read so far are dropped as well, along with the half-filled one, so a caller
      // finds either all harbours or none.
      parse.harbours.clear();
      parse.problem = std::move(problem);
      return parse;
    }
  }
  return parse;
}

void JoinAnswers(std::vector<HarbourForecast>& marine, const std::vector<HarbourForecast>& weather) {
  // Harbours are paired by index, so both answers must have been asked with the same list in the
  // same order.
  for (std::size_t h = 0; h < marine.size() && h < weather.size(); ++h) {
    HarbourForecast& into = marine[h];
    const HarbourForecast& from = weather[h];
    // Hours are matched by time and not by index, as the two series may start at different hours:
    // if the weather starts one hour earlier, marine hour 0 takes weather hour 1.
    std::unordered_map<std::int64_t, std::size_t> hourOf;
    for (std::size_t i = 0; i < from.times.size(); ++i) hourOf.emplace(from.times[i], i);
    for (const Variable variable : kWeatherVariables) {
      std::vector<float>& series = into.series[static_cast<std::size_t>(variable)];
      // Replaces the NaN series ReadPoint left for the variables the marine request did not ask.
      series.assign(into.times.size(), kNoValue);
      for (std::size_t i = 0; i < into.times.size(); ++i) {
        const auto found = hourOf.find(into.times[i]);
        if (found != hourOf.end()) series[i] = from.At(variable, found->second);
      }
    }
  }
}

}  // namespace sea
