/*
 * Answers what a screen asks of one harbour by joining its exposure, the forecast client and the
 * stored on/off choice. SetHarbours must come first: until it builds the client, Refresh does
 * nothing and Shown is null. A harbour id indexes harbours_, exposures_ and the forecast's series
 * alike, so the three must keep one order.
 */
#include "sea/sea_state.h"

#include "engine/platform.h"

namespace sea {

std::string AddressForRun(const std::string& configured, std::string_view shipped, bool headless) {
  // An empty address leaves the client unconfigured, so a headless run with the shipped address
  // asks nothing.
  return headless && configured == shipped ? std::string() : configured;
}

SeaState::SeaState(engine::HttpClient& http, Settings settings) : http_(http), settings_(std::move(settings)) {}

void SeaState::SetHarbours(std::vector<mapview::GeoPosition> harbours) {
  harbours_ = std::move(harbours);
  exposures_.assign(harbours_.size(), std::nullopt);
  // A second call drops the old client along with its listener. Both lambdas here capture this, so
  // the object must not move once the harbours are set.
  client_ = std::make_unique<ForecastClient>(
      http_, ForecastSettings{settings_.marineUrl, settings_.weatherUrl, settings_.folder, harbours_,
                              [this] { return UnixSeconds(); }});
  client_->onChanged.AddListener([this] { onChanged.Invoke(); });
}

std::int64_t SeaState::UnixSeconds() const { return settings_.clock != nullptr ? settings_.clock->UnixSeconds() : 0; }

const Exposure& SeaState::ExposureOf(int harbour) {
  static const Exposure kNone{};
  if (harbour < 0 || static_cast<std::size_t>(harbour) >= exposures_.size()) return kNone;
  std::optional<Exposure>& exposure = exposures_[static_cast<std::size_t>(harbour)];
  if (!exposure) {
    if (!coastline_)
      coastline_ = std::make_unique<mapview::Coastline>(mapview::Coastline::Load(settings_.coastlineFile));
    exposure = sea::ExposureOf(harbours_[static_cast<std::size_t>(harbour)], coastline_->Rings());
  }
  // The reference handed out lasts until SetHarbours refills exposures_.
  return *exposure;
}

bool SeaState::Enabled() const {
  // No store, or no value in it, counts as on.
  return settings_.settings == nullptr || settings_.settings->GetInt(kEnabledSetting).value_or(1) != 0;
}

void SeaState::SetEnabled(bool enabled) {
  if (settings_.settings != nullptr) {
    settings_.settings->SetInt(kEnabledSetting, enabled ? 1 : 0);
    settings_.settings->Save();
  }
  if (enabled) Refresh();
  onChanged.Invoke();
}

void SeaState::Refresh() {
  if (client_ && Enabled()) client_->Refresh();
}

const Forecast* SeaState::Shown() const { return client_ && Enabled() ? client_->Shown() : nullptr; }

std::optional<HarbourNow> SeaState::Now(int harbour) {
  const Forecast* forecast = Shown();
  if (forecast == nullptr || harbour < 0 || static_cast<std::size_t>(harbour) >= forecast->harbours.size())
    return std::nullopt;
  const HarbourForecast& series = forecast->harbours[static_cast<std::size_t>(harbour)];
  const std::ptrdiff_t hour = series.HourAt(UnixSeconds());
  if (hour < 0) return std::nullopt;
  const auto h = static_cast<std::size_t>(hour);
  // The result points into the forecast the client owns, so it must not outlive that forecast.
  return HarbourNow{VerdictAt(ExposureOf(harbour), series, h),
                    SeaAt(series, h),
                    series.At(Variable::WindSpeed, h),
                    series.At(Variable::WindGusts, h),
                    series.At(Variable::WindDirection, h),
                    h,
                    &series};
}

}  // namespace sea
