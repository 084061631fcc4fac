#include "engine/sdl/services/desktop_platform.h"

namespace engine::sdl {

DesktopPlatform::DesktopPlatform(const Config& config, const DesktopPlatformOptions& options)
    : dataFolder_(config.dataDir),
      settings_(dataFolder_),
      device_(config, options.screenSize),
      urlOpener_(options.urlOpening),
      share_(options.urlOpening) {}

Platform DesktopPlatform::Services() {
  return Platform{&settings_, &dataFolder_, &device_, &urlOpener_, &android_, &clock_, &share_};
}

}  // namespace engine::sdl
