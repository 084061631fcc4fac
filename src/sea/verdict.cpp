/*
 * Turns one hour of a harbour's forecast into a verdict. SeaAt picks the sea that counts;
 * VerdictAt looks up how open the harbour lies towards it and towards a strong wind, and keeps the
 * worse of the two. Missing values drop out rather than fail, so an hour with no data reads as
 * Sheltered.
 */
#include "sea/verdict.h"

#include <algorithm>

namespace sea {
namespace {

std::optional<Sea> Pick(const HarbourForecast& f, std::size_t hour, Variable height, Variable from, Variable period) {
  const float h = f.At(height, hour);
  const float d = f.At(from, hour);
  if (!HasValue(h) || !HasValue(d)) return std::nullopt;
  return Sea{h, d, f.At(period, hour)};
}

}  // namespace

std::optional<Sea> SeaAt(const HarbourForecast& forecast, std::size_t hour) {
  const std::optional<Sea> swell =
      Pick(forecast, hour, Variable::SwellHeight, Variable::SwellDirection, Variable::SwellPeriod);
  const std::optional<Sea> waves =
      Pick(forecast, hour, Variable::WaveHeight, Variable::WaveDirection, Variable::WavePeriod);
  if (!swell) return waves;
  if (!waves) return swell;
  // Equal heights keep the swell.
  return waves->heightMetres > swell->heightMetres ? waves : swell;
}

Verdict VerdictAt(const Exposure& exposure, const HarbourForecast& forecast, std::size_t hour) {
  Openness worst = Openness::Closed;
  if (const std::optional<Sea> sea = SeaAt(forecast, hour); sea && sea->heightMetres >= kSeaMetres)
    worst = exposure.MostOpenWithin(sea->fromDegrees, kSeaWindowDegrees);
  const float wind = forecast.At(Variable::WindSpeed, hour);
  const float gusts = forecast.At(Variable::WindGusts, hour);
  const float from = forecast.At(Variable::WindDirection, hour);
  const bool strong = (HasValue(wind) && wind >= kWindKnots) || (HasValue(gusts) && gusts >= kGustKnots);
  // std::max relies on Openness being declared from Closed up to Open. Gusts of 32 knots over a
  // mean of 15 count as strong, yet without a direction they change nothing.
  if (strong && HasValue(from)) worst = std::max(worst, exposure.Toward(from));
  switch (worst) {
    case Openness::Open:
      return Verdict::Exposed;
    case Openness::PartlyOpen:
      return Verdict::PartlyExposed;
    case Openness::Closed:
      break;
  }
  return Verdict::Sheltered;
}

}  // namespace sea
