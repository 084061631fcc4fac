// A marine and weather forecast for the harbours, hour by hour, as the provider's answers give it
// (Open-Meteo's format: for each point asked an object with `hourly` arrays of one length: `time`
// as "YYYY-MM-DDTHH:MM" and one array per variable, null where the model has no value; several
// points answer as an array in the order asked; a refusal is {"error": true, "reason": "..."}).
// Parsing takes an answer whole or not at all: a missing variable, arrays of unequal length, a
// value that is not a finite number, hours not one hour apart, units other than those asked or a
// point count other than the one asked refuse it, so the forecast held before stays in use.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sea {

enum class Variable {
  WaveHeight,      // m
  WaveDirection,   // degrees the waves come from
  WavePeriod,      // s
  SwellHeight,     // m
  SwellDirection,  // degrees the swell comes from
  SwellPeriod,     // s
  SeaLevel,        // m above mean sea level, the tide included
  WindSpeed,       // kn, 10 m above the sea
  WindDirection,   // degrees the wind comes from
  WindGusts,       // kn
};
inline constexpr std::size_t kVariableCount = 10;

// The provider's name of a variable ("swell_wave_height") and the unit asked for it.
[[nodiscard]] std::string_view ProviderName(Variable variable);
[[nodiscard]] std::string_view ProviderUnit(Variable variable);

inline constexpr std::array<Variable, 7> kMarineVariables{
    Variable::WaveHeight,     Variable::WaveDirection, Variable::WavePeriod, Variable::SwellHeight,
    Variable::SwellDirection, Variable::SwellPeriod,   Variable::SeaLevel};
inline constexpr std::array<Variable, 3> kWeatherVariables{Variable::WindSpeed, Variable::WindDirection,
                                                           Variable::WindGusts};

// No value: the model has none for the hour (a grid cell on land) or it was not asked.
[[nodiscard]] inline bool HasValue(float value) { return !std::isnan(value); }

// One harbour's hours, each variable a series as long as `times` (seconds since the epoch, UTC).
struct HarbourForecast {
  std::vector<std::int64_t> times;
  std::array<std::vector<float>, kVariableCount> series{};

  [[nodiscard]] const std::vector<float>& Of(Variable variable) const {
    return series[static_cast<std::size_t>(variable)];
  }
  [[nodiscard]] float At(Variable variable, std::size_t hour) const;
  // The hour of the series that holds the instant; none before the first or past the last hour.
  [[nodiscard]] std::ptrdiff_t HourAt(std::int64_t unixSeconds) const;
};

struct AnswerParse {
  std::vector<HarbourForecast> harbours;  // one per point asked, in order; empty when refused
  std::string problem;                    // why the answer was refused, in plain words

  [[nodiscard]] bool Ok() const { return problem.empty(); }
};

// Reads an answer to a request for `points` positions asking the variables.
[[nodiscard]] AnswerParse ParseAnswer(std::string_view text, std::size_t points, std::span<const Variable> asked);

// The weather answer's variables joined to the marine answer's, hour by hour (an hour the other
// answer lacks has no value); both must hold the same number of harbours.
void JoinAnswers(std::vector<HarbourForecast>& marine, const std::vector<HarbourForecast>& weather);

// "2026-06-15T10:00" as seconds since the epoch; false when it is not such a text.
[[nodiscard]] bool ParseHour(std::string_view text, std::int64_t& unixSeconds);

}  // namespace sea
