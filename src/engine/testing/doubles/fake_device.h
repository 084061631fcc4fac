// A device whose facts the test sets.
#pragma once

#include <string>

#include "engine/platform.h"

namespace engine::testing {

// Every getter reads its public field at the moment of the call, so a test can change a field
// halfway through and the next query sees the new value.
class FakeDevice final : public IDevice {
 public:
  [[nodiscard]] std::string PreferredLocale() const override { return locale; }
  [[nodiscard]] std::string AppVersion() const override { return appVersion; }
  [[nodiscard]] RuntimePlatform Platform() const override { return platform; }
  [[nodiscard]] float MainCameraAspect() const override { return aspect; }
  [[nodiscard]] NetworkReachability InternetReachability() const override { return reachability; }

  std::string locale = "en-GB";
  std::string appVersion = "1.0.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  // Comes to 0.5625, a 9 to 16 portrait screen; the F suffixes keep the division from truncating
  // to 0.
  float aspect = 450.0F / 800.0F;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine::testing
