// Whole frames of the real app (step + draw + present) on SDL's offscreen driver with the software
// renderer, at a small and a full-HD phone window: scrolling the dock list, panning, flinging and
// wheel-zooming the map, and an idle list and map. Every iteration is one frame; the counters give
// the median and the 90th percentile of the frame times in milliseconds. The catalogue cases run the
// list and the map at full HD with the real catalogue and synthetic ones of 1 000 and 10 000 docks.
// The ScreenReader cases run the same frames with a screen reader's bridge attached, which the
// mirror tells of every change (against the cases without one, in the same run); their counters say
// how often it was told something a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene.h"
#include "engine/accessibility.h"
#include "engine/config/config.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "navigation/menu_manager.h"
#include "screens/main_map/main_menu.h"
#include "synthetic_catalogue.h"

namespace {

constexpr double kStartUpSeconds = 4.0;
constexpr int kFrames = 240;

class AppFrames {
 public:
  // docks > 0 replaces the catalogue with that many.
  AppFrames(int width, int height, int docks = 0, engine::IAccessibilityBridge* bridge = nullptr)
      : runtime_({engine::Runtime::kReferenceWidth,
                  engine::Runtime::kReferenceWidth * static_cast<float>(height) / static_cast<float>(width)}),
        frontend_(runtime_, {width, height, true, "Brelmo bench"}) {
    doubles_.device.locale = "pt-PT";
    engine::Platform services = doubles_.Services();
    services.accessibility = bridge;
    runtime_.SetPlatform(services);
    scene_ = std::make_unique<app::Scene>(
        runtime_, config_, app::SceneSettings{.dataFolder = BRELMO_DATA_DIR, .catalogueFile = BRELMO_CATALOGUE_FILE});
    if (docks > 0) scene_->GetDocks().docks = bench::SyntheticDocks(scene_->GetDocks().docks, docks);
    frontend_.RunFor(kStartUpSeconds);
  }
  ~AppFrames() { scene_.reset(); }
  AppFrames(const AppFrames&) = delete;
  AppFrames& operator=(const AppFrames&) = delete;

  void OpenList() {
    dynamic_cast<screens::MainMenu&>(*scene_->Manager().GetCurrentShowingMenu()).GoTo_ListView();
    frontend_.RunFor(1.0);
  }
  [[nodiscard]] engine::Vec2 Centre() const { return runtime_.ScreenSize() / 2.0F; }
  [[nodiscard]] engine::InputQueue& Input() { return runtime_.Input(); }

  // One timed frame, in milliseconds.
  double Frame() {
    const auto begin = std::chrono::steady_clock::now();
    frontend_.Frame(runtime_.FrameTime());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  }

