/*
 * Keeps the harbours' forecast current by asking two services, marine and weather, and treating
 * their answers as one round. Refresh starts a round, Answered collects each reply in `round_`,
 * and the reply that brings `pending_` to 0 runs Finish. Finish replaces the forecast and both raw
 * answers together, stores them and tells listeners; a failure goes to Fail, which leaves them
 * alone and sets a pause. The raw answers are kept for their validators and for the stored file,
 * which Load reads back through the same parser at construction.
 */
#include "sea/forecast_client.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/stored_file.h"
#include "mapview/tile_freshness.h"
#include "mapview/url_text.h"

namespace sea {
namespace {

using nlohmann::json;

// Two answers of at most the HTTP client's bound each, escaped as JSON texts.
constexpr std::uintmax_t kMaxStoredBytes = 6 * engine::kMaxServiceAnswerBytes;
// A stored forecast belongs to harbours within this of the ones asked now (about 100 m).
constexpr double kSamePositionDegrees = 1e-3;

// Called once for latitudes and once for longitudes; both lists follow the order of `harbours`,
// since the service pairs them by place and the answers come back in that order.
std::string List(const std::vector<mapview::GeoPosition>& harbours, bool latitude) {
  std::string list;
  for (const mapview::GeoPosition& p : harbours) {
    if (!list.empty()) list += ',';
    list += mapview::UrlNumber(static_cast<float>(latitude ? p.latitude : p.longitude));
  }
  return list;
}

template <std::size_t N>
std::string Names(const std::array<Variable, N>& variables) {
  std::string names;
  for (const Variable v : variables) {
    if (!names.empty()) names += ',';
    names += ProviderName(v);
  }
  return names;
}

// The body is stored as a text inside the JSON, not as parsed values, so Load can hand it to
// ParseAnswer just as it was received.
json AnswerJson(const std::string& body, const std::string& etag, const std::string& lastModified) {
  return json{{"body", body}, {"etag", etag}, {"lastModified", lastModified}};
}

}  // namespace

ForecastClient::ForecastClient(engine::HttpClient& http, ForecastSettings settings)
    : http_(http), settings_(std::move(settings)) {
  // A missing clock is replaced by one that stands at 0, so later calls need no test for it.
  if (!settings_.wallClock) settings_.wallClock = [] { return std::int64_t{0}; };
  Load();
}

bool ForecastClient::Configured() const {
  return !settings_.marineUrl.empty() && !settings_.weatherUrl.empty() && !settings_.harbours.empty();
}

// The pointer leads into `latest_`, which the next successful round overwrites, so it should not
// be kept across a Refresh.
const Forecast* ForecastClient::Shown() const {
  if (!latest_ || Now() - latest_->fetchedAt > kShownSeconds) return nullptr;
  return &*latest_;
}

std::string ForecastClient::RequestUrl(const std::string& base, bool weather) const {
  // A base address that already carries a query is continued with "&".
  std::string url = base + (base.find('?') == std::string::npos ? "?" : "&");
  url += "latitude=" + List(settings_.harbours, true) + "&longitude=" + List(settings_.harbours, false);
  url += "&hourly=" + (weather ? Names(kWeatherVariables) : Names(kMarineVariables));
  // The parser refuses wind speeds stated in a unit other than "kn", so this parameter and the
  // name table belong together.
  if (weather) url += "&wind_speed_unit=kn";
  url += "&timezone=GMT&forecast_days=3";
  return url;
}

// Can be called as often as wanted: it does nothing while a round is running, during the pause
// after a failure, or while the forecast is fresh.
void ForecastClient::Refresh() {
  if (!Configured() || pending_ > 0) return;
  const std::int64_t now = Now();
  if (now < pausedUntil_) return;
  // A fetch time ahead of the clock, as after the clock was set back, does not count as fresh;
  // otherwise the forecast would go unrenewed until the clock caught up.
  if (latest_ && now - latest_->fetchedAt < kRenewSeconds && now >= latest_->fetchedAt) return;
  round_ = {};
  // Both requests are counted before the first is sent. Counted one by one, a reply arriving
  // during the first Ask would reach 0 and finish a round with one answer.
  pending_ = 2;
  Ask(false);
  Ask(true);
}

void ForecastClient::Ask(bool weather) {
  const Answer& held = weather ? weather_ : marine_;
  engine::HttpRequest request{RequestUrl(weather ? settings_.weatherUrl : settings_.marineUrl, weather),
                              settings_.timeoutSeconds, life_.Share()};
  // A validator is worth sending only with the body it validates.
  if (!held.body.empty()) {
    if (!held.etag.empty()) request.headers.emplace_back("If-None-Match", held.etag);
    if (!held.lastModified.empty()) request.headers.emplace_back("If-Modified-Since", held.lastModified);
  }
  http_.Get(std::move(request), [this, weather](const engine::HttpResponse& response) { Answered(weather, response); });
}

// Each reply either fills its slot or makes sure `round_.problem` is set. The first problem is
// kept, and a retry time is taken from that reply alone.
void ForecastClient::Answered(bool weather, const engine::HttpResponse& response) {
  const char* service = weather ? "the weather service" : "the marine service";
  std::optional<Answer>& slot = weather ? round_.weather : round_.marine;
  // "Not modified" is good only with a body to reuse; without one it falls through and counts as a
  // failure. The held answer is copied, not moved, because the other half of the round may still
  // fail.
  if (response.status == 304 && !(weather ? weather_ : marine_).body.empty()) {
    slot = weather ? weather_ : marine_;
  } else if (response.Succeeded() && response.status == 200) {
    slot = Answer{response.body, response.Header("etag"), response.Header("last-modified")};
  } else if (round_.problem.empty()) {
    if (response.status == 429 || response.status >= 500)
      round_.retryAfter = mapview::RetryAfterSeconds(response, Now());
    switch (response.result) {
      case engine::HttpResult::TooLarge:
        round_.problem = std::string(service) + " sent more than the answer may hold";
        break;
      case engine::HttpResult::TimedOut:
        round_.problem = std::string(service) + " did not answer in time";
        break;
      case engine::HttpResult::ConnectionError:
        round_.problem = std::string(service) + " cannot be reached (" + response.error + ")";
        break;
      default: {
        // A refusal carries its reason in the provider's error object.
        std::string reason;
        if (!response.body.empty()) {
          // Parsed with no variables asked, just to get at the problem text. A refusal with status
          // 400 and the reason "bad hour" ends as "the marine service answered 400: the answer is
          // a refusal: bad hour".
          const AnswerParse parse = ParseAnswer(response.body, settings_.harbours.size(), {});
          if (!parse.Ok()) reason = ": the answer " + parse.problem;
        }
        round_.problem = std::string(service) + " answered " + std::to_string(response.status) + reason;
      }
    }
  }
  if (--pending_ == 0) Finish();
}

void ForecastClient::Finish() {
  // With no problem set, both slots are filled, which is what allows them to be dereferenced
  // below.
  if (!round_.problem.empty()) return Fail(round_.problem);
  std::string problem;
  std::optional<Forecast> forecast = Read(*round_.marine, *round_.weather, problem);
  if (!forecast) return Fail(problem);
  // Also set when both services answered 304: the data is the same but has just been confirmed, so
  // its age starts again.
  forecast->fetchedAt = Now();
  latest_ = std::move(forecast);
  marine_ = std::move(*round_.marine);
  weather_ = std::move(*round_.weather);
  backoffSeconds_ = 0.0;
  // Store writes from the members, so it must follow the three assignments above; listeners come
  // last and find the new forecast in place.
  Store();
  engine::Log::Info("The sea forecast for " + std::to_string(latest_->harbours.size()) + " harbours is renewed");
  onChanged.Invoke();
}

void ForecastClient::Fail(const std::string& problem) {
  // The wait doubles with each failure in a row up to the limit, and Finish sets it back to 0. A
  // time named by the service replaces the wait for this once, yet the doubling still goes on.
  backoffSeconds_ = backoffSeconds_ <= 0.0 ? kFirstRetrySeconds : std::min(backoffSeconds_ * 2.0, kMaxRetrySeconds);
  const double wait = round_.retryAfter.value_or(backoffSeconds_);
  // Rounded up to whole seconds, so a wait of 1.5 becomes 2 and the retry does not come early.
  pausedUntil_ = Now() + static_cast<std::int64_t>(std::ceil(wait));
  engine::Log::Warning("The sea forecast was not renewed: " + problem + "; " +
                       (latest_ ? "the last one is kept" : "there is none to show"));
}

std::optional<Forecast> ForecastClient::Read(const Answer& marine, const Answer& weather, std::string& problem) const {
  const std::size_t points = settings_.harbours.size();
  AnswerParse sea = ParseAnswer(marine.body, points, kMarineVariables);
  if (!sea.Ok()) {
    problem = "the marine answer " + sea.problem;
    return std::nullopt;
  }
  const AnswerParse wind = ParseAnswer(weather.body, points, kWeatherVariables);
  if (!wind.Ok()) {
    problem = "the weather answer " + wind.problem;
    return std::nullopt;
  }
  JoinAnswers(sea.harbours, wind.harbours);
  // The fetch time is left at 0 for the caller: Finish puts in the present time, Load the stored
  // one.
  return Forecast{0, std::move(sea.harbours)};
}

void ForecastClient::Store() const {
  if (settings_.folder.empty() || !latest_) return;
  json positions = json::array();
  // Each position is written as a pair, latitude first; Load reads them by index in that order.
  for (const mapview::GeoPosition& p : settings_.harbours) positions.push_back({p.latitude, p.longitude});
  const json stored{{"fetched", latest_->fetchedAt},
                    {"harbours", positions},
                    {"marine", AnswerJson(marine_.body, marine_.etag, marine_.lastModified)},
                    {"weather", AnswerJson(weather_.body, weather_.etag, weather_.lastModified)}};
  // The error is not looked at here, since the result of the write below is checked and logged.
  std::error_code error;
  std::filesystem::create_directories(settings_.folder, error);
  const std::filesystem::path file = settings_.folder / kFileName;
  // Losing it costs only a download again.
  const engine::FileWriteResult written = engine::WriteFileAtomically(
      file, stored.dump(-1, ' ', false, json::error_handler_t::replace), engine::Durability::AtomicOnly);
  if (!written.written)
    engine::Log::Warning("Cannot keep the sea forecast in " + file.string() + ": " + written.problem);
}

void ForecastClient::Load() {
  if (settings_.folder.empty()) return;
  const std::filesystem::path file = settings_.folder / kFileName;
  engine::RemoveStaleTemporaryFile(file);
  const engine::StoredFile stored = engine::ReadStoredFile(file, kMaxStoredBytes);
  // A first run has no file yet, so this case passes without a warning.
  if (stored.status == engine::StoredFileStatus::Missing) return;
  const auto passOver = [&file](const std::string& why) {
    engine::Log::Warning("The stored sea forecast " + file.string() + " " + why + "; it is passed over");
  };
  if (stored.status != engine::StoredFileStatus::Read) return passOver(std::string(engine::Describe(stored.status)));
  const json root = json::parse(stored.bytes, nullptr, false);
  // at() and get() throw on a missing or mistyped field, and the handler below turns that into a
  // passed-over file.
  try {
    if (!root.is_object()) return passOver("is not a forecast");
    const json& positions = root.at("harbours");
    if (!positions.is_array() || positions.size() != settings_.harbours.size())
      return passOver("is for other harbours");
    // Compared in order, because the stored answers are matched to harbours by index alone. A
    // latitude of 36.4504 against 36.4500 is accepted, 36.4520 is not.
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const double latitude = positions[i].at(0).get<double>();
      const double longitude = positions[i].at(1).get<double>();
      if (std::abs(latitude - settings_.harbours[i].latitude) > kSamePositionDegrees ||
          std::abs(longitude - settings_.harbours[i].longitude) > kSamePositionDegrees)
        return passOver("is for other harbours");
    }
    const auto answer = [](const json& a) {
      return Answer{a.at("body").get<std::string>(), a.at("etag").get<std::string>(),
                    a.at("lastModified").get<std::string>()};
    };
    Answer marine = answer(root.at("marine"));
    Answer weather = answer(root.at("weather"));
    std::string problem;
    std::optional<Forecast> forecast = Read(marine, weather, problem);
    if (!forecast) return passOver("does not read: " + problem);
    // The original time is restored, so the forecast's age includes the time the program was not
    // running. This is the last step that can throw on a bad field, and the members are assigned
    // after it, so a bad file changes none of them.
    forecast->fetchedAt = root.at("fetched").get<std::int64_t>();
    latest_ = std::move(forecast);
    marine_ = std::move(marine);
    weather_ = std::move(weather);
  } catch (const json::exception&) {
    passOver("is not a forecast");
  }
}

}  // namespace sea
