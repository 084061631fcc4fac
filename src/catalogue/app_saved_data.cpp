#include "catalogue/app_saved_data.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "catalogue/nrbf_string_record.h"
#include "engine/errors.h"
#include "engine/log.h"

namespace {

using Json = nlohmann::json;

class SettingsFileError : public std::runtime_error {
 public:
  explicit SettingsFileError(const std::string& message) : std::runtime_error(message) {}
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw SettingsFileError("the file cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes the bytes to a temporary file beside the target, flushes them to the disk and renames the
// temporary file over the target.
void WriteAtomically(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) throw SettingsFileError("the temporary file cannot be created");
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
#if defined(__unix__) || defined(__APPLE__)
  written = written && ::fsync(::fileno(file)) == 0;
#endif
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    throw SettingsFileError("the file cannot be written");
  }
}

}  // namespace

AppSavedData::AppSavedData(const engine::Platform& platform, std::string fileName) : fileName(std::move(fileName)) {
  if (platform.dataFolder == nullptr) throw engine::MissingReferenceError("AppSavedData needs the data folder");
  dataFullPath = platform.dataFolder->Path().string() + "/" + this->fileName + ".data";
  LoadData();
}

void AppSavedData::LoadData() {
  std::error_code error;
  if (!std::filesystem::exists(dataFullPath, error)) return;
  try {
    const Json json = Json::parse(DecodeNrbfString(ReadAll(dataFullPath)));
    if (!json.is_object()) throw SettingsFileError("the saved text is not a JSON object");
    if (const auto it = json.find("language"); it != json.end()) {
      if (!it->is_string()) throw SettingsFileError("\"language\" is not a text");
      language = it->get<std::string>();
    }
    if (const auto it = json.find("isSatellite"); it != json.end()) {
      if (!it->is_boolean()) throw SettingsFileError("\"isSatellite\" is not true or false");
      isSatellite = it->get<bool>();
    }
  } catch (const std::exception& failure) {
    engine::Log::Error(fmt::format("Cannot load the settings file \"{}\": {}", dataFullPath, failure.what()));
  }
}

void AppSavedData::SaveData() const {
  // Ordered, so the fields are written in declaration order.
  nlohmann::ordered_json json;
  json["language"] = language;
  json["isSatellite"] = isSatellite;
  try {
    const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    WriteAtomically(dataFullPath, EncodeNrbfString(text));
  } catch (const SettingsFileError& failure) {
    engine::Log::Error(fmt::format("Cannot save the settings file \"{}\": {}", dataFullPath, failure.what()));
  }
}

void AppSavedData::DeleteData() const {
  std::error_code error;
  std::filesystem::remove(dataFullPath, error);
  if (error) {
    engine::Log::Error(fmt::format("Cannot delete the settings file \"{}\": {}", dataFullPath, error.message()));
  }
}

void AppSavedData::Erase() {
  language = "pt-PT";
  isSatellite = true;
}
