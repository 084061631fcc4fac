/*
 * Implements the browser's side of the platform services, mostly by passing each call on to a free
 * function for the page. WebPlatform owns one object per service, and Services() gathers their
 * addresses into a Platform. Location takes two of them: WebAndroidOperations asks for the
 * position, and WebLocationReceiver reads the fix afterwards.
 */
#include "engine/web/web_platform.h"

#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "engine/web/page.h"

extern "C" char* brelmo_culture_default();

namespace engine::web {
namespace {

constexpr const char* kLocationPermission = "android.permission.ACCESS_FINE_LOCATION";

}  // namespace

std::string WebDevice::PreferredLocale() const {
  // The unique_ptr frees the C string on return, so the result is a copy; null or "" gives "en".
  const std::unique_ptr<char, decltype(&std::free)> language(brelmo_culture_default(), &std::free);
  return language && *language ? std::string(language.get()) : std::string("en");
}

NetworkReachability WebDevice::MeasuredReachability() const {
  return Online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void WebUrlOpener::OpenURL(const std::string& url) { OpenUrl(url, logOnly_); }

bool WebShareSheet::ShareText(const std::string& text) { return web::ShareText(text, logOnly_); }

void WebAndroidOperations::MoveTaskToBack() { LeavePage(); }

bool WebAndroidOperations::HasUserAuthorizedPermission(const std::string& permission) const {
  // Only the location can be refused here; every other permission name counts as granted.
  return permission != kLocationPermission || GetPositionState() == PositionState::Granted;
}

void WebAndroidOperations::RequestUserPermission(const std::string& permission) {
  if (permission == kLocationPermission) RequestPosition();
}

bool WebAndroidOperations::CanRequestPermission(const std::string& permission) const {
  return permission != kLocationPermission || !PositionBlocked();
}

void WebAndroidOperations::OpenAppSettings() {
  Log::Info("The browser keeps the site's permissions in its own settings");
}

bool WebAndroidOperations::LaunchApp(const std::string& /*packageName*/) { return false; }

std::optional<GeoFix> WebLocationReceiver::LastFix() const {
  // Without a position the result is empty, so callers can't mistake a missing fix for the point
  // 0, 0.
  const std::optional<Vec2> fix = Position();
  if (!fix) return std::nullopt;
  return GeoFix{fix->x, fix->y};
}

WebPlatform::WebPlatform(const Config& config, const WebPlatformOptions& options)
    : settings_(dataFolder_),
      device_(config, options.screenSize),
      urlOpener_(options.logUrlsOnly),
      share_(options.logUrlsOnly) {}

Platform WebPlatform::Services() {
  // The Platform holds pointers to this object's members, so the WebPlatform must outlive every
  // user of it.
  Platform platform{&settings_, &dataFolder_, &device_, &urlOpener_, &android_};
  platform.location = &location_;
  platform.clock = &clock_;
  platform.share = &share_;
  return platform;
}

}  // namespace engine::web
