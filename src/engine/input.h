// Input as the system sees it, once per frame: touches with their phases, whether the primary
// pointer went down, the scroll-wheel axis, the back key and typed text. The SDL front end and the
// tests feed raw events into the same InputQueue; the runtime turns them into one InputFrame.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// The wheel axis of one notch of a mouse wheel. Platforms report notches in their own units (SDL
// 1.0 per notch); their front ends scale to this, so the map, the lists and the picture viewer
// agree on what one notch does.
inline constexpr float kWheelAxisPerNotch = 0.1F;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct InputFrame {
  std::vector<Touch> touches;
  bool primaryPointerDown = false;  // a touch or the left mouse button went down this frame
  float scrollWheel = 0.0F;         // the wheel axis: kWheelAxisPerNotch per notch, positive away from the user
  Vec2 scrollPosition;              // where the pointer was while the wheel turned
  bool backKeyDown = false;
  std::string typedText;            // UTF-8 text typed this frame
  int backspaces = 0;
  bool submit = false;              // enter / done

  [[nodiscard]] int TouchCount() const { return static_cast<int>(touches.size()); }
  [[nodiscard]] const Touch* FindTouch(int id) const;
};

// Raw events, in the order they happened. A touch changes phase at most once per frame, so a press
// and release that arrive together are seen over two frames, as on a device.
class InputQueue {
 public:
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  void Wheel(Vec2 position, float amount);
  void BackKey();
  void TypeText(const std::string& utf8);
  void Backspace();
  void Submit();

  // Consumes the events of this frame and returns the frame's input.
  InputFrame NextFrame();
  [[nodiscard]] bool Pending() const { return !events_.empty(); }

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Wheel, Back, Text, Backspace, Submit } kind;
    int id = 0;
    Vec2 position;
    float amount = 0.0F;
    std::string text;
  };
  std::deque<Event> events_;
  std::map<int, Vec2> down_;  // touches held down, with their last position
};

}  // namespace engine
