#include "engine/sdl/services/settings_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "engine/log.h"

namespace engine::sdl {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Writes the bytes and forces them to the disk before returning, so the rename that follows
// never exposes a file whose content is still only in the page cache. A failed write leaves no file.
bool WriteDurably(const std::filesystem::path& path, const std::string& bytes, std::string& problem) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) {
    problem = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
#if defined(_WIN32)
  written = written && _commit(_fileno(file)) == 0;
#else
  written = written && fsync(fileno(file)) == 0;
#endif
  if (!written) problem = std::strerror(errno);
  if (std::fclose(file) != 0 && written) {
    problem = std::strerror(errno);
    written = false;
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return written;
}

}  // namespace

FileSettingsStore::FileSettingsStore(const IDataFolder& folder) : file_(folder.Path() / kFileName) { Load(); }

bool FileSettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::optional<int> FileSettingsStore::GetInt(const std::string& key) const {
  const auto it = values_.find(key);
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
  if (values_.erase(key) > 0) Write();
}

void FileSettingsStore::Save() {
  if (unsaved_) Write();
}

void FileSettingsStore::Set(const std::string& key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  Write();
}

void FileSettingsStore::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    Log::Error("The settings file " + Quoted(file_) + " cannot be read; the stored settings start empty");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  std::map<std::string, Value> loaded;
  bool readable = document.is_object();
  if (readable) {
    for (const auto& [key, value] : document.items()) {
      if (value.is_string()) {
        loaded.emplace(key, value.get<std::string>());
      } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                 value <= std::numeric_limits<int>::max()) {
        loaded.emplace(key, value.get<int>());
      } else {
        readable = false;
        break;
      }
    }
  }
  if (!readable) {
    Log::Error("The settings file " + Quoted(file_) + " is damaged; the stored settings start empty");
    return;
  }
  values_ = std::move(loaded);
}

void FileSettingsStore::Write() {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
  }
  const std::filesystem::path temporary = file_.string() + ".tmp";
  std::string problem;
  std::error_code error;
  const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (WriteDurably(temporary, text, problem)) {
    std::filesystem::rename(temporary, file_, error);
    if (!error) {
      unsaved_ = false;
      return;
    }
    problem = error.message();
    std::filesystem::remove(temporary, error);
  }
  unsaved_ = true;
  Log::Error("Cannot write the settings file " + Quoted(file_) + ": " + problem);
}

}  // namespace engine::sdl
