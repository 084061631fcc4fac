/*
 * Typed reads of the in-memory settings, which answer only when the key exists and was last stored
 * as the type asked for: after SetInt("a", 1), GetString("a") gives nullopt, not "1".
 */
#include "engine/testing/doubles/memory_settings_store.h"

namespace engine::testing {

std::optional<int> MemorySettingsStore::GetInt(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<std::string> MemorySettingsStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

}  // namespace engine::testing
