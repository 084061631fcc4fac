// Every platform service as a test double, owned together, and the Platform that hands them to a
// Runtime: `PlatformDoubles doubles; runtime.SetPlatform(doubles.Services());`.
#pragma once

#include "engine/platform.h"
#include "engine/testing/doubles/fake_device.h"
#include "engine/testing/doubles/fake_wall_clock.h"
#include "engine/testing/doubles/memory_settings_store.h"
#include "engine/testing/doubles/recording_android_operations.h"
#include "engine/testing/doubles/recording_share_sheet.h"
#include "engine/testing/doubles/recording_url_opener.h"
#include "engine/testing/doubles/temp_data_folder.h"

namespace engine::testing {

struct PlatformDoubles {
  MemorySettingsStore settings;
  TempDataFolder dataFolder;
  FakeDevice device;
  RecordingUrlOpener urlOpener;
  RecordingAndroidOperations android;
  FakeWallClock clock;
  RecordingShareSheet share;

  [[nodiscard]] Platform Services() {
    Platform services{&settings, &dataFolder, &device, &urlOpener, &android};
    services.clock = &clock;
    services.share = &share;
    return services;
  }
};

}  // namespace engine::testing
