// The sea as the screens show it: each harbour's exposure (worked out from the coastline when a
// screen first asks for that harbour, then kept), the forecast client over all the harbours, the
// sailor's stored choice to use the forecast ("Sea forecast", on unless switched off) and the
// verdict of the hour now. One lives for the whole run; screens refresh it when they open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "mapview/coastline.h"
#include "sea/exposure.h"
#include "sea/forecast_client.h"
#include "sea/verdict.h"

namespace engine {
class ISettingsStore;
class IWallClock;
}  // namespace engine

namespace sea {

// The provider's addresses the app ships with.
inline constexpr std::string_view kShippedMarineUrl = "https://marine-api.open-meteo.com/v1/marine";
inline constexpr std::string_view kShippedWeatherUrl = "https://api.open-meteo.com/v1/forecast";

// The address a run may ask: a headless run (a test, a walk, CI) never asks the shipped provider,
// only an address given explicitly for that run.
[[nodiscard]] std::string AddressForRun(const std::string& configured, std::string_view shipped, bool headless);

// What the screens show of one harbour at an instant.
struct HarbourNow {
  Verdict verdict = Verdict::Sheltered;
  std::optional<Sea> sea;
  float windKnots = 0.0F;  // no value when the model has none
  float gustKnots = 0.0F;
  float windFrom = 0.0F;
  std::size_t hour = 0;  // of the harbour's series
  const HarbourForecast* forecast = nullptr;
};

class SeaState {
 public:
  static constexpr const char* kEnabledSetting = "SeaForecast";

  struct Settings {
    std::string marineUrl;
    std::string weatherUrl;
    std::filesystem::path coastlineFile;
    // The data folder's forecast folder; empty: the forecast is not kept.
    std::filesystem::path folder;
    const engine::IWallClock* clock = nullptr;
    engine::ISettingsStore* settings = nullptr;
  };

  SeaState(engine::HttpClient& http, Settings settings);

  // The harbours by id, once the catalogue is read: reads the stored forecast for them.
  void SetHarbours(std::vector<mapview::GeoPosition> harbours);

  [[nodiscard]] const Exposure& ExposureOf(int harbour);
  // Whether a forecast can be had at all: configured, with addresses for this run.
  [[nodiscard]] bool Available() const { return client_ && client_->Configured(); }
  // The sailor's choice, stored.
  [[nodiscard]] bool Enabled() const;
  void SetEnabled(bool enabled);
  // Asks for a newer forecast when it is due and the sailor wants one.
  void Refresh();
  // The forecast to show now, if any: wanted, and at most a day old.
  [[nodiscard]] const Forecast* Shown() const;
  // The harbour's hour now; none without a forecast shown or an hour of it now.
  [[nodiscard]] std::optional<HarbourNow> Now(int harbour);
  [[nodiscard]] std::int64_t UnixSeconds() const;

  // A new forecast arrived, or the sailor switched the forecast on or off.
  engine::Event<> onChanged;

 private:
  engine::HttpClient& http_;
  Settings settings_;
  std::vector<mapview::GeoPosition> harbours_;
  std::unique_ptr<ForecastClient> client_;
  std::unique_ptr<mapview::Coastline> coastline_;
  std::vector<std::optional<Exposure>> exposures_;
};

}  // namespace sea
