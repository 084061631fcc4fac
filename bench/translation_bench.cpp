// A look-up in the translation table, as every label and chip makes one: a plain key, a key
// whose text has a "{0}" to fill, and a count's plural form. And the reading of the shipped file
// at start, beside the floor of any reading: finding its line ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/folder_assets.h"
#include "engine/platform.h"
#include "localisation/app_languages.h"
#include "localisation/system_language.h"
#include "localisation/translate.h"

using localisation::SystemLanguage;
using localisation::Translate;

namespace {

const std::string& File() {
  static const std::string file =
      localisation::ReadTranslationFile(engine::FolderAssets(BRELMO_DATA_DIR), "translations.csv").value_or("");
  return file;
}

Translate::Settings AllLanguages() {
  Translate::Settings settings{File(), SystemLanguage::Portuguese, {}, {}};
  for (const localisation::AppLanguage& entry : localisation::kAppLanguages) {
    settings.appLanguages.push_back(entry.language);
  }
  return settings;
}

Translate& Table() {
  static const engine::Platform none;
  static Translate table(none, AllLanguages());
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

void BM_TranslateCount(benchmark::State& state) {
  Table();
  const Translate::Parameters count{"17"};
  for (auto _ : state) benchmark::DoNotOptimize(Translate::Plural("DOCK_LIST_COUNT", 17, count));
}
BENCHMARK(BM_TranslateCount);

void BM_ReadTranslationFile(benchmark::State& state) {
  const engine::Platform none;
  for (auto _ : state) {
    const Translate table(none, AllLanguages());
    benchmark::DoNotOptimize(table.activeLanguage());
  }
  Table();
}
BENCHMARK(BM_ReadTranslationFile);

// The reference for the reading: one pass over the text that only finds its line ends.
void BM_CountTranslationFileLines(benchmark::State& state) {
  const std::string& file = File();
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::count(file.begin(), file.end(), '\n'));
  }
}
BENCHMARK(BM_CountTranslationFileLines);

}  // namespace
