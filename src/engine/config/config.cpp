/*
 * Loads the program's settings from one JSON file, with environment variables taking precedence.
 * The table in Settings drives the work: LoadConfig walks it to find, check and store each value,
 * and RedactedDump walks it to print them. Problems end in Fail, which throws a ConfigError naming
 * the file and, where it can, the setting, but not the value. The accessors then turn stored texts
 * into typed answers, such as a reachability or a position.
 */
#include "engine/config/config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/number_text.h"

namespace engine {
namespace {

// One row of the settings table: the name used in the file, the Config member that holds the
// value, and the checks on it. The names and rules are views, so they must point at text that
// outlives the table, as literals do.
struct Setting {
  std::string_view name;
  std::string Config::*field;
  // The only values the setting takes; empty when any text serves.
  std::vector<std::string_view> allowed;
  // A rule a non-empty value must follow, with what it says when broken; none when any text serves.
  bool (*valid)(std::string_view) = nullptr;
  // Quoted after "must be" in the error, so it reads as the end of that sentence.
  std::string_view rule{};
};

bool IsLonLat(std::string_view text) { return ParseLonLat(text).has_value(); }

// A web address: the only kind the map credit's page and the catalogue's source may be.
bool IsWebAddress(std::string_view text) { return text.starts_with("https://") || text.starts_with("http://"); }

// Accepted by the table but matched by no case in ReachabilityOverride, which then overrides
// nothing.
constexpr std::string_view kReachabilityAuto = "auto";

// Built on the first call and shared afterwards. A new setting needs a Config member and a row
// here, and from then on LoadConfig demands it in the file. The row order is also the order of the
// dump.
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> settings{
      {"maps_api_host", &Config::mapsApiHost, {}},
      {"static_map_host", &Config::staticMapHost, {}},
      {"maps_web_host", &Config::mapsWebHost, {}},
      {"maps_main_web_host", &Config::mapsMainWebHost, {}},
      {"play_store_host", &Config::playStoreHost, {}},
      {"sponsor_site", &Config::sponsorSite, {}},
      {"sponsor_email", &Config::sponsorEmail, {}},
      {"sponsor_phone", &Config::sponsorPhone, {}},
      {"disclaimer_url", &Config::disclaimerUrl, {}},
      {"tile_url_google_terrain", &Config::tileUrlGoogleTerrain, {}},
      {"tile_url_google_satellite", &Config::tileUrlGoogleSatellite, {}},
      {"tile_url_google_relief", &Config::tileUrlGoogleRelief, {}},
      {"tile_attribution", &Config::tileAttribution, {}},
      {"tile_attribution_url", &Config::tileAttributionUrl, {}, IsWebAddress, "an http:// or https:// address"},
      {"maps_key", &Config::mapsKey, {}},
      {"network_reachability", &Config::networkReachability, {kReachabilityAuto, "none", "carrier", "lan"}},
      {"data_dir", &Config::dataDir, {}},
      {"emulated_position", &Config::emulatedPosition, {}, IsLonLat, "LON,LAT in decimal degrees, e.g. -16.927,32.658"},
      {"project_contact", &Config::projectContact, {}},
      {"catalogue_url", &Config::catalogueUrl, {}, IsWebAddress, "an http:// or https:// address"},
      {"forecast_marine_url", &Config::forecastMarineUrl, {}, IsWebAddress, "an http:// or https:// address"},
      {"forecast_weather_url", &Config::forecastWeatherUrl, {}, IsWebAddress, "an http:// or https:// address"},
  };
  return settings;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Marked noreturn so that functions with a result, such as ParseSettings, can end a branch with
// it.
[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view problem) {
  throw ConfigError("Configuration file " + Quoted(file.string()) + ": " + std::string(problem));
}

std::string AllowedList(const Setting& setting) {
  std::string list;
  for (const std::string_view value : setting.allowed) {
    if (!list.empty()) list += ", ";
    list += value;
  }
  return list;
}

// Checks a value against the setting's allowed values. The value itself is never quoted back,
// since it may be a secret.
void CheckValue(const std::filesystem::path& file, const Setting& setting, const std::string& value,
                std::string_view source) {
  // An empty value passes a rule, so an optional address can be left blank. It does not pass a
  // list of allowed values unless the list holds an empty text.
  if (setting.valid != nullptr && !value.empty() && !setting.valid(value)) {
    Fail(file, "setting " + Quoted(setting.name) + std::string(source) + " must be " + std::string(setting.rule));
  }
  if (setting.allowed.empty()) return;
  if (std::find(setting.allowed.begin(), setting.allowed.end(), value) != setting.allowed.end()) return;
  Fail(file, "setting " + Quoted(setting.name) + std::string(source) + " must be one of " + AllowedList(setting));
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are on disk, so the parser's offsets match the file's on
  // platforms that translate line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) Fail(file, "cannot be read");
  return text.str();
}

// Line and column (1-based) of a byte offset.
std::pair<int, int> LineAndColumn(const std::string& text, std::size_t offset) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

nlohmann::json ParseSettings(const std::filesystem::path& file, const std::string& text) {
  // The parser's own message quotes the text it last read, which may be a secret: only the
  // position and the last setting name are reported.
  std::string lastKey;
  const nlohmann::json::parser_callback_t trackKeys = [&lastKey](int /*depth*/, nlohmann::json::parse_event_t event,
                                                                 nlohmann::json& parsed) {
    // Keys are seen at any depth, so the name reported can be one inside a nested object.
    // Returning true keeps every parsed element.
    if (event == nlohmann::json::parse_event_t::key && parsed.is_string()) lastKey = parsed.get<std::string>();
    return true;
  };
  const auto near = [&lastKey] {
    return lastKey.empty() ? std::string("before the first setting") : "near setting " + Quoted(lastKey);
  };
  try {
    return nlohmann::json::parse(text, trackKeys);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser counts bytes from 1, while LineAndColumn takes an offset from 0; a count of 0
    // stays at the start.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    const auto [line, column] = LineAndColumn(text, offset);
    Fail(file, "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ", " + near());
  } catch (const nlohmann::json::out_of_range&) {
    Fail(file, "a number out of range " + near());
  } catch (const nlohmann::json::exception&) {
    // The two exceptions above derive from this one, so it has to be caught last.
    Fail(file, "not valid JSON " + near());
  }
}

}  // namespace

// An unknown style and a known one left blank both give an empty text; a caller cannot tell them
// apart.
std::string Config::TileUrlTemplate(std::string_view style) const {
  if (style == "google.terrain") return tileUrlGoogleTerrain;
  if (style == "google.satellite") return tileUrlGoogleSatellite;
  if (style == "google.relief") return tileUrlGoogleRelief;
  return {};
}

bool Config::HasTileUrlTemplate() const {
  return !tileUrlGoogleTerrain.empty() || !tileUrlGoogleSatellite.empty() || !tileUrlGoogleRelief.empty();
}

std::optional<NetworkReachability> Config::ReachabilityOverride() const {
  if (networkReachability == "none") return NetworkReachability::NotReachable;
  if (networkReachability == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
  if (networkReachability == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
  return std::nullopt;
}

std::string_view BuildVersion() { return BRELMO_VERSION; }

// With version 1.2 and the contact "team" this gives "Brelmo/1.2 (+team)"; without a contact the
// bracket is left out.
std::string Config::UserAgent() const {
  std::string agent = "Brelmo/" + version;
  if (!projectContact.empty()) agent += " (+" + projectContact + ")";
  return agent;
}

std::string Config::RedactedDump() const {
  // The version has no row in the table, so it is written separately.
  std::string dump = "version = " + version + "\n";
  for (const Setting& setting : Settings()) {
    const std::string& value = this->*setting.field;
    dump += std::string(setting.name) + " = ";
    if (IsSecretSetting(setting.name)) {
      dump += value.empty() ? "(empty)" : "(set)";
    } else {
      dump += value;
    }
    dump += '\n';
  }
  return dump;
}

// A variable that is set but empty returns an empty text, not nothing, so in LoadConfig it
// replaces the file's value. The copy keeps the result independent of the environment's own
// storage.
std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Config LoadConfig(const std::filesystem::path& file, const EnvironmentLookup& environment) {
  const nlohmann::json document = ParseSettings(file, ReadWholeFile(file));
  if (!document.is_object()) Fail(file, "must hold one JSON object of settings");

  // Unknown names are refused before missing ones are looked for, so a misspelt "maps_kye" is
  // reported as unknown instead of "maps_key" as missing.
  for (const auto& [name, value] : document.items()) {
    if (name == "version") Fail(file, "setting \"version\" is no longer read: the version is the build's own");
    const auto known = std::find_if(Settings().begin(), Settings().end(),
                                    [&name = name](const Setting& setting) { return setting.name == name; });
    if (known == Settings().end()) Fail(file, "unknown setting " + Quoted(name));
  }

  Config config;
  config.version = BuildVersion();
  for (const Setting& setting : Settings()) {
    const auto member = document.find(setting.name);
    if (member == document.end()) Fail(file, "setting " + Quoted(setting.name) + " is missing");
    if (!member->is_string()) Fail(file, "setting " + Quoted(setting.name) + " must be a text");
    std::string value = member->get<std::string>();
    // The file's own value is checked even when a variable is about to replace it, so a bad file
    // fails whatever the environment holds.
    CheckValue(file, setting, value, "");

    const std::string variable = EnvironmentName(setting.name);
    if (std::optional<std::string> overridden = environment(variable)) {
      value = std::move(*overridden);
      // The replacement goes through the same checks, and the message names the variable, so the
      // reader knows which of the two sources to correct.
      CheckValue(file, setting, value, " (from " + variable + ")");
    }
    config.*setting.field = std::move(value);
  }
  return config;
}

// Longitude comes first: "-16.927,32.658" splits at the comma into x = -16.927 and y = 32.658.
// Text without a comma, including an empty setting, gives nothing.
std::optional<Vec2> ParseLonLat(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  double longitude = 0.0;
  double latitude = 0.0;
  const auto number = [](std::string_view part, double& value) {
    const std::optional<double> parsed = ParseDouble(part);
    value = parsed.value_or(0.0);
    // NaN has to be turned away here: it compares false with any limit and would pass the range
    // test below.
    return parsed && std::isfinite(value);
  };
  if (!number(text.substr(0, comma), longitude) || !number(text.substr(comma + 1), latitude)) return std::nullopt;
  // The limits themselves are allowed: 180 and -90 pass. The test is made in double, before the
  // values are narrowed to float.
  if (std::abs(longitude) > 180.0 || std::abs(latitude) > 90.0) return std::nullopt;
  return Vec2{static_cast<float>(longitude), static_cast<float>(latitude)};
}

std::optional<Vec2> Config::EmulatedPosition() const { return ParseLonLat(emulatedPosition); }

// "maps_key" becomes "BRELMO_MAPS_KEY". The lambda takes an unsigned char because toupper is
// undefined for negative values other than EOF.
std::string EnvironmentName(std::string_view setting) {
  std::string name = "BRELMO_";
  std::transform(setting.begin(), setting.end(), std::back_inserter(name),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

// Goes by the name alone: "key" anywhere in it, in any case, hides the value in RedactedDump. A
// setting whose name lacks it is printed in full, so the name chosen for a new secret matters.
bool IsSecretSetting(std::string_view setting) {
  std::string lower;
  std::transform(setting.begin(), setting.end(), std::back_inserter(lower),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("key") != std::string::npos;
}

}  // namespace engine
