// SDL reports failures through SDL_GetError; this turns one into a message for the log.
#pragma once

#include <string>

namespace engine::sdl {

// "<what>: <SDL's last error>".
std::string SdlError(const std::string& what);

}  // namespace engine::sdl
