// Bilinear ThreadedScale of square pictures on 1, 2 and all processors; the run on 1 processor is
// the single-thread baseline (the calling thread does the one slice). Rates are destination
// megapixels per second of wall time, reading and writing the texture included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "services/texture_manager.h"

namespace {

using services::TextureManager;

engine::Texture Picture(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4U);
  std::uint32_t state = 12345U;
  for (std::uint8_t& channel : rgba) {
    state = state * 1664525U + 1013904223U;
    channel = static_cast<std::uint8_t>(state >> 24U);
  }
  return {size, size, std::move(rgba)};
}

void BM_ThreadedScaleBilinear(benchmark::State& state, int from, int to) {
  const auto processors = static_cast<int>(state.range(0));
  TextureManager::SetProcessorCount(processors);
  const engine::Texture source = Picture(from);
  engine::Texture tex = source;
  for (auto _ : state) {
    state.PauseTiming();
    tex = source;
    state.ResumeTiming();
    TextureManager::ThreadedScale(tex, to, to, true);
    benchmark::DoNotOptimize(tex.Pixels().data());
  }
  TextureManager::SetProcessorCount(0);
  const double megapixels = static_cast<double>(to) * static_cast<double>(to) / 1e6;
  state.counters["MPix/s"] =
      benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Processors(benchmark::internal::Benchmark* bench) {
  const int all = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  bench->ArgName("processors");
  for (const int count : {1, 2}) {
    if (count < all) bench->Arg(count);
  }
  bench->Arg(all);
}

BENCHMARK_CAPTURE(BM_ThreadedScaleBilinear, 2048_to_1024, 2048, 1024)
    ->Apply(Processors)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThreadedScaleBilinear, 512_to_2048, 512, 2048)
    ->Apply(Processors)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
