/*
 * Sorts SDL events by type and passes each on to the input queue as a touch, a scroll, text or a
 * key. Mouse points are divided by the window scale, while finger points, which SDL gives as
 * fractions of the window, are multiplied by the screen size, so SetView must be called again when
 * either changes. Between events it remembers whether the left button is down and which touch id
 * each finger holds; moves and releases without a matching press are dropped.
 */
#include "engine/sdl/frontend/event_translator.h"

#include <utility>

namespace engine::sdl {

void EventTranslator::SetView(float windowScale, Vec2 screenSize) {
  // ToScreen divides by the scale, so zero or less is ignored and the last good one stays.
  if (windowScale > 0.0F) windowScale_ = windowScale;
  screenSize_ = screenSize;
}

int EventTranslator::FingerPointer(SDL_FingerID finger) {
  if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // A new finger gets one more than the highest id still held, so two held fingers never share
  // one: with 1 and 3 down the next gets 4, and once all are lifted the ids start at 1 again.
  int id = kMousePointer + 1;
  for (const auto& [known, pointer] : fingers_) {
    if (pointer >= id) id = pointer + 1;
  }
  fingers_.emplace(finger, id);
  return id;
}

void EventTranslator::Translate(const SDL_Event& event, InputQueue& queue) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = true;
      queue.PointerDown(kMousePointer,
                        ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
      queue.PointerMove(kMousePointer,
                        ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
      mouseDown_ = false;
      queue.PointerUp(kMousePointer,
                      ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      return;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL counts 1.0 per notch.
      float amount = event.wheel.preciseY * kWheelAxisPerNotch;
      // A flipped wheel reports the opposite sign, so it is turned back.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
      if (amount == 0.0F) return;
      queue.Wheel(ToScreen({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)}), amount);
      return;
    }
    case SDL_FINGERDOWN:
      queue.PointerDown(FingerPointer(event.tfinger.fingerId),
                        Vec2{event.tfinger.x, event.tfinger.y}.Scaled(screenSize_));
      return;
    case SDL_FINGERMOTION:
      if (fingers_.count(event.tfinger.fingerId) == 0) return;
      queue.PointerMove(FingerPointer(event.tfinger.fingerId),
                        Vec2{event.tfinger.x, event.tfinger.y}.Scaled(screenSize_));
      return;
    case SDL_FINGERUP: {
      const auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return;
      // The id is read before the erase, which ends the iterator and frees the id for a later
      // finger.
      queue.PointerUp(it->second, Vec2{event.tfinger.x, event.tfinger.y}.Scaled(screenSize_));
      fingers_.erase(it);
      return;
    }
    case SDL_KEYDOWN:
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
          // A held key repeats its event; only the first press counts, so one long hold goes back
          // once.
          if (event.key.repeat == 0) queue.BackKey();
          return;
        case SDL_SCANCODE_BACKSPACE:
          queue.Backspace();
          return;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          // A field takes it as done; elsewhere it taps the node with the keyboard focus.
          queue.Submit();
          queue.Navigate(NavigationKey::Activate);
          return;
        default:
          Navigate(event.key.keysym, queue);
          return;
      }
    case SDL_TEXTINPUT:
      queue.TypeText(event.text.text);
      return;
    default:
      return;
  }
}

void EventTranslator::Navigate(const SDL_Keysym& key, InputQueue& queue) {
  if (key.scancode == SDL_SCANCODE_TAB) {
    queue.Navigate((key.mod & KMOD_SHIFT) != 0 ? NavigationKey::Previous : NavigationKey::Next);
    return;
  }
  // These keys go by their place on the keyboard, whatever the layout; a key found neither here
  // nor by the symbol test below does nothing.
  constexpr std::pair<SDL_Scancode, NavigationKey> kKeys[] = {
      {SDL_SCANCODE_SPACE, NavigationKey::Activate},   {SDL_SCANCODE_LEFT, NavigationKey::Left},
      {SDL_SCANCODE_RIGHT, NavigationKey::Right},      {SDL_SCANCODE_UP, NavigationKey::Up},
      {SDL_SCANCODE_DOWN, NavigationKey::Down},        {SDL_SCANCODE_KP_PLUS, NavigationKey::ZoomIn},
      {SDL_SCANCODE_KP_MINUS, NavigationKey::ZoomOut}, {SDL_SCANCODE_MINUS, NavigationKey::ZoomOut}};
  for (const auto& [scancode, navigation] : kKeys) {
    if (key.scancode == scancode) {
      queue.Navigate(navigation);
      return;
    }
  }
  // "+" is a shifted key on most layouts: its symbol tells.
  if (key.sym == SDLK_PLUS || (key.sym == SDLK_EQUALS && (key.mod & KMOD_SHIFT) != 0)) {
    queue.Navigate(NavigationKey::ZoomIn);
  }
}

}  // namespace engine::sdl
