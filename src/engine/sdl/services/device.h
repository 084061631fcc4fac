// Facts about the desktop the app runs on. The locale is asked from SDL on every call, so a change
// of the system's language shows at once; reachability is "a network interface other than loopback
// is up", unless the "network_reachability" setting fixes it (tests, offline demos).
#pragma once

#include <optional>
#include <string>

#include "engine/config/config.h"
#include "engine/math.h"
#include "engine/platform.h"

namespace engine::sdl {

class DesktopDevice final : public IDevice {
 public:
  DesktopDevice(const Config& config, Vec2 screenSize);

  // The front end calls this when the window's size changes.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  // The first of SDL's preferred locales, "en" when SDL knows none (or only C / POSIX).
  [[nodiscard]] std::string PreferredLocale() const override;
  [[nodiscard]] std::string AppVersion() const override { return appVersion_; }
  [[nodiscard]] RuntimePlatform Platform() const override;
  [[nodiscard]] float MainCameraAspect() const override;
  [[nodiscard]] NetworkReachability InternetReachability() const override;

 private:
  std::string appVersion_;
  std::optional<NetworkReachability> reachabilityOverride_;
  Vec2 screenSize_;
};

}  // namespace engine::sdl
