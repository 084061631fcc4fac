/*
 * Keeps settings in a map in memory and mirrors it to one JSON file. The constructor loads the
 * file once; after that reads are answered from the map, and a change that alters it rewrites the
 * whole file. A failed write sets unsaved_, which lets Save try again and silences repeated
 * warnings until a write succeeds.
 */
#include "engine/sdl/services/settings_store.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log.h"
#include "engine/stored_file.h"

namespace engine::sdl {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// The values of a settings text: texts and ints, nothing else; none when the text is not that.
std::optional<std::map<std::string, std::variant<int, std::string>>> ParseValues(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next check.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  std::map<std::string, std::variant<int, std::string>> values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      // 2147483648, one above the largest int, is not cut to fit: it falls through to the refusal
      // below.
      values.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max()) {
      values.emplace(key, value.get<int>());
    } else {
      // One unsuitable value rejects the whole text: {"a": 1, "b": true} yields nothing, not just
      // a.
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace

FileSettingsStore::FileSettingsStore(const IDataFolder& folder) : file_(folder.Path() / kFileName) {
  RemoveStaleTemporaryFile(file_);
  Load();
}

bool FileSettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::optional<int> FileSettingsStore::GetInt(const std::string& key) const {
  const auto it = values_.find(key);
  // The type is checked first because std::get throws when the variant holds the other type.
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<std::string> FileSettingsStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

void FileSettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }

void FileSettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void FileSettingsStore::DeleteKey(const std::string& key) {
  // Deleting an absent key leaves the file untouched.
  if (values_.erase(key) > 0) Write();
}

void FileSettingsStore::Save() {
  if (unsaved_) Write();
}

void FileSettingsStore::Set(const std::string& key, Value value) {
  const auto it = values_.find(key);
  // Variants compare type as well as value, so the int 1 replaces the text "1". An equal value
  // returns here even while a failed write is pending; Save is what retries that.
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  Write();
}

void FileSettingsStore::Load() {
  const StoredFile stored = ReadStoredFile(file_, kMaxFileBytes);
  // No file yet is a normal first start, so nothing is logged.
  if (stored.status == StoredFileStatus::Missing) return;
  if (stored.status == StoredFileStatus::Unreadable) {
    Log::Error("The settings file " + Quoted(file_) + " cannot be read; the stored settings start empty");
    return;
  }
  // A file that is too large takes the same path as one that does not parse.
  auto values = stored.status == StoredFileStatus::Read ? ParseValues(stored.bytes) : std::nullopt;
  if (values) {
    values_ = std::move(*values);
    return;
  }
  // The next change would overwrite it: it is moved aside once, for whoever wants to look at it.
  const std::filesystem::path kept = file_.string() + kDamagedSuffix;
  std::error_code error;
  std::filesystem::rename(file_, kept, error);
  Log::Error("The settings file " + Quoted(file_) + " is damaged; the stored settings start empty" +
             (error ? std::string() : ", and the damaged file is kept as " + Quoted(kept)));
}

void FileSettingsStore::Write() {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // The visitor stores an int as a JSON number and a text as a JSON string, the two kinds
    // ParseValues accepts.
    std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
  }
  // Texts may hold invalid UTF-8, on which dump would throw by default; replace writes a
  // substitute character instead.
  const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const FileWriteResult result = WriteFileAtomically(file_, text, Durability::Durable);
  if (result.written) {
    // The file now holds the complete map, so this also covers changes whose own writes failed.
    unsaved_ = false;
    return;
  }
  // A read-only or full data folder fails every write alike: one line says so until a write succeeds.
  if (!unsaved_) {
    Log::Warning("Cannot write the settings file " + Quoted(file_) + ": " + result.problem +
                 "; changes are kept in memory until a write succeeds");
  }
  // Set after the check above, or the first failure would go unlogged.
  unsaved_ = true;
}

}  // namespace engine::sdl
