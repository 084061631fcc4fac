/*
 * Connects the engine to the page's JavaScript functions: calls go out as plain numbers and C
 * strings, and the answers come back as engine types. Back presses travel the other way, from the
 * page through PressKey into SDL's event queue, where the app meets them as ordinary keys.
 */
#include "engine/web/page.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>

extern "C" {
int brelmo_page_width();
int brelmo_page_height();
int brelmo_page_online();
void brelmo_page_open_url(const char* url, int logOnly);
int brelmo_page_share(const char* text, int logOnly);
void brelmo_page_watch_back();
void brelmo_page_leave();
int brelmo_page_position_state();
void brelmo_page_request_position();
int brelmo_page_position(double* longitude, double* latitude);
void brelmo_page_first_frame();
void brelmo_page_walk_done(int code, const char* message);

// Called by the page on popstate.
EMSCRIPTEN_KEEPALIVE void brelmo_back_pressed() { engine::web::PressKey(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK); }
}

namespace engine::web {

Vec2 ViewportSize() {
  // Each side is at least 1, so a viewport reported as 0 by 600 becomes 1 by 600 and a caller can
  // divide by it.
  return {static_cast<float>(std::max(1, brelmo_page_width())), static_cast<float>(std::max(1, brelmo_page_height()))};
}

bool Online() { return brelmo_page_online() != 0; }

void OpenUrl(const std::string& url, bool logOnly) { brelmo_page_open_url(url.c_str(), logOnly ? 1 : 0); }

bool ShareText(const std::string& text, bool logOnly) { return brelmo_page_share(text.c_str(), logOnly ? 1 : 0) != 0; }

void PressKey(SDL_Scancode scancode, SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
  // SDL_PushEvent copies the event, so it can be reused; the release keeps the scancode and key of
  // the press.
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

void WatchBackButton() { brelmo_page_watch_back(); }

void LeavePage() { brelmo_page_leave(); }

PositionState GetPositionState() {
  // These numbers are shared with the page's script; 0 and unknown values count as not asked.
  switch (brelmo_page_position_state()) {
    case 1: return PositionState::Asking;
    case 2: return PositionState::Granted;
    case 3: return PositionState::Denied;
    default: return PositionState::NotAsked;
  }
}

void RequestPosition() { brelmo_page_request_position(); }

std::optional<Vec2> Position() {
  double longitude = 0.0;
  double latitude = 0.0;
  // The return value tells whether there is a fix, since 0, 0 is itself a valid position.
  if (brelmo_page_position(&longitude, &latitude) == 0) return std::nullopt;
  return Vec2{static_cast<float>(longitude), static_cast<float>(latitude)};
}

void FirstFrameShown() { brelmo_page_first_frame(); }

void WalkDone(int code, const std::string& message) { brelmo_page_walk_done(code, message.c_str()); }

}  // namespace engine::web
