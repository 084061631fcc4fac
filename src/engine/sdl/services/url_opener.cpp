/*
 * Prints the URL or passes it to SDL, depending on the mode; a failed opening is logged, not
 * returned to the caller.
 */
#include "engine/sdl/services/url_opener.h"

#include <SDL.h>

#include <iostream>

#include "engine/log.h"

namespace engine::sdl {

void DesktopUrlOpener::OpenURL(const std::string& url) {
  if (opening_ == UrlOpening::PrintOnly) {
    std::cout << "open-url: " << url << std::endl;
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open a URL: " + std::string(SDL_GetError()));
}

}  // namespace engine::sdl
