// The page the app runs in, for the browser's platform services and the web entry point: the
// viewport, the history's back button, the position, and the results
// of a walk handed to whoever drives the page.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <optional>
#include <string>

#include "engine/math.h"

namespace engine::web {

// The viewport in CSS pixels (the window SDL sizes the canvas to, at devicePixelRatio).
[[nodiscard]] Vec2 ViewportSize();
[[nodiscard]] bool Online();

// Hands the URL to the browser; every URL is also logged as "open-url: <url>" on the console.
// logOnly: a test run, which opens nothing.
void OpenUrl(const std::string& url, bool logOnly);

// Hands a text to the phone's share sheet (or the clipboard); false when the browser has neither.
// Every text is also logged as "share: <text>"; logOnly: a test run.
bool ShareText(const std::string& text, bool logOnly);

// Turns the history's back button into the back key: the key is pressed (as an SDL key event, so
// the front end sees it like Escape) on the next frame after the browser's popstate.
void WatchBackButton();
// Presses and releases a key as SDL key events, which the front end reads on the next frame.
void PressKey(SDL_Scancode scancode, SDL_Keycode key);
// Leaves the page the way a page can (history back).
void LeavePage();

enum class PositionState { NotAsked, Asking, Granted, Denied };
[[nodiscard]] PositionState GetPositionState();
// Asks navigator.geolocation for the position and keeps watching it once granted.
void RequestPosition();
// The last fix, longitude and latitude.
[[nodiscard]] std::optional<Vec2> Position();

// Tells the page the app drew its first frame (the loading screen goes).
void FirstFrameShown();
// Tells the driver of a walk that it ended, with the exit code and the error text, if any.
void WalkDone(int code, const std::string& message);

}  // namespace engine::web
