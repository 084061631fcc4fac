// The stored key-value settings (settings.json): whatever the file holds, the store starts, and
// after a change the file it writes reads back without an error into the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/sdl/services/settings_store.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::testing::TempDataFolder folder;
  const std::string_view bytes = fuzz::AsText(data, size);
  fuzz::Clear(folder);
  fuzz::Write(folder, engine::sdl::FileSettingsStore::kFileName, bytes);

  engine::sdl::FileSettingsStore first(folder);
  // A key no seed holds, so the change always writes the file.
  first.SetString("fuzz.reload", "written");

  const engine::LogCapture log;
  const engine::sdl::FileSettingsStore second(folder);
  fuzz::Expect(log.Count(engine::LogLevel::Error) == 0, "the store reads its own file without an error");
  fuzz::Expect(second.GetString("fuzz.reload") == "written", "the change reads back");
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (document.is_object()) {
    for (const auto& item : document.items()) {
      fuzz::Expect(second.GetInt(item.key()) == first.GetInt(item.key()), "a stored number reads back");
      fuzz::Expect(second.GetString(item.key()) == first.GetString(item.key()), "a stored text reads back");
    }
  }
  return 0;
}
