// Stored key-value settings on desktop: one JSON object in settings.json in the data folder,
// written after every change that alters a value, durably and atomically (engine/stored_file.h);
// a temporary file that a killed write left behind is removed at the start. A damaged file (not
// such an object, or larger than kMaxFileBytes) is logged as an error, moved aside once as
// settings.json.bad, and the store starts empty. A write that fails (a read-only or full data
// folder) keeps the change in memory and logs one warning until a write succeeds again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/platform.h"

namespace engine::sdl {

class FileSettingsStore final : public ISettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kDamagedSuffix = ".bad";
  // A few keys take a few hundred bytes.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20U;

  explicit FileSettingsStore(const IDataFolder& folder);

  [[nodiscard]] bool HasKey(const std::string& key) const override;
  // A key that holds a text has no int, and the other way round.
  [[nodiscard]] std::optional<int> GetInt(const std::string& key) const override;
  [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  // Writes again when the last write failed.
  void Save() override;

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;

  void Set(const std::string& key, Value value);
  void Load();
  void Write();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool unsaved_ = false;
};

}  // namespace engine::sdl
