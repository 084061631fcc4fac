// The forecast provider's answers: any text is taken whole or refused with a reason, never a
// crash; a taken answer holds the points asked, every series as long as its hours, every value a
// finite number or none, and the tide's turns fall within the hours.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "sea/forecast.h"
#include "sea/tide.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view answer = fuzz::AsText(data, size);
  for (const std::size_t points : {std::size_t{1}, std::size_t{3}}) {
    for (const bool weather : {false, true}) {
      const sea::AnswerParse parse = weather ? sea::ParseAnswer(answer, points, sea::kWeatherVariables)
                                             : sea::ParseAnswer(answer, points, sea::kMarineVariables);
      fuzz::Expect(parse.Ok() != parse.harbours.empty(), "an answer is taken with its points or refused");
      if (!parse.Ok()) continue;
      fuzz::Expect(parse.harbours.size() == points, "a taken answer holds the points asked");
      for (const sea::HarbourForecast& harbour : parse.harbours) {
        for (const std::vector<float>& series : harbour.series) {
          fuzz::Expect(series.size() == harbour.times.size(), "one value an hour");
          for (const float value : series) fuzz::Expect(!std::isinf(value), "no value is infinite");
        }
        for (const sea::TideTurn& turn : sea::TideTurns(harbour.times, harbour.Of(sea::Variable::SeaLevel))) {
          fuzz::Expect(turn.unixSeconds >= harbour.times.front() && turn.unixSeconds <= harbour.times.back(),
                       "a turn falls within the hours");
        }
      }
    }
  }
  return 0;
}
