// The provider's answers as the parser takes or refuses them, the verdict rule, and the tide's
// turns from a sampled sine and from a fixture answer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "fake_provider.h"
#include "sea/forecast.h"
#include "sea/tide.h"
#include "sea/verdict.h"

namespace {

using sea::Variable;

// Binary mode hands the bytes to the parser unchanged. A file that does not open gives an empty
// string, which ParseAnswer refuses as "is not JSON", so a missing fixture shows up as a failed
// parse in the test that asked for it.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(BRELMO_SEA_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ForecastAnswer, AWholeAnswerReadsWithItsNullsAsNoValue) {
  // Each value is built from its point, hour and variable, so a parser that mixed up two of them
  // would return a visibly different number.
  const std::string text = sea_test::ProviderAnswer(3, 72, sea::kMarineVariables,
                                                    [](std::size_t p, int h, Variable v) -> std::optional<double> {
                                                      if (p == 2 && v == Variable::WaveHeight)
                                                        return std::nullopt;  // a cell on land
                                                      return static_cast<double>(p) + h / 100.0 + static_cast<int>(v);
                                                    });
  const sea::AnswerParse parse = sea::ParseAnswer(text, 3, sea::kMarineVariables);
  // The null wave heights at point 2 must not make the answer a refusal. The assertions here stop
  // the test, because the lines after them index into the harbours and hours.
  ASSERT_TRUE(parse.Ok()) << parse.problem;
  ASSERT_EQ(parse.harbours.size(), 3U);
  const sea::HarbourForecast& second = parse.harbours[1];
  ASSERT_EQ(second.times.size(), 72U);
  EXPECT_EQ(second.times[0], sea_test::kFirstHour);
  EXPECT_EQ(second.times[71], sea_test::kFirstHour + 71 * 3600);
  // Point 1, hour 10 and the variable with index 3 give 1 + 10/100 + 3 = 4.1.
  EXPECT_FLOAT_EQ(second.At(Variable::SwellHeight, 10), 1.0F + 0.1F + 3.0F);
  EXPECT_FALSE(sea::HasValue(parse.harbours[2].At(Variable::WaveHeight, 0)));
  EXPECT_FALSE(sea::HasValue(second.At(Variable::WindSpeed, 0)));  // not asked
  // An hour holds from its start up to, but not including, the next start: 3599 s is still hour 0,
  // and 5 h 10 s is hour 5. One second before the first hour gives -1, and so does the end of the
  // last one, at 72 * 3600.
  EXPECT_EQ(second.HourAt(sea_test::kFirstHour + 3599), 0);
  EXPECT_EQ(second.HourAt(sea_test::kFirstHour + 5 * 3600 + 10), 5);
  EXPECT_EQ(second.HourAt(sea_test::kFirstHour - 1), -1);
  EXPECT_EQ(second.HourAt(sea_test::kFirstHour + 72 * 3600), -1);
  // One point answers as an object of its own.
  EXPECT_TRUE(sea::ParseAnswer(sea_test::CalmAnswer(1, 24, sea::kWeatherVariables), 1, sea::kWeatherVariables).Ok());
}

TEST(ForecastAnswer, AnythingButAWholeAnswerIsRefusedWithItsReason) {
  const std::string good = sea_test::CalmAnswer(2, 4, sea::kWeatherVariables);
  // Changes only the first occurrence, so the damage sits in one point and the rest of the answer
  // stays good. The needles rely on the compact output of dump(), with no space after a colon. If
  // a needle is not found the expectation fails, so a case cannot quietly run on the undamaged
  // text.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string problem;
  };
  // Both too many and too few points are tried against the 2 asked. The extra 1.0 makes five gusts
  // for four hours. 1e999 overflows a double and already fails as JSON, while 1e300 is valid JSON
  // but too large for a float, hence the two different reasons. Moving the second hour to 14 June
  // puts it 23 hours before the first.
  const std::vector<Case> cases{
      {"", "is not JSON"},
      {"{\"hourly\":", "is not JSON"},
      {sea_test::RefusalAnswer("Latitude must be in range of -90 to 90°."),
       "is a refusal: Latitude must be in range of -90 to 90°."},
      {"{\"error\":true}", "is a refusal: no reason given"},
      {sea_test::CalmAnswer(3, 4, sea::kWeatherVariables), "does not hold the 2 harbours asked"},
      {sea_test::CalmAnswer(1, 4, sea::kWeatherVariables), "does not hold the 2 harbours asked"},
      {replaced("\"wind_gusts_10m\":[", "\"wind_gusts_10m\":[1.0,"),
       "the variable wind_gusts_10m has not one value an hour"},
      {replaced("\"wind_gusts_10m\":[", "\"gusts\":["), "the variable wind_gusts_10m is missing"},
      {replaced("\"wind_speed_10m\":[8.0", "\"wind_speed_10m\":[1e999"), "is not JSON"},
      {replaced("\"wind_speed_10m\":[8.0", "\"wind_speed_10m\":[1e300"), "a value of wind_speed_10m is out of range"},
      {replaced("\"wind_speed_10m\":[8.0", "\"wind_speed_10m\":[\"8\""), "a value of wind_speed_10m is not a number"},
      {replaced("\"wind_speed_10m\":\"kn\"", "\"wind_speed_10m\":\"km/h\""),
       "the variable wind_speed_10m is not in kn"},
      {replaced("2026-06-15T01:00", "2026-06-15 01:00"), "an hour is not a time"},
      {replaced("2026-06-15T01:00", "2026-06-14T01:00"), "the hours are not one hour apart"},
      {"[1,2]", "a point is not an object"},
  };
  for (const Case& c : cases) {
    const sea::AnswerParse parse = sea::ParseAnswer(c.text, 2, sea::kWeatherVariables);
    // The reason is compared whole, not searched for a part. Only the first 80 characters of the
    // answer go into the failure message, to keep it readable.
    EXPECT_EQ(parse.problem, c.problem) << c.text.substr(0, 80);
    // A refusal leaves no harbours behind, not even the points that were read before the faulty
    // one.
    EXPECT_TRUE(parse.harbours.empty());
  }
}