 private:
  engine::testing::PlatformDoubles doubles_;
  engine::Runtime runtime_;
  engine::sdl::Frontend frontend_;
  engine::Config config_ = engine::LoadConfig(BRELMO_CONFIG_FILE, [](const std::string&) { return std::nullopt; });
  std::unique_ptr<app::Scene> scene_;
};

// Runs the benchmark's frames, input(frame) feeding each one first, and reports the percentiles.
template <class Input>
void TimeFrames(benchmark::State& state, AppFrames& app, Input input) {
  std::vector<double> times;
  times.reserve(kFrames);
  int frame = 0;
  for (auto _ : state) {
    input(frame++);
    times.push_back(app.Frame());
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p90_ms"] = at(0.9);
  state.counters["max_ms"] = times.back();
}

// A finger going up and down over the point, 12 units a frame, a second each way.
void DragToAndFro(AppFrames& app, int frame) {
  const engine::Vec2 centre = app.Centre();
  if (frame == 0) app.Input().PointerDown(0, centre);
  const int phase = frame % 120;
  const float offset = static_cast<float>(phase < 60 ? phase : 120 - phase) * 12.0F - 360.0F;
  app.Input().PointerMove(0, {centre.x, centre.y + offset});
}

void BM_AppFrame_ListScroll(benchmark::State& state) {
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  app.OpenList();
  TimeFrames(state, app, [&](int frame) { DragToAndFro(app, frame); });
}

void BM_AppFrame_ListIdle(benchmark::State& state) {
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  app.OpenList();
  TimeFrames(state, app, [](int) {});
}

void BM_AppFrame_MapPan(benchmark::State& state) {
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  TimeFrames(state, app, [&](int frame) { DragToAndFro(app, frame); });
}

// A quick flick every 40 frames, the map gliding in between.
void BM_AppFrame_MapFling(benchmark::State& state) {
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  TimeFrames(state, app, [&](int frame) {
    const engine::Vec2 centre = app.Centre();
    const float direction = (frame / 40) % 2 == 0 ? 1.0F : -1.0F;
    const int phase = frame % 40;
    if (phase == 0) app.Input().PointerDown(0, centre);
    if (phase >= 1 && phase <= 3) app.Input().PointerMove(0, {centre.x + direction * 60.0F * static_cast<float>(phase), centre.y});
    if (phase == 4) app.Input().PointerUp(0, {centre.x + direction * 180.0F, centre.y});
  });
}

// A notch of the wheel every frame (a level of zoom each), three in and three out.
void BM_AppFrame_MapZoom(benchmark::State& state) {
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  TimeFrames(state, app, [&](int frame) { app.Input().Wheel(app.Centre(), (frame / 3) % 2 == 0 ? 0.1F : -0.1F); });
}

void BM_AppFrame_MapIdle(benchmark::State& state) {
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  TimeFrames(state, app, [](int) {});
}

// A bridge that only counts what it is told, so the cases time the mirror and not a DOM.
struct CountingBridge : engine::IAccessibilityBridge {
  int applied = 0;
  std::size_t items = 0;
  void Apply(const engine::AccessibleChanges& changes) override {
    ++applied;
    items += changes.added.size() + changes.changed.size() + changes.removed.size();
  }
  void Announce(const std::string&) override {}
  void Focus(std::uint64_t) override {}
  void SetLanguage(std::string_view) override {}
};

template <class Input>
void TimeFramesWithScreenReader(benchmark::State& state, Input input) {
  CountingBridge bridge;
  AppFrames app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0, &bridge);
  bridge = {};
  TimeFrames(state, app, [&](int frame) { input(app, frame); });
  state.counters["applies_per_frame"] = static_cast<double>(bridge.applied) / kFrames;
  state.counters["items_per_frame"] = static_cast<double>(bridge.items) / kFrames;
}

void BM_AppFrame_MapPanScreenReader(benchmark::State& state) {
  TimeFramesWithScreenReader(state, [](AppFrames& app, int frame) { DragToAndFro(app, frame); });
}

void BM_AppFrame_MapIdleScreenReader(benchmark::State& state) {
  TimeFramesWithScreenReader(state, [](AppFrames&, int) {});
}

// The arguments: the window's width and height and the number of docks (0: the real catalogue).
void PhoneWindows(benchmark::internal::Benchmark* b) {
  b->Args({450, 800, 0})->Args({1080, 1920, 0})->Iterations(kFrames)->Unit(benchmark::kMillisecond);
}
void Catalogues(benchmark::internal::Benchmark* b) {
  PhoneWindows(b);
  b->Args({1080, 1920, 1000})->Args({1080, 1920, 10000});
}
BENCHMARK(BM_AppFrame_ListScroll)->Apply(Catalogues);
BENCHMARK(BM_AppFrame_ListIdle)->Apply(Catalogues);
BENCHMARK(BM_AppFrame_MapPan)->Apply(Catalogues);
BENCHMARK(BM_AppFrame_MapFling)->Apply(PhoneWindows);
BENCHMARK(BM_AppFrame_MapZoom)->Apply(PhoneWindows);
BENCHMARK(BM_AppFrame_MapIdle)->Apply(PhoneWindows);
BENCHMARK(BM_AppFrame_MapPanScreenReader)->Apply(PhoneWindows);
BENCHMARK(BM_AppFrame_MapIdleScreenReader)->Apply(PhoneWindows);

}  // namespace
