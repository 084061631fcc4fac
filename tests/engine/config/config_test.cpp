#include "engine/config/config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/testing/doubles/temp_data_folder.h"
#include "scoped_environment.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path kShippedConfig = BRELMO_SOURCE_CONFIG;
constexpr const char* kSecret = "AIzaTESTSECRETTESTSECRETTESTSECRET12345";

std::optional<std::string> NoEnvironment(const std::string& /*name*/) { return std::nullopt; }

nlohmann::json ShippedSettings() {
  std::ifstream in(kShippedConfig);
  return nlohmann::json::parse(in);
}

class ConfigFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path file = folder.Path() / "brelmo.json";
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path Write(const nlohmann::json& settings) { return Write(settings.dump()); }

  // The message LoadConfig stops with, or "" when it loads.
  static std::string ErrorOf(const std::filesystem::path& file, const engine::EnvironmentLookup& environment) {
    try {
      (void)engine::LoadConfig(file, environment);
    } catch (const engine::ConfigError& error) {
      return error.what();
    }
    return "";
  }

  engine::testing::TempDataFolder folder;
};

TEST(ConfigTest, ShippedFileHasNoKeyAndNoOnlineTiles) {
  const engine::Config config = engine::LoadConfig(kShippedConfig, NoEnvironment);
  // The version is the build's, whatever the file says.
  EXPECT_EQ(config.version, BRELMO_PROJECT_VERSION);
  EXPECT_EQ(config.mapsApiHost, "maps.googleapis.com");
  EXPECT_EQ(config.mapsKey, "");
  for (const char* style : {"google.terrain", "google.satellite", "google.relief"}) {
    EXPECT_EQ(config.TileUrlTemplate(style), "") << style;
  }
  EXPECT_EQ(config.ReachabilityOverride(), std::nullopt);
  EXPECT_EQ(config.EmulatedPosition(), std::nullopt);
}

