#include "engine/web/screen_keyboard.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/event_system.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/utf8.h"
#include "engine/web/page.h"
#include "engine/widgets.h"

namespace {

engine::web::ScreenKeyboard* thePage = nullptr;

}  // namespace

extern "C" {
void brelmo_keyboard_watch();
void brelmo_keyboard_sync(int focused, float x, float y, float width, float height);

// Called by the page on a touch end: the field's rectangle (x, y, width, height in CSS pixels of
// the canvas), or null when the touch is not on a field.
EMSCRIPTEN_KEEPALIVE const float* brelmo_keyboard_field_at(float x, float y) {
  static float rect[4];
  if (thePage == nullptr) return nullptr;
  const std::optional<engine::Rect> field = thePage->FieldAt({x, y});
  if (!field) return nullptr;
  rect[0] = field->x;
  rect[1] = field->y;
  rect[2] = field->width;
  rect[3] = field->height;
  return rect;
}

// Called by the page with what the keyboard typed, as SDL text events (each holds at most
// SDL_TEXTINPUTEVENT_TEXT_SIZE - 1 bytes, so longer texts go in pieces cut between characters).
EMSCRIPTEN_KEEPALIVE void brelmo_keyboard_type(const char* text) {
  constexpr size_t kMost = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  size_t left = std::strlen(text);
  while (left > 0) {
    const std::string_view rest(text, left);
    size_t piece = 0;
    while (piece < left) {
      const size_t length = engine::utf8::DecodeAt(rest, piece).length;
      if (piece > 0 && piece + length > kMost) break;
      piece += length;
    }
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, text, piece);
    SDL_PushEvent(&event);
    text += piece;
    left -= piece;
  }
}

// Called by the page for the keyboard's keys that edit: 0 Backspace, 1 Enter.
EMSCRIPTEN_KEEPALIVE void brelmo_keyboard_key(int key) {
  if (key == 0) engine::web::PressKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  if (key == 1) engine::web::PressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
}
}

namespace engine::web {

ScreenKeyboard::ScreenKeyboard(sdl::Frontend& frontend) : frontend_(frontend) {
  thePage = this;
  brelmo_keyboard_watch();
}

ScreenKeyboard::~ScreenKeyboard() { thePage = nullptr; }

Rect ScreenKeyboard::WindowRect(const Rect& screenRect) const {
  const Vec2 topLeft = frontend_.ScreenToWindow({screenRect.x, screenRect.y});
  const Vec2 size = frontend_.ScreenToWindow({screenRect.width, screenRect.height});
  return {topLeft.x, topLeft.y, size.x, size.y};
}

void ScreenKeyboard::Sync() {
  const InputField* field = frontend_.GetRuntime().Events().Focused();
  if (field == nullptr || !field->IsActiveAndEnabled() || !field->interactable) {
    brelmo_keyboard_sync(0, 0.0F, 0.0F, 0.0F, 0.0F);
    return;
  }
  const Rect r = WindowRect(field->GetNode().WorldRect());
  brelmo_keyboard_sync(1, r.x, r.y, r.width, r.height);
}

std::optional<Rect> ScreenKeyboard::FieldAt(Vec2 windowPoint) const {
  const Graphic* hit = frontend_.GetRuntime().Events().Raycast(frontend_.WindowToScreen(windowPoint));
  if (hit == nullptr) return std::nullopt;
  for (const Node* n = &hit->GetNode(); n != nullptr; n = n->Parent()) {
    const auto* field = n->GetComponent<InputField>();
    if (field != nullptr && field->IsActiveAndEnabled()) {
      if (!field->interactable) return std::nullopt;
      return WindowRect(n->WorldRect());
    }
  }
  return std::nullopt;
}

}  // namespace engine::web
