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

// What every device the app runs on knows alike: the configuration's version and fixed
// reachability, and the shape of the screen the front end reports. The language, the platform and
// the measured network are each device's own.
class ScreenDevice : public IDevice {
 public:
  ScreenDevice(const Config& config, Vec2 screenSize);

  // The front end calls this when the window's size changes.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  [[nodiscard]] std::string AppVersion() const override { return appVersion_; }
  [[nodiscard]] float MainCameraAspect() const override;
  // The "network_reachability" setting when it fixes one, else the measured one.
  [[nodiscard]] NetworkReachability InternetReachability() const final;

 private:
  [[nodiscard]] virtual NetworkReachability MeasuredReachability() const = 0;

  std::string appVersion_;
  std::optional<NetworkReachability> reachabilityOverride_;
  Vec2 screenSize_;
};

class DesktopDevice final : public ScreenDevice {
 public:
  using ScreenDevice::ScreenDevice;

  // The first of SDL's preferred locales, "en" when SDL knows none (or only C / POSIX).
  [[nodiscard]] std::string PreferredLocale() const override;
  [[nodiscard]] RuntimePlatform Platform() const override;

 private:
  [[nodiscard]] NetworkReachability MeasuredReachability() const override;
};

}  // namespace engine::sdl
