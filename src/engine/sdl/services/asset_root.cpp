/*
 * Finds the asset folder through SDL's base path, or the working directory when SDL gives none.
 */
#include "engine/sdl/services/asset_root.h"

#include <SDL.h>

#include <memory>

namespace engine::sdl {

std::filesystem::path AssetRoot() {
  // SDL allocates this string, so SDL_free must release it.
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  return base ? std::filesystem::path(base.get()) : std::filesystem::current_path();
}

}  // namespace engine::sdl
