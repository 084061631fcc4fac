// The configuration file with environment overrides: it loads, or it fails with a ConfigError that
// names the file; and the maps key, whether from the file or from BRELMO_MAPS_KEY, never shows in
// an error text or in the settings' dump.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/config/config.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::array<std::string_view, 6> kOverridden{"version", "maps_key", "network_reachability",
                                                      "data_dir", "emulated_position", "tile_url_google_terrain"};

// Where the file spells the maps key's value ("maps_key": "value"), when it is long enough to
// tell apart and written only once.
struct FileKey {
  std::size_t at = 0;
  std::string value;
};

std::optional<FileKey> FindFileKey(std::string_view file) {
  constexpr std::string_view kName = "\"maps_key\"";
  const std::size_t name = file.find(kName);
  if (name == std::string_view::npos) return std::nullopt;
  const std::size_t colon = file.find_first_not_of(" \t\r\n", name + kName.size());
  if (colon == std::string_view::npos || file[colon] != ':') return std::nullopt;
  const std::size_t open = file.find_first_not_of(" \t\r\n", colon + 1);
  if (open == std::string_view::npos || file[open] != '"') return std::nullopt;
  const std::size_t close = file.find_first_of("\"\\", open + 1);
  std::string value(file.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
  if (value.size() < 8 || file.find(value) != file.rfind(value)) return std::nullopt;
  return FileKey{open + 1, std::move(value)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::testing::TempDataFolder folder;
  // The overrides come from the input's last bytes, so a seed stays a whole file before them.
  FuzzedDataProvider input(data, size);
  const std::string secret = "Fz9-maps-key-6d41c0b2";
  const std::array<std::string, 7> values{"", "none", "lan", "x", "1e999", "-200,100", secret};
  std::map<std::string, std::string> environment;
  const auto overrides = input.ConsumeIntegralInRange<std::size_t>(0, 3);
  for (std::size_t i = 0; i < overrides; ++i) {
    const std::string_view name = input.PickValueInArray(kOverridden);
    environment[engine::EnvironmentName(name)] = input.PickValueInArray(values);
  }
  const std::string file = input.ConsumeRemainingBytesAsString();
  const auto lookup = [&environment](const std::string& name) -> std::optional<std::string> {
    const auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  };
  // What the app would show of a configuration file: its settings' dump, or the error.
  const auto shown = [&](const std::string& text) {
    const std::filesystem::path path = fuzz::Write(folder, "brelmo.json", text);
    try {
      const engine::Config config = engine::LoadConfig(path, lookup);
      (void)config.EmulatedPosition();
      (void)config.ReachabilityOverride();
      return config.RedactedDump();
    } catch (const engine::ConfigError& error) {
      fuzz::Expect(fuzz::Contains(error.what(), path.string()), "a configuration error names the file");
      return std::string(error.what());
    }
  };

  const std::string text = shown(file);
  const auto key = environment.find(engine::EnvironmentName("maps_key"));
  if (key != environment.end()) {
    if (key->second == secret && !fuzz::Contains(file, secret)) {
      fuzz::Expect(!fuzz::Contains(text, secret), "the key from the environment is not shown");
    }
  } else if (const auto fileKey = FindFileKey(file); fileKey && fuzz::Contains(text, fileKey->value)) {
    // The value may also be words of the message itself: a repeated key follows a changed key.
    std::string other = file;
    const std::string otherValue(fileKey->value.size(), fuzz::Contains(file, "QQQQ") ? 'W' : 'Q');
    other.replace(fileKey->at, otherValue.size(), otherValue);
    fuzz::Expect(!fuzz::Contains(shown(other), otherValue), "the key from the file is not shown");
  }
  return 0;
}
