// The desktop platform services of one run, built from the configuration, and the Platform that
// hands them to the Runtime. The app owns one for the whole run.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/config/config.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "engine/sdl/services/android_operations.h"
#include "engine/sdl/services/clock_and_share.h"
#include "engine/sdl/services/data_folder.h"
#include "engine/sdl/services/device.h"
#include "engine/sdl/services/settings_store.h"
#include "engine/sdl/services/url_opener.h"

namespace engine::sdl {

struct DesktopPlatformOptions {
  UrlOpening urlOpening = UrlOpening::System;  // PrintOnly for headless runs
  Vec2 screenSize{450.0F, 800.0F};
  // The instant the wall clock stands at (seconds since the epoch); none: the system clock.
  std::optional<std::int64_t> clockStandsAt{};
};

class DesktopPlatform {
 public:
  // The data folder is config.dataDir when set, else SDL's preference folder.
  DesktopPlatform(const Config& config, const DesktopPlatformOptions& options);
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  [[nodiscard]] Platform Services();

  [[nodiscard]] DesktopDataFolder& DataFolder() { return dataFolder_; }
  [[nodiscard]] FileSettingsStore& Settings() { return settings_; }
  [[nodiscard]] DesktopDevice& Device() { return device_; }
  [[nodiscard]] DesktopAndroidOperations& Android() { return android_; }

 private:
  DesktopDataFolder dataFolder_;
  FileSettingsStore settings_;
  DesktopDevice device_;
  DesktopUrlOpener urlOpener_;
  DesktopAndroidOperations android_;
  DesktopWallClock clock_;
  DesktopClipboardShare share_;
};

}  // namespace engine::sdl
