// Where the app's bundled files are: data/ (catalogue, translations, coastline, pictures),
// config/brelmo.json and, where the system has none, fonts/. Beside the binary on the desktop (the
// build links them there), the preloaded /bundle in the browser. One function per platform, so
// how a build finds its files is decided in one place.
#pragma once

#include <filesystem>

namespace engine::sdl {

[[nodiscard]] std::filesystem::path AssetRoot();

}  // namespace engine::sdl
