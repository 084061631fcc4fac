// The map and list screens of the real scene (on the platform doubles, with the real fonts), with
// the real catalogue (17 docks) and synthetic ones of 1 000 and 10 000: Draw_Scene on the map,
// moving every pointer for one move of the map, rebuilding the dock list, opening the list, going
// back from the list to the map and an idle frame of the map. Each redraw is measured with the
// frame after it, which lays the new pointers or rows out and frees the old ones.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scene.h"
#include "engine/config/config.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "map/map.h"
#include "mapview/tile_map.h"
#include "navigation/menu_manager.h"
#include "screens/dock_list/dock_list_menu.h"
#include "screens/main_map/main_menu.h"
#include "synthetic_catalogue.h"

namespace {

// Long enough for the start-up screens and the map's first draw.
constexpr double kStartUpSeconds = 4.0;

class ScreensBench {
 public:
  // The app on its map screen; docks > 0 replaces the catalogue with that many.
  explicit ScreensBench(int docks) {
    doubles_.device.locale = "pt-PT";
    runtime_.SetPlatform(doubles_.Services());
    runtime_.SetMetrics(&fonts_);
    scene_ = std::make_unique<app::Scene>(
        runtime_, config_, app::SceneSettings{.dataFolder = BRELMO_DATA_DIR, .catalogueFile = BRELMO_CATALOGUE_FILE});
    if (docks > 0) scene_->GetDocks().docks = bench::SyntheticDocks(scene_->GetDocks().docks, docks);
    runtime_.RunFor(kStartUpSeconds);
  }
  ~ScreensBench() {
    scene_.reset();
    runtime_.SetMetrics(nullptr);
  }
  ScreensBench(const ScreensBench&) = delete;
  ScreensBench& operator=(const ScreensBench&) = delete;

  template <class T>
  T& Current() {
    return dynamic_cast<T&>(*scene_->Manager().GetCurrentShowingMenu());
  }
  void Frame() { runtime_.Step(runtime_.FrameTime()); }
  void OpenList() {
    Current<screens::MainMenu>().GoTo_ListView();
    runtime_.RunFor(1.0);
  }
  // Opens the list and steps until its rows are drawn and laid out.
  void OpenListUntilShown() {
    Current<screens::MainMenu>().GoTo_ListView();
    const auto shown = [this] {
      auto* list = dynamic_cast<screens::ListOfDocksMenu*>(scene_->Manager().GetCurrentShowingMenu());
      return list != nullptr && !list->list_DockPrefab.empty();
    };
    runtime_.RunUntil(shown, 2.0);
    Frame();
  }
  // Back to the map, until the map is the screen shown again.
  void BackToMap() {
    Current<screens::ListOfDocksMenu>().Press_MapView();
    runtime_.RunUntil([this] { return dynamic_cast<screens::MainMenu*>(scene_->Manager().GetCurrentShowingMenu()) != nullptr; }, 2.0);
    runtime_.RunFor(0.5);
  }

 private:
  engine::testing::PlatformDoubles doubles_;
  engine::sdl::FontLibrary fonts_;
  engine::Runtime runtime_;
  engine::Config config_ = engine::LoadConfig(BRELMO_CONFIG_FILE, [](const std::string&) { return std::nullopt; });
  std::unique_ptr<app::Scene> scene_;
};

// range(0): the number of docks, 0 for the real catalogue.
void BM_MapDrawScene(benchmark::State& state) {
  ScreensBench app(static_cast<int>(state.range(0)));
  auto& map = app.Current<screens::MainMenu>();
  for (auto _ : state) {
    map.Draw_Scene();
    app.Frame();
  }
  state.counters["pointers"] = static_cast<double>(map.list_mapDockPointerPrefab.size());
}
BENCHMARK(BM_MapDrawScene)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every pointer follows one move of the map: the map's position-changed notification.
void BM_MapMovePointers(benchmark::State& state) {
  ScreensBench app(static_cast<int>(state.range(0)));
  auto& map = app.Current<screens::MainMenu>();
  mapview::TileMap& view = *map::Map::Instance()->map;
  for (auto _ : state) view.onChangePosition.Invoke();
  state.counters["pointers"] = static_cast<double>(map.list_mapDockPointerPrefab.size());
}
BENCHMARK(BM_MapMovePointers)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame of the map when nothing moves: the runtime's step only.
void BM_MapIdleFrame(benchmark::State& state) {
  ScreensBench app(static_cast<int>(state.range(0)));
  for (auto _ : state) app.Frame();
}
BENCHMARK(BM_MapIdleFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// From the map's list button to the list's rows built and laid out, then back to the map (not timed).
void BM_OpenDockList(benchmark::State& state) {
  ScreensBench app(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    app.OpenListUntilShown();
    state.PauseTiming();
    app.BackToMap();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDockList)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// From the list's map button back to the map shown again, the map's new pointers drawn and the
// list's rows and the old pointers freed; opening the list again is not timed.
void BM_BackToMap(benchmark::State& state) {
  ScreensBench app(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    app.OpenListUntilShown();
    state.ResumeTiming();
    app.BackToMap();
  }
}
BENCHMARK(BM_BackToMap)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DockListRebuild(benchmark::State& state) {
  ScreensBench app(static_cast<int>(state.range(0)));
  app.OpenList();
  auto& list = app.Current<screens::ListOfDocksMenu>();
  for (auto _ : state) {
    list.Draw_Scene();
    app.Frame();
  }
  state.counters["rows"] = static_cast<double>(list.list_DockPrefab.size());
}
BENCHMARK(BM_DockListRebuild)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
