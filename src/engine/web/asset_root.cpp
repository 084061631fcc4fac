#include "engine/sdl/services/asset_root.h"

namespace engine::sdl {

// The page preloads the bundle there (web/CMakeLists.txt).
std::filesystem::path AssetRoot() { return "/bundle"; }

}  // namespace engine::sdl
