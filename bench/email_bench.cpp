// The e-mail check on addresses of more and more domain labels that the pattern refuses (a top
// label of six letters): the check by hand, against the e-mail pattern itself as the reference.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform.h"
#include "services/extensions.h"

namespace {

namespace Extensions = services::Extensions;

std::string Address(int labels) {
  std::string address = "info@";
  for (int label = 0; label < labels; ++label) address += "abcd.";
  return address + "museum";
}

void BM_EmailCheck(benchmark::State& state) {
  const std::string address = Address(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Extensions::IsEmail(address));
}
BENCHMARK(BM_EmailCheck)->Arg(4)->Arg(8)->Arg(10);

void BM_EmailPattern(benchmark::State& state) {
  const std::string address = Address(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::SystemCulture().MatchesWhole(Extensions::matchEmailPattern, address));
  }
}
BENCHMARK(BM_EmailPattern)->Arg(4)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
