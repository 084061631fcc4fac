/*
 * Checks the desktop versions of the services a game asks its platform for: locale, version,
 * screen aspect, reachability, opening URLs, Android-only operations and the settings file. Each
 * test builds its service from the shipped configuration or a changed copy of it, then reads the
 * result through the public calls. The last test goes through DesktopPlatform instead, to show
 * that one configuration value reaches the folder, the settings file and the device together.
 */
#include <gtest/gtest.h>

#include "engine/config/config.h"
#include "engine/log.h"
#include "engine/sdl/services/desktop_platform.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "scoped_environment.h"

namespace {

using brelmo_test::ScopedEnvironment;
using engine::NetworkReachability;

// The lookup answers nothing for every name, so no override from outside can change what the tests
// see; the values come from the configuration file itself.
engine::Config ShippedConfig() {
  return engine::LoadConfig(BRELMO_SOURCE_CONFIG, [](const std::string&) { return std::optional<std::string>(); });
}

TEST(DesktopDeviceTest, LocaleComesFromTheSystemsPreferredLocales) {
  const engine::sdl::DesktopDevice device(ShippedConfig(), {450, 800});
  // By the usual gettext convention a LANGUAGE list outranks LANG, so one set on the developer's
  // machine could decide the cases below.
  const ScopedEnvironment noLanguageList("LANGUAGE", nullptr);
  const struct {
    const char* lang;
    const char* locale;
  } cases[] = {{"pt_PT.UTF-8", "pt-PT"}, {"fr", "fr"}, {"en_GB.UTF-8", "en-GB"}, {"C.UTF-8", "en"}, {"POSIX", "en"}};
  // The device is built once, before the loop, yet must follow each new LANG: the locale has to be
  // looked up per call and not kept from construction. "C" and "POSIX" name no language and come
  // out as "en".
  for (const auto& c : cases) {
    const ScopedEnvironment lang("LANG", c.lang);
    EXPECT_EQ(device.PreferredLocale(), c.locale) << c.lang;
  }
}

TEST(DesktopDeviceTest, VersionAspectAndReachabilityFollowConfigurationAndScreen) {
  engine::Config config = ShippedConfig();
  config.version = "2.3.4";
  config.networkReachability = "none";
  engine::sdl::DesktopDevice device(config, {450, 800});
  EXPECT_EQ(device.AppVersion(), "2.3.4");
  EXPECT_EQ(device.Platform(), engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FLOAT_EQ(device.MainCameraAspect(), 450.0F / 800.0F);
  // Aspect is width over height of the current screen, so 800 x 400 must give 2 and not the 0.5625
  // of the size passed at construction.
  device.SetScreenSize({800, 400});
  EXPECT_FLOAT_EQ(device.MainCameraAspect(), 2.0F);
  EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);

  config.networkReachability = "carrier";
  EXPECT_EQ(engine::sdl::DesktopDevice(config, {1, 1}).InternetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(DesktopUrlOpenerTest, HeadlessRunsPrintEachUrlOnItsOwnLine) {
  engine::sdl::DesktopUrlOpener opener(engine::sdl::UrlOpening::PrintOnly);
  ::testing::internal::CaptureStdout();
  opener.OpenURL("tel://00351291000000");
  opener.OpenURL("mailto:info@sponsor.example?subject=1.0.0&body=");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "open-url: tel://00351291000000\nopen-url: mailto:info@sponsor.example?subject=1.0.0&body=\n");
}

TEST(DesktopAndroidOperationsTest, BackgroundMinimisesAndNothingIsAsked) {
  engine::sdl::DesktopAndroidOperations android;
  int minimised = 0;
  android.SetMinimiseHandler([&minimised] { ++minimised; });
  android.MoveTaskToBack();
  EXPECT_EQ(minimised, 1);
  android.RequestUserPermission("android.permission.ACCESS_FINE_LOCATION");
  EXPECT_TRUE(android.HasUserAuthorizedPermission("android.permission.ACCESS_FINE_LOCATION"));
  // Capturing starts just before LaunchApp, so the single information entry counted below belongs
  // to that refused launch.
  engine::LogCapture log;
  EXPECT_FALSE(android.LaunchApp("com.example.other"));
  EXPECT_EQ(log.Count(engine::LogLevel::Information), 1);
}

TEST(DesktopPlatformTest, DataFolderSettingPlacesTheSettingsFile) {
  const engine::testing::TempDataFolder base;
  engine::Config config = ShippedConfig();
  // Neither "nested" nor "data" exists yet, so the platform has to create the whole chain before a
  // setting can be stored there.
  config.dataDir = (base.Path() / "nested" / "data").string();
  engine::sdl::DesktopPlatform platform(config, {.urlOpening = engine::sdl::UrlOpening::PrintOnly});
  const engine::Platform services = platform.Services();
  ASSERT_NE(services.settings, nullptr);
  EXPECT_EQ(services.dataFolder->Path(), base.Path() / "nested" / "data");
  services.settings->SetInt("Language", 1);
  // No Save() comes first: SetInt alone must have put the file on disk.
  EXPECT_TRUE(std::filesystem::is_regular_file(base.Path() / "nested" / "data" / "settings.json"));
  EXPECT_EQ(services.device->AppVersion(), "1.0.0");
}

}  // namespace