TEST(ForecastAnswer, TheWeatherJoinsTheMarineAnswerHourByHour) {
  // Not const, because JoinAnswers writes the weather series into these harbours.
  std::vector<sea::HarbourForecast> marine =
      sea::ParseAnswer(sea_test::CalmAnswer(1, 6, sea::kMarineVariables), 1, sea::kMarineVariables).harbours;
  const std::vector<sea::HarbourForecast> weather =
      sea::ParseAnswer(sea_test::CalmAnswer(1, 3, sea::kWeatherVariables), 1, sea::kWeatherVariables).harbours;
  // The marine answer has six hours and the weather three. Hours 0 to 2 therefore gain a wind,
  // hour 3 has none, and the marine answer's own swell stays as it was at hour 3.
  sea::JoinAnswers(marine, weather);
  EXPECT_FLOAT_EQ(marine[0].At(Variable::WindSpeed, 2), 8.0F);
  EXPECT_FALSE(sea::HasValue(marine[0].At(Variable::WindSpeed, 3)));
  EXPECT_FLOAT_EQ(marine[0].At(Variable::SwellHeight, 3), 0.6F);
}

TEST(Verdict, SeaFromAnOpenBearingGiveOrTakeTwentyDegreesOrStrongWindExposes) {
  // Open from 180° to 270°, partly open from 90° to 175°, closed elsewhere.
  sea::Exposure exposure;
  // The fetch table has one entry per 5° of bearing, so a bearing's index is b / 5. Everything
  // starts at 2 km, which the cases below treat as closed.
  exposure.fetchKm.fill(2.0);
  // Both ends are included: 180° to 270° fills entries 36 to 54.
  for (int b = 180; b <= 270; b += 5) exposure.fetchKm[b / 5] = 500.0;
  // Stops at 175°, entry 35, so that the open entry at 180° is not overwritten with 40 km.
  for (int b = 90; b < 180; b += 5) exposure.fetchKm[b / 5] = 40.0;
  struct Case {
    const char* what;
    float swell, swellFrom, waves, wavesFrom, wind, gusts, windFrom;
    sea::Verdict verdict;
  };
  // NaN plays the part of a missing value. With every input missing, the last case still expects
  // Sheltered rather than an error.
  const float none = std::nanf("");
  // The limits are met exactly: 1.0 m exposes and 0.99 m does not, and 20 kn of wind is enough.
  // Swell from 290° lies 20° from the open edge at 270° and still counts. Swell from 170° comes
  // from a partly open bearing, but its window of 150° to 190° reaches the open 180°, and the more
  // open result wins. In the gale case the window around 0° touches closed bearings alone, so its
  // strength does not matter.
  const std::vector<Case> cases{
      {"calm", 0.5F, 225, 0.3F, 225, 5, 8, 225, sea::Verdict::Sheltered},
      {"1 m swell from the open sector", 1.0F, 225, 0.3F, 0, 5, 8, 0, sea::Verdict::Exposed},
      {"just under a metre", 0.99F, 225, 0.3F, 225, 5, 8, 225, sea::Verdict::Sheltered},
      {"swell 20° off the open sector bends in", 2.0F, 290, 0.3F, 0, 5, 8, 0, sea::Verdict::Exposed},
      {"swell 25° off does not", 2.0F, 300, 0.3F, 0, 5, 8, 0, sea::Verdict::Sheltered},
      {"higher waves count, not the swell", 0.5F, 0, 1.5F, 225, 5, 8, 0, sea::Verdict::Exposed},
      {"swell into the partly open sector", 1.5F, 120, 0.3F, 0, 5, 8, 0, sea::Verdict::PartlyExposed},
      {"open beats partly within the window", 1.5F, 170, 0.3F, 0, 5, 8, 0, sea::Verdict::Exposed},
      {"20 kn from the open sector", 0.2F, 0, 0.2F, 0, 20, 22, 200, sea::Verdict::Exposed},
      {"gusts of 30 from the partly open sector", 0.2F, 0, 0.2F, 0, 15, 30, 100, sea::Verdict::PartlyExposed},
      {"a gale off the land", 0.2F, 0, 0.2F, 0, 40, 55, 0, sea::Verdict::Sheltered},
      {"no values at all", none, none, none, none, none, none, none, sea::Verdict::Sheltered},
  };
  for (const Case& c : cases) {
    // A fresh forecast for each case, so that nothing carries over from the one before.
    sea::HarbourForecast hour;
    hour.times = {0};
    // Stores a series of one value to match the single entry in times, which is why the verdict is
    // asked for hour 0.
    const auto set = [&hour](Variable v, float value) { hour.series[static_cast<std::size_t>(v)] = {value}; };
    set(Variable::SwellHeight, c.swell);
    set(Variable::SwellDirection, c.swellFrom);
    set(Variable::WaveHeight, c.waves);
    set(Variable::WaveDirection, c.wavesFrom);
    set(Variable::WindSpeed, c.wind);
    set(Variable::WindGusts, c.gusts);
    set(Variable::WindDirection, c.windFrom);
    EXPECT_EQ(sea::VerdictAt(exposure, hour, 0), c.verdict) << c.what;
  }
}

