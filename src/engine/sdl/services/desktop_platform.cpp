/*
 * Builds the desktop services from configuration and options and lends them out as pointers.
 */
#include "engine/sdl/services/desktop_platform.h"

namespace engine::sdl {

// settings_ is built from dataFolder_, so dataFolder_ must stay declared before it.
DesktopPlatform::DesktopPlatform(const Config& config, const DesktopPlatformOptions& options)
    : dataFolder_(config.dataDir),
      settings_(dataFolder_),
      device_(config, options.screenSize),
      urlOpener_(options.urlOpening),
      clock_(options.clockStandsAt),
      share_(options.urlOpening) {}

Platform DesktopPlatform::Services() {
  // These point at members, so this object must outlive the returned Platform.
  Platform services{&settings_, &dataFolder_, &device_, &urlOpener_, &android_};
  services.clock = &clock_;
  services.share = &share_;
  return services;
}

}  // namespace engine::sdl
