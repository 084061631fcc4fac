/*
 * Supplies the desktop's time and sharing: the clock returns its fixed time if one is set and the
 * system's Unix seconds otherwise, and sharing means copying to the clipboard.
 */
#include "engine/sdl/services/clock_and_share.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "engine/log.h"

namespace engine::sdl {

std::int64_t DesktopWallClock::UnixSeconds() const {
  if (standsAt_) return *standsAt_;
  using std::chrono::system_clock;
  return std::chrono::duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
}

bool DesktopClipboardShare::ShareText(const std::string& text) {
  if (opening_ == UrlOpening::PrintOnly) {
    std::string line;
    // Newlines are written as \n, so one share stays one line of output.
    for (const char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::cout << "share: " << line << std::endl;
  }
  // Runs after printing too; the result depends on the clipboard alone.
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("Could not copy to the clipboard: " + std::string(SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace engine::sdl
