// Bilinear ThreadedScale of square pictures on 1, 2 and all processors, side by side with its two
// references at the same sizes and thread counts: libvips' vips_resize with the linear kernel,
// and one plain pass that reads every source byte and writes every destination byte (the memory
// bound of any scaler). The run on 1 processor is the single-thread baseline (the calling thread
// does the one slice). Rates are destination megapixels per second of wall time, reading and
// writing the picture included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/texture_manager.h"

#ifdef BRELMO_BENCH_VIPS
#include <vips/vips.h>
#endif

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

void CountPixels(benchmark::State& state, int to) {
  const double megapixels = static_cast<double>(to) * static_cast<double>(to) / 1e6;
  state.counters["MPix/s"] =
      benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
  CountPixels(state, to);
}

// Each thread reads its share of the source, folding it into one word, and fills its share of the
// destination with that word: the least work that touches the same bytes as the scaler, which
// also writes into storage it had before.
void BM_MemoryPass(benchmark::State& state, int from, int to) {
  const auto threads = static_cast<std::size_t>(state.range(0));
  const engine::Texture source = Picture(from);
  const std::size_t sourceWords = source.Pixels().size() / sizeof(std::uint64_t);
  const std::size_t targetBytes = static_cast<std::size_t>(to) * static_cast<std::size_t>(to) * 4U;
  const auto pass = [&](std::uint8_t* target, std::size_t part) {
    const std::size_t wordsFrom = sourceWords * part / threads;
    const std::size_t wordsTo = sourceWords * (part + 1) / threads;
    std::uint64_t folded = 0;
    for (std::size_t i = wordsFrom; i < wordsTo; ++i) {
      std::uint64_t word = 0;
      std::memcpy(&word, source.Pixels().data() + i * sizeof word, sizeof word);
      folded ^= word;
    }
    const std::size_t bytesFrom = targetBytes * part / threads;
    const std::size_t bytesTo = targetBytes * (part + 1) / threads;
    std::memset(target + bytesFrom, static_cast<int>(folded & 0xFFU), bytesTo - bytesFrom);
  };
  std::vector<std::uint8_t> target(targetBytes);
  for (auto _ : state) {
    {
      std::vector<std::jthread> workers;
      for (std::size_t part = 1; part < threads; ++part) workers.emplace_back(pass, target.data(), part);
      pass(target.data(), 0);
    }
    benchmark::DoNotOptimize(target.data());
  }
  CountPixels(state, to);
}

#ifdef BRELMO_BENCH_VIPS
// The whole resize, evaluated into memory, with vips' operation cache off so every iteration
// computes.
void BM_VipsResizeLinear(benchmark::State& state, int from, int to) {
  static const bool started = VIPS_INIT("brelmo_bench") == 0;
  if (!started) {
    state.SkipWithError("libvips did not start");
    return;
  }
  vips_cache_set_max(0);
  vips_concurrency_set(static_cast<int>(state.range(0)));
  const engine::Texture source = Picture(from);
  const double scale = static_cast<double>(to) / static_cast<double>(from);
  for (auto _ : state) {
    VipsImage* in =
        vips_image_new_from_memory(source.Pixels().data(), source.Pixels().size(), from, from, 4, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    if (in == nullptr || vips_resize(in, &out, scale, "kernel", VIPS_KERNEL_LINEAR, nullptr) != 0) {
      state.SkipWithError(vips_error_buffer());
      if (in != nullptr) g_object_unref(in);
      return;
    }
    std::size_t size = 0;
    void* pixels = vips_image_write_to_memory(out, &size);
    benchmark::DoNotOptimize(pixels);
    if (size != static_cast<std::size_t>(to) * static_cast<std::size_t>(to) * 4U) {
      state.SkipWithError("vips_resize gave another size");
    }
    g_free(pixels);
    g_object_unref(out);
    g_object_unref(in);
  }
  vips_concurrency_set(0);
  CountPixels(state, to);
}
#endif

void Processors(benchmark::internal::Benchmark* bench) {
  const int all = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  bench->ArgName("processors");
  for (const int count : {1, 2}) {
    if (count < all) bench->Arg(count);
  }
  bench->Arg(all);
  bench->UseRealTime()->Unit(benchmark::kMillisecond);
}

// The cases of a size one after another, so each ratio compares runs of nearly the same moment.
const bool registered = [] {
  struct Size {
    const char* name;
    int from;
    int to;
  };
  for (const Size& size :
       {Size{"2048_to_1024", 2048, 1024}, Size{"5000_to_2500", 5000, 2500}, Size{"512_to_2048", 512, 2048}}) {
    const std::string suffix = std::string("/") + size.name;
    benchmark::RegisterBenchmark(("BM_ThreadedScaleBilinear" + suffix).c_str(), BM_ThreadedScaleBilinear, size.from,
                                 size.to)
        ->Apply(Processors);
#ifdef BRELMO_BENCH_VIPS
    benchmark::RegisterBenchmark(("BM_VipsResizeLinear" + suffix).c_str(), BM_VipsResizeLinear, size.from, size.to)
        ->Apply(Processors);
#endif
    benchmark::RegisterBenchmark(("BM_MemoryPass" + suffix).c_str(), BM_MemoryPass, size.from, size.to)
        ->Apply(Processors);
  }
  return true;
}();

}  // namespace
