/*
 * Answers questions about screen shape, language, platform and network. ScreenDevice serves what
 * comes from the configuration or the front end, and calls down to DesktopDevice for a measured
 * network when no override is set. Nothing measured is cached, so a repeated question walks the
 * interfaces again.
 */
#include "engine/sdl/services/device.h"

#include <SDL.h>

#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define BRELMO_HAS_GETIFADDRS 1
#endif

namespace engine::sdl {
namespace {

#if defined(BRELMO_HAS_GETIFADDRS)
bool NonLoopbackInterfaceUp() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool up = false;
  // The walk ends at the first entry that qualifies; one is enough.
  for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
    // An interface can be listed without an address, and reading its family would then dereference
    // null.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
         (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(interfaces);
  return up;
}
#endif

}  // namespace

ScreenDevice::ScreenDevice(const Config& config, Vec2 screenSize)
    : appVersion_(config.version), reachabilityOverride_(config.ReachabilityOverride()), screenSize_(screenSize) {}

// A screen of 450 by 800 gives 0.5625; a height of zero or less gives 1 instead of a division by
// zero.
float ScreenDevice::MainCameraAspect() const { return screenSize_.y > 0.0F ? screenSize_.x / screenSize_.y : 1.0F; }

NetworkReachability ScreenDevice::InternetReachability() const {
  return reachabilityOverride_ ? *reachabilityOverride_ : MeasuredReachability();
}

std::string DesktopDevice::PreferredLocale() const {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string locale = "en";
  // The C and POSIX locales name no language: they count as none.
  const auto names = [](const char* language) {
    return language != nullptr && std::string_view(language) != "C" && std::string_view(language) != "POSIX";
  };
  if (locales != nullptr && names(locales[0].language)) {
    locale = locales[0].language;
    // Language "en" with country "US" becomes "en-US"; without a country the language stands
    // alone.
    if (locales[0].country != nullptr) locale += std::string("-") + locales[0].country;
  }
  // The names point into this block, so it is freed after they have been copied into the result.
  SDL_free(locales);
  return locale;
}

RuntimePlatform DesktopDevice::Platform() const {
  const std::string_view name = SDL_GetPlatform();
  if (name == "Windows") return RuntimePlatform::WindowsPlayer;
  if (name == "Mac OS X") return RuntimePlatform::OSXPlayer;
  if (name == "Android") return RuntimePlatform::Android;
  if (name == "iOS") return RuntimePlatform::IPhonePlayer;
  // Every name not matched above counts as Linux.
  return RuntimePlatform::LinuxPlayer;
}

NetworkReachability DesktopDevice::MeasuredReachability() const {
#if defined(BRELMO_HAS_GETIFADDRS)
  return NonLoopbackInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
#else
  // Without getifaddrs nothing is measured and the network is taken as reachable.
  return NetworkReachability::ReachableViaLocalAreaNetwork;
#endif
}

}  // namespace engine::sdl
