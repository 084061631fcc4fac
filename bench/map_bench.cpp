// Map benchmarks: screen points of 1 000 positions, a pan frame with 100 markers, decoding a
// 256-pixel PNG tile, and what is left of that on the main thread with the tile decoder.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "engine/http/http_client.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/image/image_codec.h"
#include "engine/widgets.h"
#include "map/map.h"
#include "map/map_template.h"
#include "mapview/drawing_layer.h"
#include "mapview/tile_decoder.h"
#include "mapview/tile_map.h"

namespace {

struct MapBenchScene {
  explicit MapBenchScene(bool withLine) {
    map::MapSettings settings;
    settings.coastlineFile = BRELMO_COASTLINE_FILE;
    settings.view.centre = {-16.91, 32.66};
    settings.view.zoom = 12;
    auto pin = std::make_shared<engine::Texture>(14, 20);
    settings.view.defaultMarkerPicture = pin;
    prefab = std::make_unique<map::MapTemplate>(settings, http);
    engine::Node& canvas = runtime.Root().CreateChild("Canvas");
    canvas.Stretch();
    canvas.AddComponent<engine::Canvas>();
    controller = &prefab->Instantiate(canvas);
    for (int i = 0; i < 100; ++i) {
      controller->CreateMarker({-17.2F + 0.006F * static_cast<float>(i), 32.64F + 0.001F * static_cast<float>(i % 20)},
                               nullptr, i);
    }
    if (withLine) controller->map->Drawing()->AddLine({{-16.95, 32.64}, {-16.85, 32.70}, {-16.77, 32.72}}, {0, 0, 1, 1}, 3);
    runtime.Step(runtime.FrameTime());
  }
  engine::Runtime runtime{{450.0F, 800.0F}};
  engine::HttpClient http{runtime};
  std::unique_ptr<map::MapTemplate> prefab;
  map::Map* controller = nullptr;
};

void BM_ScreenPointOf1000Positions(benchmark::State& state) {
  MapBenchScene scene(false);
  std::vector<mapview::GeoPosition> positions;
  for (int i = 0; i < 1000; ++i) positions.push_back({-17.3 + 0.0006 * i, 32.6 + 0.0002 * (i % 500)});
  for (auto _ : state) {
    for (const auto& p : positions) benchmark::DoNotOptimize(scene.controller->map->ScreenPointOf(p));
  }
}
BENCHMARK(BM_ScreenPointOf1000Positions);

// One frame of a finger dragging the map, 100 markers on it (and a route line when range(0) is 1).
void BM_PanFrameWith100Markers(benchmark::State& state) {
  MapBenchScene scene(state.range(0) != 0);
  auto& input = scene.runtime.Input();
  input.PointerDown(0, {100.0F, 400.0F});
  scene.runtime.Step(scene.runtime.FrameTime());
  int i = 0;
  for (auto _ : state) {
    ++i;
    input.PointerMove(0, {100.0F + static_cast<float>(i % 2 == 0 ? 0 : 15), 400.0F});
    scene.runtime.Step(scene.runtime.FrameTime());
  }
  input.PointerUp(0, {100.0F, 400.0F});
}
BENCHMARK(BM_PanFrameWith100Markers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::vector<std::uint8_t> TilePng() {
  engine::Texture tile(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) tile.SetPixel(x, y, {x / 255.0F, y / 255.0F, ((x ^ y) & 0xFF) / 255.0F, 1.0F});
  }
  return engine::EncodePng(tile);
}

void BM_DecodeTilePng(benchmark::State& state) {
  const std::vector<std::uint8_t> png = TilePng();
  for (auto _ : state) benchmark::DoNotOptimize(engine::DecodeImage(png));
  state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodeTilePng)->Unit(benchmark::kMicrosecond);

// What the main thread spends on one arriving tile now that the worker decodes it: handing the
// bytes over. Waiting for the worker and taking the picture back (a lock and a swap) are not
// timed.
void BM_TileHandOverToTheWorker(benchmark::State& state) {
  const std::vector<std::uint8_t> png = TilePng();
  mapview::TileDecoder decoder([](std::span<const std::uint8_t> bytes) {
    auto texture = engine::DecodeImage(bytes);
    return texture ? engine::Sprite::FromTexture(std::move(texture)) : nullptr;
  });
  std::vector<mapview::TileDecoder::Result> results;
  for (auto _ : state) {
    decoder.Submit(png);
    state.PauseTiming();
    // The picture of the last round goes untimed: a tile is freed when the cache lets it go.
    results.clear();
    while (results.empty()) {
      std::this_thread::yield();
      results = decoder.TakeFinished();
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(results.data());
  }
}
BENCHMARK(BM_TileHandOverToTheWorker)->Unit(benchmark::kMicrosecond);

// Against BM_DecodeTilePng: a picture wider than any tile costs only its header.
void BM_RefuseOversizedTilePng(benchmark::State& state) {
  const std::vector<std::uint8_t> png = engine::EncodePng(engine::Texture(20000, 1));
  for (auto _ : state) benchmark::DoNotOptimize(engine::DecodeImage(png, {512, 512}));
  state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_RefuseOversizedTilePng)->Unit(benchmark::kMicrosecond);

}  // namespace
