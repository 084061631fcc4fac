// The configuration file with environment overrides: it loads, or it fails with a ConfigError; and
// the maps key, whether from the file or from BRELMO_MAPS_KEY, never shows in an error text or in
// the settings' dump.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/config/config.h"
#include "support/fuzz_support.h"

namespace {

constexpr std::array<std::string_view, 6> kOverridden{"version", "maps_key", "network_reachability",
                                                      "data_dir", "emulated_position", "tile_url_google_terrain"};

// The maps key's value as the file spells it ("maps_key": "value"), when it is long enough and
// written only once, so finding it in a message can only mean it was repeated.
std::optional<std::string> FileKey(std::string_view file, const std::string& path) {
  constexpr std::string_view kName = "\"maps_key\"";
  const std::size_t name = file.find(kName);
  if (name == std::string_view::npos) return std::nullopt;
  const std::size_t open = file.find_first_not_of(" \t\r\n:", name + kName.size());
  if (open == std::string_view::npos || file[open] != '"') return std::nullopt;
  const std::size_t close = file.find_first_of("\"\\", open + 1);
  const std::string value(file.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
  if (value.size() < 8 || file.find(value) != file.rfind(value) || fuzz::Contains(path, value)) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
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
  const std::filesystem::path path = folder.Write("brelmo.json", file);
  // The secret is checked when the environment gives it as the key and the file does not hold it.
  const auto key = environment.find(engine::EnvironmentName("maps_key"));
  const bool secretFromEnvironment = key != environment.end() && key->second == secret && !fuzz::Contains(file, secret);
  std::optional<std::string> fileKey = key == environment.end() ? FileKey(file, path.string()) : std::nullopt;
  const auto lookup = [&environment](const std::string& name) -> std::optional<std::string> {
    const auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  };

  const auto keepsKeys = [&](std::string_view text) {
    if (secretFromEnvironment) fuzz::Expect(!fuzz::Contains(text, secret), "the key from the environment is not shown");
    if (fileKey) fuzz::Expect(!fuzz::Contains(text, *fileKey), "the key from the file is not shown");
  };
  try {
    const engine::Config config = engine::LoadConfig(path, lookup);
    keepsKeys(config.RedactedDump());
    (void)config.EmulatedPosition();
    (void)config.ReachabilityOverride();
  } catch (const engine::ConfigError& error) {
    keepsKeys(error.what());
    fuzz::Expect(fuzz::Contains(error.what(), path.string()), "a configuration error names the file");
  }
  return 0;
}
