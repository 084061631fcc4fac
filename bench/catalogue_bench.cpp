// The filter pipeline over a catalogue of 10 000 docks, with a search word, two services and two
// activities selected: the three stages a search runs on every keystroke and chip press. And the
// start's read of the catalogue: the shipped edition with its sourced facts in five languages,
// against the demo edition (the old format with every field filled) as the reference.
#include <benchmark/benchmark.h>

#include "catalogue/catalogue_file.h"
#include "catalogue/culture_text.h"
#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/platform.h"
#include "synthetic_catalogue.h"

namespace API = catalogue::API;

namespace {

void BM_FilterPipeline10000Docks(benchmark::State& state) {
  catalogue::culture::SetCurrent("pt-PT");
  const engine::Platform none;
  catalogue::Docks docks(none);
  docks.docks = bench::SyntheticDocks(bench::RealDocks(), 10000);
  catalogue::FilterDocks filters;
  filters.docks = &docks;
  docks.filterDocks = &filters;
  filters.wordInserted = "porto";
  filters.AddOrRemoveDockService(API::DockServices::DrinkableWater);
  filters.AddOrRemoveDockService(API::DockServices::Toilets);
  filters.AddOrRemoveTourismActivity(API::TourismActivities::BoatTrips);
  filters.AddOrRemoveTourismActivity(API::TourismActivities::Snorkeling);
  for (auto _ : state) {
    filters.Initialize_Filters();
    benchmark::DoNotOptimize(filters.list_DocksIdSearchServicesAndActivities.data());
  }
  state.counters["matches"] = static_cast<double>(filters.list_DocksIdSearchServicesAndActivities.size());
  state.counters["named"] = static_cast<double>(filters.list_DocksIdSearch.size());
}
BENCHMARK(BM_FilterPipeline10000Docks)->Unit(benchmark::kMicrosecond);

void ReadCatalogue(benchmark::State& state, const char* file) {
  for (auto _ : state) {
    const catalogue::Catalogue read = catalogue::ReadCatalogue(file);
    benchmark::DoNotOptimize(read.docks.data());
  }
  state.counters["docks"] = static_cast<double>(catalogue::ReadCatalogue(file).docks.size());
}
void BM_ReadCatalogueDemo(benchmark::State& state) { ReadCatalogue(state, BRELMO_CATALOGUE_FILE); }
void BM_ReadCatalogueShipped(benchmark::State& state) { ReadCatalogue(state, BRELMO_DATA_DIR "/catalogue.json"); }
BENCHMARK(BM_ReadCatalogueDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCatalogueShipped)->Unit(benchmark::kMicrosecond);

}  // namespace
