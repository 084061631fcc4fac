// The forecast client against a loopback fake that answers in the provider's format: one request
// per service for every harbour, the forecast kept in the data folder and shown with its age
// offline, renewed after an hour with its validators, and every kind of bad answer leaving the last
// good forecast in place with one warning line.
#include "sea/forecast_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "fake_provider.h"
#include "loopback_server.h"

namespace {

using brelmo_test::Answer;
using brelmo_test::LoopbackServer;

// Each position is longitude, then latitude. The order matters: requests list the harbours in it
// and the forecast is read back by the same index.
const std::vector<mapview::GeoPosition> kHarbours{{-16.9115, 32.6455}, {-17.166, 32.8666}, {-16.3153, 33.0597}};

// The fake provider: the marine and the weather service on one loopback server.
Answer Provide(const std::string& target) {
  // The path alone picks the service, and each one gets its own ETag. The 72 hourly values match
  // the three forecast days the client asks for.
  const bool weather = target.starts_with("/v1/forecast");
  return {200,
          weather ? sea_test::CalmAnswer(kHarbours.size(), 72, sea::kWeatherVariables)
                  : sea_test::CalmAnswer(kHarbours.size(), 72, sea::kMarineVariables),
          "application/json",
          false,
          {{"ETag", weather ? "\"w1\"" : "\"m1\""}}};
}

// Time is the member now, which the client reads through a callback, so a test ages a forecast by
// adding seconds instead of waiting. The data folder belongs to the fixture and outlives a client,
// so a second Client() acts as a restart of the app.
class ForecastClientTest : public ::testing::Test {
 protected:
  std::unique_ptr<sea::ForecastClient> Client() {
    return std::make_unique<sea::ForecastClient>(
        http, sea::ForecastSettings{server.Url("/v1/marine"), server.Url("/v1/forecast"), data.Path() / "forecast",
                                    kHarbours, [this] { return now; }, 1.0});
  }
  // Refreshes and waits for the round to end.
  void Refresh(sea::ForecastClient& client) {
    // When nothing is due the client is not asking, so the wait has nothing to wait for; tests use
    // this to show that no request went out.
    client.Refresh();
    EXPECT_TRUE(brelmo_test::PumpUntil(runtime, [&client] { return !client.Asking(); }));
  }
  // Counts over the whole test, not since the last call, and only warnings with this opening, so
  // callers compare with a running total.
  [[nodiscard]] int Warnings() const {
    const auto entries = log.Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
      return e.level == engine::LogLevel::Warning && e.text.starts_with("The sea forecast was not renewed");
    }));
  }

  std::int64_t now = sea_test::kFirstHour + 10 * 3600;
  engine::testing::TempDataFolder data;
  engine::Runtime runtime;
  // Built from runtime, so it must stay declared after it: members are initialised in the order of
  // declaration.
  engine::HttpClient http{runtime};
  engine::LogCapture log;
  LoopbackServer server{Provide};
};

TEST_F(ForecastClientTest, OneRequestAServiceForEveryHarbourKeptAndShownOfflineForADay) {
  std::unique_ptr<sea::ForecastClient> client = Client();
  EXPECT_EQ(client->Latest(), nullptr);
  Refresh(*client);
  const std::vector<std::string> asked = server.Requests();
  // Three harbours but two requests, one for each service.
  ASSERT_EQ(asked.size(), 2U);
  // Looked up by path, so the test does not depend on which service is asked first.
  const auto marine =
      std::find_if(asked.begin(), asked.end(), [](const auto& t) { return t.starts_with("/v1/marine"); });
  ASSERT_NE(marine, asked.end());
  EXPECT_EQ(*marine,
            "/v1/marine?latitude=32.6455,32.8666,33.0597&longitude=-16.9115,-17.166,-16.3153"
            "&hourly=wave_height,wave_direction,wave_period,swell_wave_height,swell_wave_direction,swell_wave_period,"
            "sea_level_height_msl&timezone=GMT&forecast_days=3");
  const auto weather =
      std::find_if(asked.begin(), asked.end(), [](const auto& t) { return t.starts_with("/v1/forecast"); });
  ASSERT_NE(weather, asked.end());
  EXPECT_NE(weather->find("hourly=wind_speed_10m,wind_direction_10m,wind_gusts_10m&wind_speed_unit=kn"),
            std::string::npos);
  ASSERT_NE(client->Shown(), nullptr);
  EXPECT_EQ(client->Shown()->fetchedAt, now);
  ASSERT_EQ(client->Shown()->harbours.size(), 3U);
  // Reads the last harbour, which shows that the one answer was split over all three.
  EXPECT_FLOAT_EQ(client->Shown()->harbours[2].At(sea::Variable::WindSpeed, 10), 8.0F);

  // The next start is offline: the stored forecast shows, with the age it has.
  client.reset();
  // The first client is gone and the server now refuses everything, so what the new client shows
  // can only come from the data folder.
  server.SetResponder([](const std::string&) { return Answer{503, "down"}; });
  now += 3 * 3600;
  client = Client();
  ASSERT_NE(client->Shown(), nullptr);
  EXPECT_EQ(now - client->Shown()->fetchedAt, 3 * 3600);
  Refresh(*client);
  EXPECT_NE(client->Shown(), nullptr);
  // Both services are down, yet the round leaves a single warning.
  EXPECT_EQ(Warnings(), 1);
  // Past a day it is not shown, though still held.
  now += 22 * 3600;
  // The forecast is now 3 + 22 = 25 hours old.
  EXPECT_EQ(client->Shown(), nullptr);
  EXPECT_NE(client->Latest(), nullptr);
}

