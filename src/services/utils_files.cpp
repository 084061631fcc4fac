// The data-folder helpers of Utils. Their three log lines are information, whatever their texts say.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/image/image_codec.h"
#include "engine/stored_file.h"
#include "services/extensions.h"
#include "services/utils.h"

namespace services::Utils {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImageExtension = ".jpg";

// Throws before a path exists, so without a data folder none of the helpers that join a name to it
// touches the disk.
fs::path DataFolder(const engine::Platform& platform) {
  if (platform.dataFolder == nullptr) throw engine::MissingReferenceError("Utils: the platform has no data folder");
  return platform.dataFolder->Path();
}

fs::path InDataFolder(const engine::Platform& platform, std::string_view name) {
  return DataFolder(platform) / fs::path(std::string(name));
}

// Takes the cause from errno as it stands on entry, so any call placed between the failed
// operation and this one could replace the reported reason.
[[noreturn]] void FailWith(const std::string& what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

void WriteWholeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // Opening empties an existing file, so a shorter picture leaves no tail of the older one. The
  // stream creates no folders: for a name such as "a/b", folder "a" must already exist.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) FailWith("cannot write the file", path);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) FailWith("cannot write the file", path);
}

// The file's bytes; none when it is larger than any picture file may be, which counts as a picture
// that cannot be read.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const fs::path& path) {
  const engine::StoredFile file = engine::ReadStoredFile(path, engine::kMaxPictureFileBytes);
  // An oversized file becomes an empty result, which the loader turns into nullptr, while other
  // read failures throw.
  if (file.status == engine::StoredFileStatus::TooLarge) return std::nullopt;
  if (file.status != engine::StoredFileStatus::Read) FailWith("cannot read the file", path);
  return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

}  // namespace

void CreateDirectory(const engine::Platform& platform, std::string_view name) {
  const fs::path path = InDataFolder(platform, name);
  // Missing parent folders are created as well, so "a/b" works when "a" does not exist yet.
  if (!fs::is_directory(path)) fs::create_directories(path);
}

void DeleteDirectory(const engine::Platform& platform, std::string_view name) {
  const fs::path path = InDataFolder(platform, name);
  // The folder test keeps a plain file of the same name from being removed.
  if (fs::is_directory(path)) fs::remove_all(path);
}

void SaveImageToLocal(const engine::Platform& platform, const engine::Sprite* sprite, std::string_view name) {
  if (sprite == nullptr || sprite->texture == nullptr) {
    engine::Log::Info("WARNING: Util.SaveImageToLocal sprite not found, thus not saved");
    return;
  }
  const fs::path path = InDataFolder(platform, std::string(name) + std::string(kImageExtension));
  // Encoding finishes before the file is opened, so a picture that cannot be encoded leaves an
  // earlier file of that name intact.
  const std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(*sprite->texture, engine::kJpegQuality);
  if (jpeg.empty()) FailWith("cannot encode the picture", path);
  WriteWholeFile(path, jpeg);
}

std::shared_ptr<engine::Sprite> LoadImageFromLocal(const engine::Platform& platform, std::string_view _string) {
  const std::string argument(_string);
  fs::path path;
  if (argument.find('/') != std::string::npos) {
    std::string fullPath = argument;
    static constexpr std::string_view kPrivatePrefix = "file:///private";
    for (std::size_t at = fullPath.find(kPrivatePrefix); at != std::string::npos;
         at = fullPath.find(kPrivatePrefix, at)) {
      fullPath.erase(at, kPrivatePrefix.size());
    }
    path = fullPath;
  } else {
    path = InDataFolder(platform, argument + std::string(kImageExtension));
  }
  if (!fs::is_regular_file(path)) {
    engine::Log::Info("WARNING: Util.LoadImageFromLocal no image file found");
    return nullptr;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = ReadPictureFile(path);
  // An oversized file skips decoding and ends in the same nullptr as bytes that do not decode.
  std::shared_ptr<engine::Texture> texture = bytes ? engine::DecodeImage(*bytes) : nullptr;
  if (texture == nullptr) {
    engine::Log::Info("ERROR loading Util.LoadImageFromLocal");
    return nullptr;
  }
  return Extensions::ToSprite(std::move(texture));
}

bool CheckFileFromLocal(const engine::Platform& platform, std::string_view name) {
  // The caller supplies the extension: a picture saved as "logo" is found here as "logo.jpg". A
  // folder of that name gives false.
  return fs::is_regular_file(InDataFolder(platform, name));
}

void DeleteFileFromLocal(const engine::Platform& platform, std::string_view name) {
  const fs::path path = InDataFolder(platform, name);
  // As in the check above, a saved picture needs its ".jpg" in the name, and folders are left
  // alone.
  if (fs::is_regular_file(path)) fs::remove(path);
}

}  // namespace services::Utils
