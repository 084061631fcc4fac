// The Android operations with their desktop meaning: moving the task to the background minimises
// the window (through a handler the front end sets), every permission counts as granted and is
// never asked, and there is neither an app settings page nor another app to launch.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/platform.h"

namespace engine::sdl {

class DesktopAndroidOperations final : public IAndroidOperations {
 public:
  // The front end sets this to minimise its window.
  void SetMinimiseHandler(std::function<void()> minimise) { minimise_ = std::move(minimise); }

  void MoveTaskToBack() override;
  [[nodiscard]] bool HasUserAuthorizedPermission(const std::string& permission) const override;
  void RequestUserPermission(const std::string& permission) override;
  void OpenAppSettings() override;
  bool LaunchApp(const std::string& packageName) override;

 private:
  std::function<void()> minimise_;
};

}  // namespace engine::sdl
