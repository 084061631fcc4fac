// The browser's frame loop, which stops while nothing moves. The browser owns the loop: frames
// come from its animation frames while the runtime wants them (engine::FrameLoop decides, as it
// does natively); once a frame showed nothing new and nothing is due within a frame, the loop
// stops and resumes at the next animation frame after input, a resize, a page event, the timer
// set for the next due work (a second at most), or a call of WakeFrameLoop.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Runtime;
}  // namespace engine

namespace engine::web {

// Runs frame(deltaSeconds), which returns whether the frame showed something new, from the
// browser's animation frames; never returns.
[[noreturn]] void RunFrames(Runtime& runtime, std::function<bool(double)> frame);
// Resumes the stopped loop, for whatever the page learns outside the app's frames (a download
// finished). Does nothing while the loop runs.
void WakeFrameLoop();
// Frames run so far: the loop's wake-ups.
[[nodiscard]] std::uint64_t FramesRun();

}  // namespace engine::web
