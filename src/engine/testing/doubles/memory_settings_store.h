// Stored settings kept in memory, counting the explicit saves a test may expect.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform.h"

namespace engine::testing {

// Both kinds of value share one map, so a key has one type at a time, and setting it again
// replaces the value and its type. Writes can be read back at once; Save stores nothing and only
// adds to the count, so a test can tell whether it was called.
class MemorySettingsStore final : public ISettingsStore {
 public:
  [[nodiscard]] bool HasKey(const std::string& key) const override { return values_.contains(key); }
  [[nodiscard]] std::optional<int> GetInt(const std::string& key) const override;
  [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void Save() override { ++saveCount_; }

  [[nodiscard]] int SaveCount() const { return saveCount_; }

 private:
  std::map<std::string, std::variant<int, std::string>> values_;
  int saveCount_ = 0;
};

}  // namespace engine::testing
