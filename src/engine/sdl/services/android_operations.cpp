#include "engine/sdl/services/android_operations.h"

#include "engine/log.h"

namespace engine::sdl {

void DesktopAndroidOperations::MoveTaskToBack() {
  if (minimise_) {
    minimise_();
  } else {
    Log::Info("MoveTaskToBack: no window to minimise");
  }
}

bool DesktopAndroidOperations::HasUserAuthorizedPermission(const std::string& /*permission*/) const { return true; }

// Desktop has no runtime permissions: everything is already granted, so there is nothing to ask.
void DesktopAndroidOperations::RequestUserPermission(const std::string& /*permission*/) {}

void DesktopAndroidOperations::OpenAppSettings() {
  Log::Info("OpenAppSettings: this platform has no settings page for the app");
}

bool DesktopAndroidOperations::LaunchApp(const std::string& packageName) {
  Log::Info("LaunchApp: cannot launch " + packageName + " on this platform");
  return false;
}

}  // namespace engine::sdl
