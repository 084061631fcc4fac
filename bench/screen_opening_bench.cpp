// The real app in a window of its own (SDL's offscreen driver, real time, as a user's window runs):
// how often the frame loop wakes while the map is left alone, and the longest frame while each
// screen opens at 1080 x 1920, from the tap until its transition is over. Frames are paced at 60 a
// second, as the window's loop paces them, so work on other threads has the time it has for real.
// Counters: wakes_per_s (frames run), switches_per_s (the process's voluntary context switches,
// which also count sleeps that end without a frame), max_ms and over_16_7 (frames longer than a
// frame at 60 a second), and max_cpu_ms, the longest frame in the main thread's own processor
// time, which other processes on a busy machine do not lengthen, with cpu_frame, the frame after
// the tap that took it. The window's renderer may rasterise on threads of its own (Mesa's software
// GL), which max_ms waits for at the present and max_cpu_ms does not count.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

#include "app/scene.h"
#include "engine/config/config.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "engine/testing/input_driver.h"
#include "navigation/menu_manager.h"
#include "screens/main_map/main_menu.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartUpFrames = 240;
constexpr int kOpeningFrames = 90;
constexpr double kFrameSeconds = 1.0 / 60.0;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

long VoluntarySwitches() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  }
  return 0;
}

class WindowedApp {
 public:
  WindowedApp(int width, int height)
      : video_(SetOffscreen()),
        runtime_({engine::Runtime::kReferenceWidth,
                  engine::Runtime::kReferenceWidth * static_cast<float>(height) / static_cast<float>(width)}),
        frontend_(runtime_, {width, height, false, "Brelmo bench"}) {
    doubles_.device.locale = "pt-PT";
    runtime_.SetPlatform(doubles_.Services());
    scene_ = std::make_unique<app::Scene>(runtime_, config_, app::SceneSettings{BRELMO_DATA_DIR});
    for (int i = 0; i < kStartUpFrames; ++i) PacedFrame();
  }
  ~WindowedApp() { scene_.reset(); }
  WindowedApp(const WindowedApp&) = delete;
  WindowedApp& operator=(const WindowedApp&) = delete;

  engine::Runtime& Runtime() { return runtime_; }
  engine::sdl::Frontend& Frontend() { return frontend_; }
  screens::MainMenu& Map() { return dynamic_cast<screens::MainMenu&>(*scene_->Manager().GetCurrentShowingMenu()); }
  void Tap(const std::string& name) {
    const engine::Node* node = engine::testing::FindVisibleNode(runtime_, name);
    if (node == nullptr) return;
    const engine::Vec2 point = node->WorldRect().Center();
    runtime_.Input().PointerDown(0, point);
    runtime_.Input().PointerUp(0, point);
  }
  // One frame of a frame's step, then the rest of the frame slept; returns the frame's milliseconds
  // and sets cpuMs to the main thread's processor time in it.
  double PacedFrame(double* cpuMs = nullptr) {
    const auto begin = Clock::now();
    const double cpuBegin = ThreadCpuMs();
    frontend_.Frame(kFrameSeconds);
    if (cpuMs != nullptr) *cpuMs = ThreadCpuMs() - cpuBegin;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    if (ms < kFrameSeconds * 1000.0)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrameSeconds * 1000.0 - ms));
    return ms;
  }

 private:
  static bool SetOffscreen() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
  }
  bool video_;
  engine::testing::PlatformDoubles doubles_;
  engine::Runtime runtime_;
  engine::sdl::Frontend frontend_;
  engine::Config config_ = engine::LoadConfig(BRELMO_CONFIG_FILE, [](const std::string&) { return std::nullopt; });
  std::unique_ptr<app::Scene> scene_;
};

// Three seconds of the window's own loop with the map left alone.
void BM_Window_IdleMapWakeups(benchmark::State& state) {
  WindowedApp app(450, 800);
  constexpr double kSeconds = 3.0;
  for (auto _ : state) {
    const std::uint64_t frames = app.Runtime().FrameCount();
    const long switches = VoluntarySwitches();
    app.Frontend().RunFor(kSeconds);
    state.counters["wakes_per_s"] = static_cast<double>(app.Runtime().FrameCount() - frames) / kSeconds;
    state.counters["switches_per_s"] = static_cast<double>(VoluntarySwitches() - switches) / kSeconds;
  }
}

// The frames from the tap that opens the screen until it has settled.
template <class Open>
void TimeOpening(benchmark::State& state, Open open) {
  for (auto _ : state) {
    state.PauseTiming();
    WindowedApp app(1080, 1920);
    state.ResumeTiming();
    open(app);
    double longest = 0.0;
    double longestCpu = 0.0;
    int longestCpuFrame = 0;
    int over = 0;
    for (int i = 0; i < kOpeningFrames; ++i) {
      double cpu = 0.0;
      const double ms = app.PacedFrame(&cpu);
      longest = std::max(longest, ms);
      if (cpu > longestCpu) {
        longestCpu = cpu;
        longestCpuFrame = i;
      }
      if (ms > kFrameSeconds * 1000.0) ++over;
    }
    state.counters["max_ms"] = longest;
    state.counters["max_cpu_ms"] = longestCpu;
    state.counters["cpu_frame"] = longestCpuFrame;
    state.counters["over_16_7"] = over;
  }
}

void BM_Window_OpenContact(benchmark::State& state) {
  TimeOpening(state, [](WindowedApp& app) { app.Tap("SettingsButton"); });
}
void BM_Window_OpenDockList(benchmark::State& state) {
  TimeOpening(state, [](WindowedApp& app) { app.Tap("ListViewButton"); });
}
void BM_Window_OpenDockPage(benchmark::State& state) {
  TimeOpening(state, [](WindowedApp& app) { app.Map().Select_Dock(0); });
}

BENCHMARK(BM_Window_IdleMapWakeups)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window_OpenContact)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window_OpenDockList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window_OpenDockPage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
