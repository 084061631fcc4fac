// The platform services of the browser build, and the Platform that hands them to the Runtime.
// The data folder is IndexedDB, mounted by the page before the app starts and written back after
// every change (the same settings file as the desktop's, written whole or not at all). The device
// is a phone (the start-up permission step asks for the position through navigator.geolocation),
// its language the browser's first, its network navigator.onLine. URLs go to the browser.
#pragma once

#include <string>

#include "engine/config/config.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "engine/sdl/services/clock_and_share.h"
#include "engine/sdl/services/device.h"
#include "engine/sdl/services/settings_store.h"

namespace engine::web {

// Where the page preloads the bundle: data/, config/ and fonts/ (web/CMakeLists.txt).
inline constexpr const char* kBundleRoot = "/bundle";

class WebDataFolder final : public IDataFolder {
 public:
  // Where the page mounts IndexedDB (web/index.html).
  static constexpr const char* kMountPoint = "/persistent";
  [[nodiscard]] std::filesystem::path Path() const override { return kMountPoint; }
};

class WebDevice final : public sdl::ScreenDevice {
 public:
  using ScreenDevice::ScreenDevice;

  // The browser's first language (navigator.languages).
  [[nodiscard]] std::string PreferredLocale() const override;
  // A phone's browser: the app behaves as on the phone it was written for.
  [[nodiscard]] RuntimePlatform Platform() const override { return RuntimePlatform::Android; }

 private:
  // navigator.onLine; the browser cannot tell a carrier from a local network.
  [[nodiscard]] NetworkReachability MeasuredReachability() const override;
};

class WebUrlOpener final : public IUrlOpener {
 public:
  explicit WebUrlOpener(bool logOnly) : logOnly_(logOnly) {}
  void OpenURL(const std::string& url) override;

 private:
  bool logOnly_;
};

class WebShareSheet final : public IShareSheet {
 public:
  explicit WebShareSheet(bool logOnly) : logOnly_(logOnly) {}
  bool ShareText(const std::string& text) override;

 private:
  bool logOnly_;
};

// The phone's operations in a page: leaving is history back, the location permission is the
// browser's geolocation permission, other permissions need no asking, and there is neither a
// settings page nor another app to open.
class WebAndroidOperations final : public IAndroidOperations {
 public:
  void MoveTaskToBack() override;
  [[nodiscard]] bool HasUserAuthorizedPermission(const std::string& permission) const override;
  void RequestUserPermission(const std::string& permission) override;
  // The location is blocked when the browser's permission state for the site is "denied".
  [[nodiscard]] bool CanRequestPermission(const std::string& permission) const override;
  void OpenAppSettings() override;
  bool LaunchApp(const std::string& packageName) override;
};

// The device's position from navigator.geolocation, once the permission step asked for it.
class WebLocationReceiver final : public ILocationReceiver {
 public:
  [[nodiscard]] std::optional<GeoFix> LastFix() const override;
};

struct WebPlatformOptions {
  bool logUrlsOnly = false;  // a test run: URLs are logged, not opened
  Vec2 screenSize{1080.0F, 1920.0F};
};

class WebPlatform {
 public:
  WebPlatform(const Config& config, const WebPlatformOptions& options);
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  [[nodiscard]] Platform Services();
  [[nodiscard]] WebDevice& Device() { return device_; }

 private:
  WebDataFolder dataFolder_;
  sdl::FileSettingsStore settings_;
  WebDevice device_;
  WebUrlOpener urlOpener_;
  WebAndroidOperations android_;
  WebLocationReceiver location_;
  sdl::DesktopWallClock clock_;
  WebShareSheet share_;
};

}  // namespace engine::web
