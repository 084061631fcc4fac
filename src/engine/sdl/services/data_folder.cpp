#include "engine/sdl/services/data_folder.h"

#include <SDL.h>

#include <string>
#include <system_error>

#include "engine/log.h"

namespace engine::sdl {
namespace {

std::filesystem::path PreferenceFolder() {
  char* folder = SDL_GetPrefPath("Brelmo", "Brelmo");
  if (folder == nullptr) {
    // Without a home folder the app still runs; what it stores lasts only as long as the temp folder.
    std::filesystem::path fallback = std::filesystem::temp_directory_path() / "Brelmo";
    Log::Error("No data folder (" + std::string(SDL_GetError()) + "); using " + fallback.string());
    return fallback;
  }
  std::filesystem::path path(folder);
  SDL_free(folder);
  // SDL ends the folder with a separator; the folder itself is the path without it.
  return path.has_filename() ? path : path.parent_path();
}

}  // namespace

DesktopDataFolder::DesktopDataFolder(std::filesystem::path folder)
    : path_(folder.empty() ? PreferenceFolder() : std::move(folder)) {
  std::error_code error;
  std::filesystem::create_directories(path_, error);
  if (error) Log::Error("Cannot create the data folder " + path_.string() + ": " + error.message());
}

}  // namespace engine::sdl
