// The sea forecast of every harbour, asked of the provider in one request for all harbours per
// service (the marine one for waves, swell and sea level; the weather one for the wind), hourly for
// three days, through the app's HTTP client with its manners (its User-Agent, ETag and
// Last-Modified validators, a bounded body, and a back-off after a failure: doubling from 15 s to
// 10 minutes, or what Retry-After asks). Only the harbours' positions are sent.
//
// The last good forecast is stored in the data folder (forecast/forecast.json, written atomically,
// read within a bound) and kept through failures and offline starts. It is asked again once it is
// an hour old, when Refresh is called (at start, on opening a dock page or the list); it is shown
// for a day, and not at all when older. A failed or refused answer is one warning line in the log
// and changes nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/http/http_client.h"
#include "engine/object_ref.h"
#include "mapview/web_mercator.h"
#include "sea/forecast.h"

namespace sea {

struct Forecast {
  std::int64_t fetchedAt = 0;             // when the provider answered, seconds since the epoch
  std::vector<HarbourForecast> harbours;  // in the order of the harbours asked
};

struct ForecastSettings {
  // The services' addresses; the forecast is asked only when both are set.
  std::string marineUrl;
  std::string weatherUrl;
  // Where the last good forecast is kept; empty: not kept.
  std::filesystem::path folder;
  std::vector<mapview::GeoPosition> harbours;
  std::function<std::int64_t()> wallClock;
  double timeoutSeconds = 20.0;
};

class ForecastClient {
 public:
  static constexpr std::string_view kFolder = "forecast";
  static constexpr std::string_view kFileName = "forecast.json";
  // A forecast this old is asked again.
  static constexpr std::int64_t kRenewSeconds = 3600;
  // A forecast older than this is not shown: the sea it describes has passed.
  static constexpr std::int64_t kShownSeconds = 24 * 3600;
  static constexpr double kFirstRetrySeconds = 15.0;
  static constexpr double kMaxRetrySeconds = 600.0;

  // Reads the stored forecast; asks nothing until Refresh.
  ForecastClient(engine::HttpClient& http, ForecastSettings settings);
  ForecastClient(const ForecastClient&) = delete;
  ForecastClient& operator=(const ForecastClient&) = delete;

  // Whether a forecast can be asked at all (both addresses set, harbours to ask for).
  [[nodiscard]] bool Configured() const;
  // Asks both services when the forecast held is missing or an hour old, nothing is in flight and
  // no back-off is running.
  void Refresh();
  // The last good forecast, whatever its age.
  [[nodiscard]] const Forecast* Latest() const { return latest_ ? &*latest_ : nullptr; }
  // The forecast to show now: the last good one while it is at most a day old.
  [[nodiscard]] const Forecast* Shown() const;
  [[nodiscard]] bool Asking() const { return pending_ > 0; }
  // The request's address for one service.
  [[nodiscard]] std::string RequestUrl(const std::string& base, bool weather) const;

  // A new forecast arrived.
  engine::Event<> onChanged;

 private:
  struct Answer {
    std::string body;
    std::string etag;
    std::string lastModified;
  };
  struct Round {
    std::optional<Answer> marine;
    std::optional<Answer> weather;
    std::string problem;
    std::optional<double> retryAfter;
  };

  void Load();
  void Ask(bool weather);
  void Answered(bool weather, const engine::HttpResponse& response);
  void Finish();
  void Fail(const std::string& problem);
  [[nodiscard]] std::optional<Forecast> Read(const Answer& marine, const Answer& weather, std::string& problem) const;
  void Store() const;
  [[nodiscard]] std::int64_t Now() const { return settings_.wallClock(); }

  engine::HttpClient& http_;
  ForecastSettings settings_;
  std::optional<Forecast> latest_;
  Answer marine_;
  Answer weather_;
  Round round_;
  int pending_ = 0;
  double backoffSeconds_ = 0.0;
  std::int64_t pausedUntil_ = 0;
  engine::LifeToken life_;
};

}  // namespace sea
