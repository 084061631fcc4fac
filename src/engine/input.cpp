/*
 * Collects raw input events in order and folds them into one InputFrame per call of NextFrame. The
 * map of held touches outlives the frame: it seeds the next frame's touches, and moves and
 * releases of a touch it does not hold are ignored. An event that would give a touch a second
 * phase change ends the frame early and stays queued with everything behind it, so Pending can
 * still be true after NextFrame.
 */
#include "engine/input.h"

#include <algorithm>
#include <set>

namespace engine {

// The pointer leads into this frame's own list, so it lasts only until that list changes or the
// frame goes; nullptr when no touch has the id.
const Touch* InputFrame::FindTouch(int id) const {
  const auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches.end() ? nullptr : &*it;
}

void InputQueue::PointerDown(int id, Vec2 position) { events_.push_back({Event::Kind::Down, id, position, 0, {}}); }
void InputQueue::PointerMove(int id, Vec2 position) { events_.push_back({Event::Kind::Move, id, position, 0, {}}); }
void InputQueue::PointerUp(int id, Vec2 position) { events_.push_back({Event::Kind::Up, id, position, 0, {}}); }
void InputQueue::Wheel(Vec2 position, float amount) { events_.push_back({Event::Kind::Wheel, 0, position, amount, {}}); }
void InputQueue::BackKey() { events_.push_back({Event::Kind::Back, 0, {}, 0, {}}); }
void InputQueue::TypeText(const std::string& utf8) { events_.push_back({Event::Kind::Text, 0, {}, 0, utf8}); }
void InputQueue::Backspace() { events_.push_back({Event::Kind::Backspace, 0, {}, 0, {}}); }
void InputQueue::Submit() { events_.push_back({Event::Kind::Submit, 0, {}, 0, {}}); }
void InputQueue::Navigate(NavigationKey key) { events_.push_back({Event::Kind::Navigate, 0, {}, 0, {}, key}); }

InputFrame InputQueue::NextFrame() {
  InputFrame frame;
  std::map<int, Touch> touches;
  // Touches held since an earlier frame start as stationary.
  for (const auto& [id, position] : down_) touches[id] = Touch{id, position, {}, TouchPhase::Stationary};
  std::set<int> changedPhase;

  // Down, Move and Up of one new touch queued together give a first frame with Began and the
  // move's delta, then a second with Ended. Events of other touches and keys behind the Up wait
  // too, which keeps the order.
  while (!events_.empty()) {
    const Event& e = events_.front();
    const bool phaseEvent = e.kind == Event::Kind::Down || e.kind == Event::Kind::Up;
    // One phase change per touch per frame; the rest waits for the next frame.
    if (phaseEvent && changedPhase.count(e.id) != 0) break;
    if (e.kind == Event::Kind::Move && changedPhase.count(e.id) != 0 && touches[e.id].phase == TouchPhase::Ended) break;
    switch (e.kind) {
      case Event::Kind::Down:
        down_[e.id] = e.position;
        touches[e.id] = Touch{e.id, e.position, {}, TouchPhase::Began};
        changedPhase.insert(e.id);
        frame.primaryPointerDown = true;
        break;
      case Event::Kind::Move:
        // Each held id already has an entry in touches, from the seeding above or from a Down in
        // this frame, so the lookup below does not create an empty one.
        if (down_.count(e.id) != 0) {
          Touch& t = touches[e.id];
          // Deltas add up over the frame: from x 10, moves to 13 and 18 give 3 + 5 = 8. A touch
          // that began in this frame stays Began even when it moves.
          t.deltaPosition += e.position - t.position;
          t.position = e.position;
          if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
          down_[e.id] = e.position;
        }
        break;
      case Event::Kind::Up:
        if (down_.count(e.id) != 0) {
          Touch& t = touches[e.id];
          t.deltaPosition += e.position - t.position;
          t.position = e.position;
          t.phase = TouchPhase::Ended;
          // Forgotten at once, so the next frame does not seed it as stationary; this frame still
          // reports it as Ended from the local map.
          down_.erase(e.id);
          changedPhase.insert(e.id);
        }
        break;
      case Event::Kind::Wheel:
        frame.scrollWheel += e.amount;
        frame.scrollPosition = e.position;
        break;
      case Event::Kind::Back: frame.backKeyDown = true; break;
      case Event::Kind::Text: frame.typedText += e.text; break;
      case Event::Kind::Backspace: ++frame.backspaces; break;
      case Event::Kind::Submit: frame.submit = true; break;
      case Event::Kind::Navigate:
        frame.keys.push_back(e.key);
        break;
    }
    events_.pop_front();
  }
  // The map hands the touches over by ascending id, not in the order they went down.
  for (auto& [id, touch] : touches) frame.touches.push_back(touch);
  return frame;
}

}  // namespace engine
