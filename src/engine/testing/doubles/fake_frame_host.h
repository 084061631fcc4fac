// A frame loop's host on a clock of its own: a sleep moves the clock on at once, each frame costs
// a fixed time, and input set for a moment arrives then, ending a sleep that input may end. A test
// counts the frames (the loop's wake-ups) over seconds of this clock without waiting for them.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/frame_loop.h"

namespace engine::testing {

class FakeFrameHost final : public FrameLoop::Host {
 public:
  // Runs one frame of the given step and tells whether it showed something new.
  using RunFrame = std::function<bool(double)>;

  explicit FakeFrameHost(RunFrame frame, double frameCost = 0.002) : frame_(std::move(frame)), cost_(frameCost) {}

  [[nodiscard]] double Now() const override { return now_; }
  void Sleep(double seconds, bool wakeOnInput) override {
    const double end = now_ + std::max(0.0, seconds);
    if (wakeOnInput && !inputs_.empty() && inputs_.begin()->first < end) {
      now_ = std::max(now_, inputs_.begin()->first);
    } else {
      now_ = end;
    }
    Deliver();
  }
  bool Frame(double deltaSeconds) override {
    frameStarts.push_back(now_);
    steps.push_back(deltaSeconds);
    now_ += cost_;
    return frame_(deltaSeconds);
  }

  // Input that arrives at a time of this clock (it queues events on the runtime, as the event
  // pump would).
  void At(double time, std::function<void()> input) { inputs_.emplace(time, std::move(input)); }
  // Frames that began in [from, to).
  [[nodiscard]] std::size_t FramesBetween(double from, double to) const {
    return static_cast<std::size_t>(
        std::count_if(frameStarts.begin(), frameStarts.end(), [&](double t) { return t >= from && t < to; }));
  }

  std::vector<double> frameStarts;
  std::vector<double> steps;

 private:
  void Deliver() {
    while (!inputs_.empty() && inputs_.begin()->first <= now_) {
      const std::function<void()> input = std::move(inputs_.begin()->second);
      inputs_.erase(inputs_.begin());
      input();
    }
  }

  RunFrame frame_;
  double cost_;
  double now_ = 0.0;
  std::multimap<double, std::function<void()>> inputs_;
};

}  // namespace engine::testing
