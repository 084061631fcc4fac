/*
 * Runs the app on the browser's main loop and pauses it between due frames. RunFrames fills one
 * static BrowserLoop; RunFrame then measures the time, runs a frame and, when the pacing asks for
 * sleep, pauses the loop and sets a timer. WakeFrameLoop undoes that pause. RunFrame uses pacing
 * and frame unchecked, so both must be set before the loop starts.
 */
#include "engine/web/frame_wake.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

#include "engine/frame_loop.h"
#include "engine/runtime.h"

extern "C" {
void brelmo_frames_watch();
void brelmo_frames_sleep(double milliseconds);
void brelmo_frames_cancel_sleep();

// Called by the page's listeners and the timer.
EMSCRIPTEN_KEEPALIVE void brelmo_wake_frames() { engine::web::WakeFrameLoop(); }
}

namespace engine::web {
namespace {

struct BrowserLoop {
  std::unique_ptr<FrameLoop> pacing;
  std::function<bool(double)> frame;
  double frameTime = 1.0 / 60.0;
  double lastMs = 0.0;
  bool stopped = false;
  bool slept = false;
  std::uint64_t frames = 0;
};

BrowserLoop& Loop() {
  // Lives as long as the page: the browser calls the frames until the tab closes.
  static BrowserLoop loop;
  return loop;
}

void RunFrame(void* /*unused*/) {
  BrowserLoop& loop = Loop();
  const double now = emscripten_get_now();
  // The first frame has no earlier time to measure from, so it counts as one nominal frame.
  const double elapsed = loop.lastMs == 0.0 ? loop.frameTime : (now - loop.lastMs) / 1000.0;
  loop.lastMs = now;
  // Reading slept also clears it, so only the first frame after a pause counts as woken.
  const double step = loop.pacing->StepAfter(elapsed, std::exchange(loop.slept, false));
  const bool shown = loop.frame(step);
  ++loop.frames;
  const double sleep = loop.pacing->SleepAfter(shown);
  if (sleep <= 0.0) return;
  emscripten_pause_main_loop();
  loop.stopped = true;
  loop.slept = true;
  brelmo_frames_sleep(sleep * 1000.0);
}

}  // namespace

void RunFrames(Runtime& runtime, std::function<bool(double)> frame) {
  BrowserLoop& loop = Loop();
  loop.pacing = std::make_unique<FrameLoop>(runtime);
  loop.frame = std::move(frame);
  loop.frameTime = runtime.FrameTime();
  brelmo_frames_watch();
  emscripten_set_main_loop_arg(&RunFrame, nullptr, 0, 1);
  __builtin_unreachable();
}

void WakeFrameLoop() {
  BrowserLoop& loop = Loop();
  // Several wakes can arrive before the next frame; only the first resumes the loop.
  if (!loop.stopped) return;
  loop.stopped = false;
  brelmo_frames_cancel_sleep();
  emscripten_resume_main_loop();
}

std::uint64_t FramesRun() { return Loop().frames; }

}  // namespace engine::web
