// The sea benchmarks: the exposure of 17, 1 000 and 10 000 harbours over the region's coastline,
// against the plain ray cast (every ray against every shore edge) as the reference; and reading a
// 72-hour marine answer for the 17 harbours, against parsing its JSON alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake_provider.h"
#include "mapview/coastline.h"
#include "sea/exposure.h"
#include "sea/forecast.h"

namespace {

// The static local loads the coastline on the first call and keeps it for the whole run, so both
// exposure benchmarks measure over the same rings.
const mapview::Coastline& Shore() {
  static const mapview::Coastline coastline = mapview::Coastline::Load(BRELMO_COASTLINE_FILE);
  return coastline;
}

// Positions off the south and north coasts and round Porto Santo, spread over the region's sea.
std::vector<mapview::GeoPosition> Harbours(int count) {
  std::vector<mapview::GeoPosition> harbours;
  for (int i = 0; i < count; ++i) {
    // t stays below 1, so longitude runs from -17.3 towards -16.2 while latitude climbs its 0.6
    // degree band seven times. With count 17 and i = 5, t is 0.294 and the fraction of 7t is
    // 0.059, giving about -16.98, 32.59. A count of 0 skips the loop and never divides.
    const double t = static_cast<double>(i) / count;
    harbours.push_back({-17.3 + 1.1 * t, 32.55 + 0.6 * std::fmod(t * 7.0, 1.0)});
  }
  return harbours;
}

// The reference: each of the 72 rays against every edge, nearest crossing past the harbour.
sea::Exposure PlainRayCast(mapview::GeoPosition harbour, const std::vector<mapview::CoastRing>& rings) {
  constexpr double kKm = 6371.0 * std::numbers::pi / 180.0;
  // A degree of latitude is about 111.2 km; one of longitude shrinks with the cosine, to about
  // 93.7 km at 32.55 north.
  const double perLongitude = kKm * std::cos(harbour.latitude * std::numbers::pi / 180.0);
  sea::Exposure exposure;
  for (int k = 0; k < sea::kBearingCount; ++k) {
    const double b = k * sea::kBearingStepDegrees * std::numbers::pi / 180.0;
    // Sine for east and cosine for north make bearing 0 north and 90 east. The vector has length
    // 1, so t below comes out in kilometres.
    const double ux = std::sin(b);
    const double uy = std::cos(b);
    // A ray that meets no shore keeps this cap.
    double nearest = sea::kMaxFetchKm;
    for (const mapview::CoastRing& ring : rings) {
      // Writing i + 1 < size keeps an empty ring from wrapping round. No edge joins the last point
      // to the first.
      for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const double px = (ring[i].longitude - harbour.longitude) * perLongitude;
        const double py = (ring[i].latitude - harbour.latitude) * kKm;
        const double ex = (ring[i + 1].longitude - harbour.longitude) * perLongitude - px;
        const double ey = (ring[i + 1].latitude - harbour.latitude) * kKm - py;
        const double d = ux * ey - uy * ex;
        // Zero means the edge is parallel to the ray or has no length, and the divisions below
        // need d nonzero.
        if (d == 0.0) continue;
        // Solves t * u = p + s * e, with s the fraction along the edge. Due north, an edge from
        // (-1, 5) to (1, 5) has d = -2, t = 5 and s = 0.5: a hit 5 km out.
        const double t = (px * ey - py * ex) / d;
        const double s = (px * uy - py * ux) / d;
        if (t > sea::kOwnShoreKm && s >= 0.0 && s <= 1.0) nearest = std::min(nearest, t);
      }
    }
    exposure.fetchKm[static_cast<std::size_t>(k)] = nearest;
  }
  return exposure;
}

void BM_Exposure(benchmark::State& state) {
  const std::vector<mapview::GeoPosition> harbours = Harbours(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const mapview::GeoPosition& harbour : harbours)
      benchmark::DoNotOptimize(sea::ExposureOf(harbour, Shore().Rings()));
  }
  // Counts harbours, not iterations, so rates compare across the sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Exposure)->Arg(17)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExposureReferencePlainRayCast(benchmark::State& state) {
  const std::vector<mapview::GeoPosition> harbours = Harbours(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const mapview::GeoPosition& harbour : harbours)
      benchmark::DoNotOptimize(PlainRayCast(harbour, Shore().Rings()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExposureReferencePlainRayCast)->Arg(17)->Arg(1000)->Unit(benchmark::kMillisecond);

const std::string& MarineAnswer() {
  static const std::string answer = sea_test::CalmAnswer(17, 72, sea::kMarineVariables);
  return answer;
}

void BM_ParseMarineAnswer17Harbours72Hours(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sea::ParseAnswer(MarineAnswer(), 17, sea::kMarineVariables));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MarineAnswer().size()));
}
BENCHMARK(BM_ParseMarineAnswer17Harbours72Hours)->Unit(benchmark::kMicrosecond);

void BM_ParseMarineAnswerReferenceJsonOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(MarineAnswer()));
  // Same text and byte count as the full parse, so the two rates compare directly.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MarineAnswer().size()));
}
BENCHMARK(BM_ParseMarineAnswerReferenceJsonOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
