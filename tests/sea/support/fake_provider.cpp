/*
 * Builds forecast answers as JSON text, so tests can feed a parser or a fake server without a
 * network. ProviderAnswer lays out points, variables and hours and asks a callback for each value,
 * while names and units come from the sea library. CalmAnswer supplies that callback from one
 * fixed table, in which a predicate can turn chosen points rough. CalmValue reads the same table,
 * so a test can compare a parsed value with what was written.
 */
#include "fake_provider.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace sea_test {

using nlohmann::json;

namespace {

// The result depends on the variable and on `high`, and for the sea level on the hour instead. The
// point is accepted but plays no part.
std::optional<double> RoughOrCalm(bool high, std::size_t /*point*/, int h, sea::Variable v) {
  switch (v) {
    case sea::Variable::WaveHeight:
      return high ? 2.0 : 0.4;
    case sea::Variable::WaveDirection:
      return high ? 300.0 : 200.0;
    case sea::Variable::WavePeriod:
      return 6.0;
    case sea::Variable::SwellHeight:
      return high ? 2.5 : 0.6;
    case sea::Variable::SwellDirection:
      return 315.0;
    case sea::Variable::SwellPeriod:
      return 12.0;
    case sea::Variable::SeaLevel:
      // High water of 0.8 m falls at hour 0 and the first low of -0.8 m at 6.21 h, between two
      // samples.
      return 0.8 * std::cos(2.0 * std::numbers::pi * h / 12.42);
    case sea::Variable::WindSpeed:
      return high ? 25.0 : 8.0;
    case sea::Variable::WindDirection:
      return high ? 320.0 : 45.0;
    case sea::Variable::WindGusts:
      return high ? 34.0 : 12.0;
  }
  return std::nullopt;
}

}  // namespace

std::string ProviderAnswer(std::size_t points, int hours, std::span<const sea::Variable> variables,
                           const Values& values) {
  json all = json::array();
  for (std::size_t p = 0; p < points; ++p) {
    json times = json::array();
    for (int h = 0; h < hours; ++h) {
      const std::int64_t t = kFirstHour + h * 3600;
      const std::int64_t day = t / 86400;
      // Civil date of the day (the fake's hours all fall in June 2026).
      const int dayOfMonth = static_cast<int>(day - (kFirstHour / 86400)) + 15;
      char text[32];
      // kFirstHour is a midnight, so the remainder of the day gives the hour directly: h = 25
      // becomes 2026-06-16T01:00. The month is fixed text, so 384 hours, ending on 30 June at
      // 23:00, is the most that gives real dates.
      std::snprintf(text, sizeof text, "2026-06-%02dT%02d:00", dayOfMonth, static_cast<int>(t % 86400 / 3600));
      times.push_back(text);
    }
    // A braced list of name and value pairs becomes a JSON object, here with one member.
    json hourly{{"time", times}};
    json units{{"time", "iso8601"}};
    for (const sea::Variable v : variables) {
      json series = json::array();
      for (int h = 0; h < hours; ++h) {
        const std::optional<double> value = values(p, h, v);
        // A missing value is written as null, not left out, so every series keeps one entry per
        // hour.
        series.push_back(value ? json(*value) : json(nullptr));
      }
      hourly[std::string(sea::ProviderName(v))] = series;
      units[std::string(sea::ProviderName(v))] = sea::ProviderUnit(v);
    }
    all.push_back({{"latitude", 32.625 + 0.01 * static_cast<double>(p)},
                   {"longitude", -16.875},
                   {"generationtime_ms", 0.5},
                   {"utc_offset_seconds", 0},
                   {"timezone", "GMT"},
                   {"timezone_abbreviation", "GMT"},
                   {"hourly_units", units},
                   {"hourly", hourly}});
  }
  // A single point is written as a bare object, without the array around it.
  return points == 1 ? all[0].dump() : all.dump();
}

std::optional<double> CalmValue(std::size_t point, int hour, sea::Variable variable) {
  return RoughOrCalm(false, point, hour, variable);
}

std::string CalmAnswer(std::size_t points, int hours, std::span<const sea::Variable> variables,
                       const std::function<bool(std::size_t point)>& rough) {
  return ProviderAnswer(points, hours, variables, [&rough](std::size_t p, int h, sea::Variable v) {
    // An empty std::function throws when called, so the default `rough` is tested first and means
    // calm everywhere.
    return RoughOrCalm(rough && rough(p), p, h, v);
  });
}

std::string RefusalAnswer(const std::string& reason) { return json{{"error", true}, {"reason", reason}}.dump(); }

}  // namespace sea_test