TEST(ConfigTest, EnvironmentOverridesEachSetting) {
  const brelmo_test::ScopedEnvironment key("BRELMO_MAPS_KEY", kSecret);
  constexpr const char* kTiles = "https://tiles.example/{z}/{x}/{y}.jpg";
  const brelmo_test::ScopedEnvironment tiles("BRELMO_TILE_URL_GOOGLE_SATELLITE", kTiles);
  const brelmo_test::ScopedEnvironment reachability("BRELMO_NETWORK_REACHABILITY", "none");
  const brelmo_test::ScopedEnvironment position("BRELMO_EMULATED_POSITION", "-16.9115,32.6455");
  const engine::Config config = engine::LoadConfig(kShippedConfig);

  EXPECT_EQ(config.mapsKey, kSecret);
  EXPECT_EQ(config.TileUrlTemplate("google.satellite"), kTiles);
  EXPECT_EQ(config.TileUrlTemplate("google.terrain"), "");
  EXPECT_EQ(config.ReachabilityOverride(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(config.EmulatedPosition(), (engine::Vec2{-16.9115F, 32.6455F}));
  EXPECT_EQ(config.version, "1.0.0");
}

TEST_F(ConfigFileTest, BadFileNamesTheFileAndTheSettingAndNeverTheSecret) {
  struct Case {
    std::string text;
    std::string expected;
  };
  nlohmann::json oldVersion = ShippedSettings();
  oldVersion["version"] = "0.9";
  nlohmann::json noKey = ShippedSettings();
  noKey.erase("maps_key");
  nlohmann::json misspelt = ShippedSettings();
  misspelt["map_key"] = kSecret;
  nlohmann::json secretAsNumber = ShippedSettings();
  secretAsNumber["maps_key"] = 12345;
  nlohmann::json badReachability = ShippedSettings();
  badReachability["network_reachability"] = "sometimes";
  nlohmann::json badCatalogue = ShippedSettings();
  badCatalogue["catalogue_url"] = "file:///etc/passwd";
  nlohmann::json badPosition = ShippedSettings();
  badPosition["emulated_position"] = "32.6455;-16.9115";
  nlohmann::json badCreditPage = ShippedSettings();
  badCreditPage["tile_attribution_url"] = "javascript:alert(1)";
  const std::string unterminated = R"({"maps_api_host": "maps.googleapis.com",
  "maps_key": ")" + std::string(kSecret) + "\n}";
  // Numbers too large for any type the parser has.
  const auto withNumber = [](const std::string& setting, const std::string& number) {
    nlohmann::json settings = ShippedSettings();
    settings[setting] = "@";
    std::string text = settings.dump();
    text.replace(text.find("\"@\""), 3, number);
    return text;
  };

  const std::vector<Case> cases = {
      {oldVersion.dump(), R"(setting "version" is no longer read: the version is the build's own)"},
      {noKey.dump(), R"(setting "maps_key" is missing)"},
      {misspelt.dump(), R"(unknown setting "map_key")"},
      {secretAsNumber.dump(), R"(setting "maps_key" must be a text)"},
      {badReachability.dump(), R"(setting "network_reachability" must be one of auto, none, carrier, lan)"},
      {badPosition.dump(), R"(setting "emulated_position" must be LON,LAT in decimal degrees)"},
      {badCatalogue.dump(), R"(setting "catalogue_url" must be an http:// or https:// address)"},
      {badCreditPage.dump(), R"(setting "tile_attribution_url" must be an http:// or https:// address)"},
      {unterminated, R"(not valid JSON at line 2, column)"},
      {unterminated, R"(near setting "maps_key")"},
      {withNumber("version", "1e999"), R"(a number out of range near setting "version")"},
      {withNumber("maps_key", "-1e999"), R"(a number out of range near setting "maps_key")"},
      {withNumber("data_dir", "1" + std::string(400, '0')), R"(near setting "data_dir")"},
      {"[]", "must hold one JSON object of settings"},
      {"", "not valid JSON at line 1, column 1, before the first setting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::filesystem::path file = Write(c.text);
    const std::string message = ErrorOf(file, NoEnvironment);
    EXPECT_THAT(message, HasSubstr("\"" + file.string() + "\""));
    EXPECT_THAT(message, HasSubstr(c.expected));
    EXPECT_THAT(message, Not(HasSubstr("AIza")));
  }
}

TEST_F(ConfigFileTest, BadOverrideAndMissingFileStopTheStart) {
  const std::map<std::string, std::string> environment = {{"BRELMO_NETWORK_REACHABILITY", "wifi"}};
  const std::string badOverride = ErrorOf(Write(ShippedSettings()), [&environment](const std::string& name) {
    const auto it = environment.find(name);
    return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  EXPECT_THAT(badOverride,
              HasSubstr(R"(setting "network_reachability" (from BRELMO_NETWORK_REACHABILITY) must be one of)"));

  const std::filesystem::path missing = folder.Path() / "absent.json";
  const std::string message = ErrorOf(missing, NoEnvironment);
  EXPECT_THAT(message, HasSubstr("\"" + missing.string() + "\": cannot be read"));
}

TEST(ConfigTest, TheAgentNamesTheAppItsVersionAndTheProjectsContact) {
  engine::Config config = engine::LoadConfig(kShippedConfig, NoEnvironment);
  EXPECT_EQ(config.UserAgent(), std::string("Brelmo/") + BRELMO_PROJECT_VERSION + " (+https://www.brelmo.example/contact)");
  config.projectContact.clear();
  EXPECT_EQ(config.UserAgent(), std::string("Brelmo/") + BRELMO_PROJECT_VERSION);
  EXPECT_EQ(config.catalogueUrl, "");
}

TEST(ConfigTest, DumpHidesSecrets) {
  engine::Config config = engine::LoadConfig(kShippedConfig, NoEnvironment);
  EXPECT_THAT(config.RedactedDump(), HasSubstr("maps_key = (empty)\n"));
  config.mapsKey = kSecret;
  const std::string dump = config.RedactedDump();
  EXPECT_THAT(dump, HasSubstr("maps_key = (set)\n"));
  EXPECT_THAT(dump, HasSubstr("version = 1.0.0\n"));
  EXPECT_THAT(dump, Not(HasSubstr(kSecret)));
  EXPECT_TRUE(engine::IsSecretSetting("maps_key"));
  EXPECT_TRUE(engine::IsSecretSetting("tiles_API_Key"));
  EXPECT_FALSE(engine::IsSecretSetting("maps_api_host"));
  EXPECT_EQ(engine::EnvironmentName("maps_key"), "BRELMO_MAPS_KEY");
}

}  // namespace
