// The translation file, with whatever the stored settings hold as the language: the table builds,
// every key of the file translates in each language (a text that is no valid format for the
// parameters raises fmt::format_error, a fault of the file the table reports), and the active
// language is always one of the app's.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/testing/doubles/fake_device.h"
#include "engine/testing/doubles/memory_settings_store.h"
#include "localisation/app_languages.h"
#include "localisation/pp.h"
#include "localisation/translate.h"
#include "support/fuzz_support.h"

using localisation::SystemLanguage;
using localisation::Translate;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The stored language comes from the input's last bytes, the file is the rest.
  FuzzedDataProvider input(data, size);
  const bool storeLanguage = input.ConsumeBool();
  const int storedLanguage = input.ConsumeIntegral<int>();
  const std::string file = input.ConsumeRemainingBytesAsString();

  engine::testing::MemorySettingsStore settings;
  engine::testing::FakeDevice device;
  if (storeLanguage) settings.SetInt(localisation::PP::LANGUAGE, storedLanguage);
  Translate::Settings tableSettings;
  tableSettings.translationFile = file;
  tableSettings.defaultLanguage = SystemLanguage::English;
  for (const localisation::AppLanguage& entry : localisation::kAppLanguages) {
    tableSettings.appLanguages.push_back(entry.language);
    tableSettings.languageFlags.push_back(nullptr);
  }
  Translate table(engine::Platform{&settings, nullptr, &device, nullptr, nullptr}, tableSettings);

  const SystemLanguage active = table.activeLanguage();
  fuzz::Expect(localisation::FindAppLanguage(active).has_value(), "the active language is one of the app's");

  const Translate::Parameters parameters{"first", "second"};
  for (const SystemLanguage language : tableSettings.appLanguages) {
    table.SetLanguage(language);
    std::size_t start = 0;
    while (start < file.size()) {
      const std::size_t end = std::min(file.find('\n', start), file.size());
      const std::string_view line = std::string_view(file).substr(start, end - start);
      start = end + 1;
      try {
        (void)table.GetTranslation(line.substr(0, line.find(';')), parameters);
      } catch (const fmt::format_error&) {
      }
    }
  }
  return 0;
}