TEST(Tide, TurnsOfASampledSineFallBetweenTheHours) {
  // Semi-diurnal: 12.42 h, ±0.9 m, high water at 2.5 h.
  std::vector<std::int64_t> times;
  std::vector<float> levels;
  for (int h = 0; h < 48; ++h) {
    times.push_back(sea_test::kFirstHour + h * 3600);
    // The crest at 2.5 h lies midway between two samples, and both read about 0.871 m. Taking the
    // highest sample as the turn would miss by half an hour and about 0.03 m, outside both
    // tolerances below, so the turn has to be interpolated.
    levels.push_back(static_cast<float>(0.9 * std::cos(2 * std::numbers::pi * (h - 2.5) / 12.42)));
  }
  const std::vector<sea::TideTurn> turns = sea::TideTurns(times, levels);
  // Turns come every 6.21 h from 2.5 h, so the eighth falls at 45.97 h, close to the last sample
  // at 47 h. Asking for seven leaves that one open.
  ASSERT_GE(turns.size(), 7U);
  struct Expected {
    bool high;
    double hours;
  };
  const std::vector<Expected> expected{{true, 2.5}, {false, 2.5 + 6.21}, {true, 2.5 + 12.42}, {false, 2.5 + 18.63}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(turns[i].high, expected[i].high) << i;
    // 0.05 h is three minutes.
    EXPECT_NEAR(static_cast<double>(turns[i].unixSeconds - sea_test::kFirstHour) / 3600.0, expected[i].hours, 0.05)
        << i;
    // The absolute value lets one check serve highs near 0.9 m and lows near -0.9 m.
    EXPECT_NEAR(std::abs(turns[i].metres), 0.9, 0.01) << i;
  }
  // At 3 h the high of 2.5 h has passed. The next low is at 8.71 h and the next high at 2.5 +
  // 12.42 = 14.92 h, so the low comes first.
  const sea::NextTides next = sea::NextTidesAfter(turns, sea_test::kFirstHour + 3 * 3600);
  // Both turns are optional and are dereferenced below, so the test stops here if either is
  // absent.
  ASSERT_TRUE(next.high && next.low);
  EXPECT_LT(next.low->unixSeconds, next.high->unixSeconds);
  EXPECT_NEAR(static_cast<double>(next.high->unixSeconds - sea_test::kFirstHour) / 3600.0, 14.92, 0.05);
  // A gap in the series has no turn beside it.
  levels[3] = std::nanf("");
  // Without the level at hour 3, the high at 2.5 h cannot be placed and must not be reported. The
  // first turn left is the low at 8.71 h.
  EXPECT_GT(sea::TideTurns(times, levels).front().unixSeconds, sea_test::kFirstHour + 4 * 3600);
}

TEST(Tide, TheFixtureAnswerForFunchalTurnsTwiceADay) {
  const sea::AnswerParse parse = sea::ParseAnswer(Fixture("marine_funchal.json"), 1, sea::kMarineVariables);
  ASSERT_TRUE(parse.Ok()) << parse.problem;
  const sea::HarbourForecast& f = parse.harbours[0];
  const std::vector<sea::TideTurn> turns = sea::TideTurns(f.times, f.Of(Variable::SeaLevel));
  // Three days of a semi-diurnal tide: five or six turns a day.
  ASSERT_GE(turns.size(), 10U);
  // Starts at 1 because each turn is compared with the one before it.
  for (std::size_t i = 1; i < turns.size(); ++i) {
    EXPECT_NE(turns[i].high, turns[i - 1].high) << i;
    const double hours = static_cast<double>(turns[i].unixSeconds - turns[i - 1].unixSeconds) / 3600.0;
    // Half of a 12.42 h period is about 6.2 h. The margin accepts gaps from 5.4 to 7.0 h, since
    // real tides are not even, yet a skipped or doubled turn would fall outside it.
    EXPECT_NEAR(hours, 6.2, 0.8) << i;
  }
}

}  // namespace
