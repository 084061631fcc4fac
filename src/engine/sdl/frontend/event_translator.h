// Turns SDL's input events into the runtime's raw input: the left mouse button and every finger are
// touches, the wheel is the scroll axis, Escape and the Android back key (SDL_SCANCODE_AC_BACK) are
// the back key, typed text, backspace and enter go to the focused field. Positions are converted
// from window pixels to interface units.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/input.h"
#include "engine/math.h"

namespace engine::sdl {

class EventTranslator {
 public:
  // The touch id of the mouse; fingers get ids from 1 up.
  static constexpr int kMousePointer = 0;

  // Window pixels per interface unit, and the interface size (fingers come as window fractions).
  void SetView(float windowScale, Vec2 screenSize);
  [[nodiscard]] Vec2 ToScreen(Vec2 windowPoint) const { return windowPoint / windowScale_; }

  // Feeds one event into the queue; events that are not input are ignored.
  void Translate(const SDL_Event& event, InputQueue& queue);

 private:
  int FingerPointer(SDL_FingerID finger);

  float windowScale_ = 1.0F;
  Vec2 screenSize_{450.0F, 800.0F};
  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace engine::sdl
