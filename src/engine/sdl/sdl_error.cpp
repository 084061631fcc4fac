/*
 * Joins the caller's text and SDL's last error message.
 */
#include "engine/sdl/sdl_error.h"

#include <SDL.h>

namespace engine::sdl {

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace engine::sdl
