// The app's persistent data folder on desktop: SDL's per-user preference folder for Brelmo, or a
// folder given instead (the "data_dir" setting, i.e. BRELMO_DATA_DIR, or a test's own folder).
// The folder is created when missing.
#pragma once

#include <filesystem>

#include "engine/platform.h"

namespace engine::sdl {

class DesktopDataFolder final : public IDataFolder {
 public:
  // An empty path means SDL_GetPrefPath("Brelmo", "Brelmo").
  explicit DesktopDataFolder(std::filesystem::path folder = {});

  [[nodiscard]] std::filesystem::path Path() const override { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::sdl
