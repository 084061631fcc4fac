// The frame loop of a front end, frugal while nothing moves. While the runtime wants frames
// (Runtime::NextFrameDueIn), or the last frame showed something new, frames run at the runtime's
// target rate. Once a frame changed nothing on the screen and nothing is due within a frame, the
// loop sleeps until the next due work or input, and at most kLongestSleep: a safety net for
// anything polled that does not say when it next needs a frame.
//
// The frame after a sleep steps an ordinary frame time and the rest of the slept time passes on
// the runtime's clock without frames (Runtime::PassIdleTime): a clip started by the tap that
// woke the loop starts from its beginning, and timers keep to the wall clock.
//
// The browser owns its loop; it uses SleepAfter and StepAfter around the frames it is given.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Runtime;

class FrameLoop {
 public:
  // The platform's side of the loop.
  class Host {
   public:
    virtual ~Host() = default;
    // Seconds on a steady clock.
    [[nodiscard]] virtual double Now() const = 0;
    // Sleeps the given time; with wakeOnInput, input that arrives meanwhile ends the sleep.
    virtual void Sleep(double seconds, bool wakeOnInput) = 0;
    // Runs one frame of the given step; returns whether it showed something new.
    virtual bool Frame(double deltaSeconds) = 0;
  };

  static constexpr double kLongestSleep = 1.0;
  // The longest step handed to the runtime, so a stall (a breakpoint, a suspended laptop) does not
  // turn into one huge step.
  static constexpr double kMaxFrameTime = 0.1;

  explicit FrameLoop(Runtime& runtime) : runtime_(runtime) {}

  // Runs frames on the host while more() holds.
  void Run(Host& host, const std::function<bool()>& more);
  // Frames run so far: the loop's wake-ups.
  [[nodiscard]] std::uint64_t Frames() const { return frames_; }

  // How long the loop may sleep after a frame that did or did not show something new; 0 when the
  // next frame comes at the target rate.
  [[nodiscard]] double SleepAfter(bool shown) const;
  // The step of a frame that begins elapsed seconds after the last one began, with or without a
  // sleep between them; after a sleep the rest of the time passes on the runtime's clock.
  double StepAfter(double elapsed, bool slept);

 private:
  Runtime& runtime_;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