TEST_F(ForecastClientTest, AForecastIsAskedAgainAfterAnHourWithItsValidators) {
  std::unique_ptr<sea::ForecastClient> client = Client();
  Refresh(*client);
  // 3000 seconds is less than an hour, so the next refresh must send nothing and the count stays
  // at two.
  now += 3000;
  Refresh(*client);
  EXPECT_EQ(server.Requests().size(), 2U);
  server.SetResponder([](const std::string&, const brelmo_test::RequestHeaders& headers) {
    const auto etag = headers.find("if-none-match");
    // A request without a known tag gets a 500, which would leave a warning and fail the last
    // check. The 304 has no body, so the forecast shown afterwards is the one already held.
    const bool held = etag != headers.end() && (etag->second == "\"m1\"" || etag->second == "\"w1\"");
    return held ? Answer{304, ""} : Answer{500, "no validator"};
  });
  // 3000 + 700 = 3700 seconds, just past the hour: both services are asked again, which makes four
  // requests.
  now += 700;
  Refresh(*client);
  ASSERT_EQ(server.Requests().size(), 4U);
  ASSERT_NE(client->Shown(), nullptr);
  // An unchanged answer still renews the age of the forecast.
  EXPECT_EQ(client->Shown()->fetchedAt, now);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(ForecastClientTest, ABadAnswerKeepsTheLastGoodForecastWithOneWarning) {
  const std::string good = sea_test::CalmAnswer(kHarbours.size(), 72, sea::kMarineVariables);
  // Spoils a copy of the good answer at the first match only. The opening quote in the search text
  // matters: without it, wave_height would also match inside swell_wave_height. A text that does
  // not occur makes replace throw, so a case cannot pass on an unspoiled answer.
  const auto broken = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* what;
    Answer answer;
    std::string logged;
  };
  // The stalled answer first: once released, the fake holds nothing more.
  const std::vector<Case> cases{
      {"a stalled answer", {200, good, "application/json", true}, "the marine service did not answer in time"},
      {"an error object",
       {400, sea_test::RefusalAnswer("Parameter 'hourly' is invalid")},
       "answered 400: the answer is a refusal: Parameter 'hourly' is invalid"},
      {"a server error", {500, "oops"}, "the marine service answered 500"},
      {"arrays of unequal length",
       {200, broken("\"wave_height\":[", "\"wave_height\":[0.1,")},
       "the marine answer the variable wave_height has not one value an hour"},
      {"a missing variable",
       {200, broken("\"sea_level_height_msl\":[", "\"sea_level\":[")},
       "the marine answer the variable sea_level_height_msl is missing"},
      {"1e999", {200, broken("\"wave_height\":[0.4", "\"wave_height\":[1e999")}, "the marine answer is not JSON"},
      {"an oversized body",
       {200, std::string(engine::kMaxServiceAnswerBytes + 10, ' ')},
       "the marine service sent more than the answer may hold"},
  };
  std::unique_ptr<sea::ForecastClient> client = Client();
  Refresh(*client);
  // The time of the only good round; each case below must leave it as it is.
  const std::int64_t fetched = client->Latest()->fetchedAt;
  int warnings = 0;
  for (const Case& c : cases) {
    now += 2 * 3600;  // due again, and past any back-off
    server.SetResponder(
        [&c](const std::string& target) { return target.starts_with("/v1/marine") ? c.answer : Provide(target); });
    Refresh(*client);
    ASSERT_NE(client->Latest(), nullptr) << c.what;
    EXPECT_EQ(client->Latest()->fetchedAt, fetched) << c.what;
    // The total grows by exactly one for each case, so both a missing and a doubled warning fail.
    EXPECT_EQ(Warnings(), ++warnings) << c.what;
    const auto entries = log.Entries();
    // Looks at the newest entry, so the warning must be the last thing the round logged.
    EXPECT_NE(entries.back().text.find(c.logged), std::string::npos) << c.what << ": " << entries.back().text;
    EXPECT_NE(entries.back().text.find("the last one is kept"), std::string::npos) << c.what;
    // Backing off: asked again at once, nothing goes out.
    const std::size_t sent = server.Requests().size();
    // Calls the client directly, not through the helper, to see at once that no request was
    // started.
    client->Refresh();
    EXPECT_FALSE(client->Asking()) << c.what;
    EXPECT_EQ(server.Requests().size(), sent) << c.what;
    server.Release();
  }
}

}  // namespace
