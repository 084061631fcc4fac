// A look-up in the translation table, as every label and chip makes one: a plain key, and a key
// whose text has a "{0}" to fill.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/folder_assets.h"
#include "engine/platform.h"
#include "localisation/system_language.h"
#include "localisation/translate.h"

using localisation::SystemLanguage;
using localisation::Translate;

namespace {

Translate& Table() {
  static const engine::Platform none;
  static Translate table(none, Translate::Settings{localisation::ReadTranslationFile(
                                                       engine::FolderAssets(BRELMO_DATA_DIR), "translations.csv"),
                                                   SystemLanguage::Portuguese,
                                                   {SystemLanguage::Portuguese, SystemLanguage::English},
                                                   {}});
  return table;
}

void BM_TranslateKey(benchmark::State& state) {
  Table();
  for (auto _ : state) benchmark::DoNotOptimize(Translate::This("DOCK_SERVICES_SMALLCRAFTREPAIR"));
}
BENCHMARK(BM_TranslateKey);

void BM_TranslateKeyWithParameter(benchmark::State& state) {
  Table();
  const Translate::Parameters version{"1.0.0"};
  for (auto _ : state) benchmark::DoNotOptimize(Translate::This("CONTACT_MENU_VERSION", version));
}
BENCHMARK(BM_TranslateKeyWithParameter);

}  // namespace
