// The timed passes that settle a layout whose sizes take a few frames to be known (texts measured,
// chips placed): an active and an inactive pass in turn, some times over, then the end pass, one
// step apart. Each pass is scheduled on the owner under its name, so it can be cancelled by name.
#pragma once

#include <functional>

namespace engine {
class Behaviour;
}

namespace screens {

struct SettlePasses {
  const char* active;
  const char* desactive;
  const char* end;
};

struct SettleSteps {
  std::function<void()> active;
  std::function<void()> desactive;
  std::function<void()> end;
};

// Active at one step, inactive at two, ..., for `pairs` pairs, then the end one step later.
void ScheduleSettlePasses(engine::Behaviour& owner, const SettlePasses& names, int pairs, double step,
                          const SettleSteps& steps);
// Cancels every pass still due.
void CancelSettlePasses(engine::Behaviour& owner, const SettlePasses& names);

}  // namespace screens
