/*
 * Keeps the app's settings in public fields and moves them to and from one file. The constructor
 * works out the path, clears a leftover temporary file and loads; after that, a caller changes the
 * fields and calls SaveData to make them last. The helpers throw on a bad file, and LoadData turns
 * the failure into a log line, so a damaged file does not stop the construction.
 */
#include "catalogue/app_saved_data.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalogue/nrbf_string_record.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/stored_file.h"

namespace catalogue {

namespace {

using Json = nlohmann::json;

class SettingsFileError : public std::runtime_error {
 public:
  explicit SettingsFileError(const std::string& message) : std::runtime_error(message) {}
};

// The file holds a few tens of bytes; anything far larger is damaged.
constexpr std::uintmax_t kMaxFileBytes = 64U * 1024U;

std::string ReadAll(const std::string& path) {
  engine::StoredFile file = engine::ReadStoredFile(path, kMaxFileBytes);
  if (file.status != engine::StoredFileStatus::Read) {
    throw SettingsFileError(std::string(engine::Describe(file.status)));
  }
  return std::move(file.bytes);
}

// A missing key leaves the flag as it was, so a two-field file loads without touching the dock
// list's choices.
void ReadFlag(const Json& json, const char* key, bool& flag) {
  const auto it = json.find(key);
  if (it == json.end()) return;
  if (!it->is_boolean()) throw SettingsFileError(fmt::format("\"{}\" is not true or false", key));
  flag = it->get<bool>();
}

}  // namespace

AppSavedData::AppSavedData(const engine::Platform& platform, std::string name) : fileName(std::move(name)) {
  if (platform.dataFolder == nullptr) throw engine::MissingReferenceError("AppSavedData needs the data folder");
  dataFullPath = platform.dataFolder->Path().string() + "/" + fileName + ".data";
  engine::RemoveStaleTemporaryFile(dataFullPath);
  LoadData();
}

void AppSavedData::LoadData() {
  std::error_code error;
  // The error_code overload does not throw; on an error it returns false, so a path that cannot be
  // examined is treated as having no file.
  if (!std::filesystem::exists(dataFullPath, error)) return;
  try {
    const Json json = Json::parse(DecodeNrbfString(ReadAll(dataFullPath)));
    if (!json.is_object()) throw SettingsFileError("the saved text is not a JSON object");
    if (const auto it = json.find("language"); it != json.end()) {
      if (!it->is_string()) throw SettingsFileError("\"language\" is not a text");
      language = it->get<std::string>();
    }
    ReadFlag(json, "isSatellite", isSatellite);
    ReadFlag(json, "listInNauticalMiles", listInNauticalMiles);
    ReadFlag(json, "listNearestFirst", listNearestFirst);
  } catch (const std::exception& failure) {
    engine::Log::Error(fmt::format("Cannot load the settings file \"{}\": {}", dataFullPath, failure.what()));
  }
}

void AppSavedData::SaveData() const {
  // Ordered, so the fields are written in declaration order.
  nlohmann::ordered_json json;
  json["language"] = language;
  json["isSatellite"] = isSatellite;
  // The dock list's choices are written only once made, so a file of the default choices stays
  // the two-field record older versions read and write.
  if (listInNauticalMiles) json["listInNauticalMiles"] = true;
  if (listNearestFirst) json["listNearestFirst"] = true;
  // The replace handler writes U+FFFD for invalid UTF-8 in language, where the default handler
  // would throw out of SaveData.
  const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const engine::FileWriteResult result =
      engine::WriteFileAtomically(dataFullPath, EncodeNrbfString(text), engine::Durability::Durable);
  if (!result.written) {
    engine::Log::Error(fmt::format("Cannot save the settings file \"{}\": {}", dataFullPath, result.problem));
  }
}

void AppSavedData::DeleteData() const {
  std::error_code error;
  std::filesystem::remove(dataFullPath, error);
  // Removing a file that does not exist sets no error, so a second call logs nothing.
  if (error) {
    engine::Log::Error(fmt::format("Cannot delete the settings file \"{}\": {}", dataFullPath, error.message()));
  }
}

void AppSavedData::Erase() {
  // The same values as the initialisers in the class; a default changed in one place must be
  // changed in the other.
  language = "pt-PT";
  isSatellite = true;
  listInNauticalMiles = false;
  listNearestFirst = false;
}

}  // namespace catalogue
