// The phone's on-screen keyboard for the app's text fields. A canvas takes no text from an IME,
// so the page keeps a hidden <input> (screen_keyboard_library.js) that has the browser's focus
// while a field has the app's: it lies over the focused field, so the phone shows its keyboard
// and scrolls to the field, and what the keyboard types in it reaches the app as SDL text and key
// events, the desktop's typing path. A mobile browser only shows the keyboard for a focus() made
// inside a user gesture, so the page asks the app on each touch end whether the touch lands on a
// field (FieldAt) and focuses the input from that handler, before the app's next frame focuses
// the field itself.
#pragma once

#include <optional>

#include "engine/math.h"

namespace engine {
class Runtime;
namespace sdl {
class Frontend;
}
}  // namespace engine

namespace engine::web {

class ScreenKeyboard {
 public:
  // One per page: the page's handlers reach the app through it.
  explicit ScreenKeyboard(sdl::Frontend& frontend);
  ~ScreenKeyboard();
  ScreenKeyboard(const ScreenKeyboard&) = delete;
  ScreenKeyboard& operator=(const ScreenKeyboard&) = delete;

  // After each frame: the hidden input follows the focused field, or lets the keyboard go.
  void Sync();

  // The window rectangle (CSS pixels) of the text field a tap at the window point would focus.
  [[nodiscard]] std::optional<Rect> FieldAt(Vec2 windowPoint) const;

 private:
  [[nodiscard]] Rect WindowRect(const Rect& screenRect) const;

  sdl::Frontend& frontend_;
};

}  // namespace engine::web
