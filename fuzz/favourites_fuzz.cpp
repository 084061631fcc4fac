// The stored favourites (favourites.json): whatever the file holds, the app starts with the entries
// that read, and after a change the file it writes reads back whole, without a warning or an
// error, holding every one of them and the change.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/favourites.h"
#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "support/fuzz_support.h"

namespace {

catalogue::API::Docks Dock(const std::string& name, float x, float y) {
  catalogue::API::Docks dock;
  dock.name = name;
  dock.coordinatesGPS = {x, y};
  return dock;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::testing::TempDataFolder folder;
  const engine::Platform platform{nullptr, &folder};
  const std::string_view bytes = fuzz::AsText(data, size);
  fuzz::Clear(folder);
  fuzz::Write(folder, "favourites.json", bytes);

  // The docks the file names with a position in range: these it must keep.
  std::vector<catalogue::API::Docks> named;
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (document.is_array()) {
    for (const nlohmann::json& item : document) {
      if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("x") ||
          !item.contains("y") || !item["x"].is_number() || !item["y"].is_number()) {
        continue;
      }
      const double x = item["x"].get<double>();
      const double y = item["y"].get<double>();
      if (x >= -180.0 && x <= 180.0 && y >= -90.0 && y <= 90.0) {
        named.push_back(Dock(item["name"].get<std::string>(), static_cast<float>(x), static_cast<float>(y)));
      }
    }
  }

  const catalogue::API::Docks marked = Dock("fuzz.marked", -16.9F, 32.6F);
  {
    const engine::LogCapture quiet;
    catalogue::Favourites first(platform);
    for (const auto& dock : named) fuzz::Expect(first.Contains(dock), "an entry that reads is kept");
    if (!first.Contains(marked)) first.Toggle(marked);
  }
  const engine::LogCapture log;
  const catalogue::Favourites second(platform);
  fuzz::Expect(log.Count(engine::LogLevel::Error) == 0 && log.Count(engine::LogLevel::Warning) == 0,
               "the favourites read their own file whole");
  fuzz::Expect(second.Contains(marked), "the change reads back");
  for (const auto& dock : named) fuzz::Expect(second.Contains(dock), "an entry that read is written back");
  return 0;
}
