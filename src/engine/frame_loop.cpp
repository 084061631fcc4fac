/*
 * Runs frames one after another with sleeps between them, and turns the time measured from one
 * frame's start to the next into the following step.
 */
#include "engine/frame_loop.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

double FrameLoop::SleepAfter(bool shown) const {
  if (shown) return 0.0;
  const double due = runtime_.NextFrameDueIn();
  if (due <= runtime_.FrameTime()) return 0.0;
  return std::min(due, kLongestSleep);
}

double FrameLoop::StepAfter(double elapsed, bool slept) {
  if (!slept) return std::clamp(elapsed, 0.0, kMaxFrameTime);
  // At a frame time of 0.02 s, 0.52 s elapsed over a sleep give a step of 0.02, and the other 0.5
  // pass as idle time.
  const double step = std::clamp(elapsed, 0.0, runtime_.FrameTime());
  runtime_.PassIdleTime(elapsed - step);
  return step;
}

void FrameLoop::Run(Host& host, const std::function<bool()>& more) {
  double step = runtime_.FrameTime();
  while (more()) {
    const double begin = host.Now();
    const bool shown = host.Frame(step);
    ++frames_;
    const double target = runtime_.FrameTime();
    const double sleep = SleepAfter(shown);
    // The allowed sleep counts from the frame's start, so the frame's own work is taken off it.
    if (const double rest = sleep - (host.Now() - begin); sleep > 0.0 && rest > 0.0) host.Sleep(rest, true);
    // Sleep off the rest of the frame, also after input woke the loop early: at most the target rate.
    const double spent = host.Now() - begin;
    if (spent < target) host.Sleep(target - spent, false);
    step = StepAfter(host.Now() - begin, sleep > 0.0);
  }
}

}  // namespace engine
