// The build settings: one JSON file (config/brelmo.json) of text settings, each of which the
// environment can override as BRELMO_<NAME> (the setting's name in upper case, e.g. BRELMO_MAPS_KEY).
// Read once at start. Every setting must be present in the file and be a text; a bad file or a bad
// override raises ConfigError naming the file and the setting, and the app does not start.
// Settings whose name contains "key" are secrets: nothing here logs, prints or repeats their value,
// not even in an error message; RedactedDump is the one way to show the settings.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/platform.h"

namespace engine {

class ConfigError : public std::runtime_error {
 public:
  explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

struct Config {
  std::string version;            // the app's version text: the build's (BuildVersion), not a setting
  std::string mapsApiHost;        // "maps_api_host": the online maps service's web-service host
  std::string staticMapHost;      // "static_map_host": host of the static map pictures
  std::string mapsWebHost;        // "maps_web_host": directions links to an address or a point
  std::string mapsMainWebHost;    // "maps_main_web_host": the two-point directions path form
  std::string playStoreHost;      // "play_store_host": store pages of other apps
  std::string sponsorSite;        // "sponsor_site"
  std::string sponsorEmail;       // "sponsor_email"
  std::string sponsorPhone;       // "sponsor_phone": international, 00 prefix, digits only
  std::string disclaimerUrl;      // "disclaimer_url"
  std::string tileUrlGoogleTerrain;    // "tile_url_google_terrain": empty = no online tiles
  std::string tileUrlGoogleSatellite;  // "tile_url_google_satellite"
  std::string tileUrlGoogleRelief;     // "tile_url_google_relief"
  std::string tileAttribution;    // "tile_attribution": shown with online tiles
  std::string tileAttributionUrl;  // "tile_attribution_url": the provider's copyright page, opened by a tap on it
  std::string mapsKey;            // "maps_key": secret; empty is allowed
  std::string networkReachability = "auto";  // "network_reachability": auto, none, carrier, lan
  std::string dataDir;            // "data_dir": the data folder; empty = the platform's own
  std::string emulatedPosition;   // "emulated_position": the user's position on a desktop, "LON,LAT"; empty = none
  std::string projectContact;     // "project_contact": a web page or e-mail address where servers reach the project
  std::string catalogueUrl;       // "catalogue_url": where newer catalogues are published; empty = none fetched
  std::string forecastMarineUrl;  // "forecast_marine_url": the marine forecast service; empty = no forecast
  std::string forecastWeatherUrl;  // "forecast_weather_url": the weather forecast service; empty = no forecast

  // The online tile URL template of a map style text ("google.terrain", "google.satellite",
  // "google.relief"); empty when the style has none or is unknown.
  [[nodiscard]] std::string TileUrlTemplate(std::string_view style) const;
  // Whether some style has an online tile URL template, so online tiles can be switched on.
  [[nodiscard]] bool HasTileUrlTemplate() const;
  // The reachability the device must report instead of asking the system; nullopt for "auto".
  [[nodiscard]] std::optional<NetworkReachability> ReachabilityOverride() const;
  // The emulated position as (longitude, latitude), or none.
  [[nodiscard]] std::optional<Vec2> EmulatedPosition() const;
  // What every request says the app is: "Brelmo/<version> (+<project contact>)", as tile servers'
  // usage policies ask.
  [[nodiscard]] std::string UserAgent() const;
  // One "name = value" line per setting; a secret shows as "(set)" or "(empty)".
  [[nodiscard]] std::string RedactedDump() const;
};

// The app's version text, the project's version in the build (CMake's project() VERSION).
[[nodiscard]] std::string_view BuildVersion();

// "LON,LAT" in decimal degrees (a decimal point whatever the culture) as (longitude, latitude);
// none when it is not two finite numbers within -180..180 and -90..90.
[[nodiscard]] std::optional<Vec2> ParseLonLat(std::string_view text);

// Looks an environment variable up; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
[[nodiscard]] std::optional<std::string> ProcessEnvironment(const std::string& name);

// Reads the file and applies the environment's overrides.
[[nodiscard]] Config LoadConfig(const std::filesystem::path& file,
                                const EnvironmentLookup& environment = ProcessEnvironment);

// "maps_key" -> "BRELMO_MAPS_KEY".
[[nodiscard]] std::string EnvironmentName(std::string_view setting);
[[nodiscard]] bool IsSecretSetting(std::string_view setting);

}  // namespace engine
