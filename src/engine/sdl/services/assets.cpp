/*
 * Loads pictures by name from the data folder and hands them out as shared sprites. LoadSprite
 * answers from its cache or calls LoadTexture, and uses one shared grey placeholder when that
 * returns nothing. LoadTexture finds and reads the file; when the header gives a size within the
 * limits, it returns a texture that decodes itself on demand, otherwise it decodes at once.
 */
#include "engine/sdl/services/assets.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/services/image_codec.h"

namespace engine::sdl {
namespace {

constexpr int kPlaceholderSize = 4;
constexpr Color kPlaceholderColor{0.8F, 0.8F, 0.8F, 1.0F};

std::shared_ptr<Texture> MakePlaceholder() {
  auto texture = std::make_shared<Texture>(kPlaceholderSize, kPlaceholderSize);
  texture->SetPixels(std::vector<Color>(kPlaceholderSize * kPlaceholderSize, kPlaceholderColor));
  texture->name = "placeholder";
  return texture;
}

std::filesystem::path FindFile(const std::filesystem::path& path) {
  std::error_code error;
  // A name with an extension is looked up exactly as given. Without one, "map" tries map.png, then
  // map.jpg, then map.jpeg. The error code keeps a failing lookup from throwing.
  if (path.has_extension()) return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path{};
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    std::filesystem::path candidate = path;
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which then goes through the same decoding
  // checks as any other content.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Assets::Assets(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), placeholder_(MakePlaceholder()) {}

std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& name) {
  if (const auto cached = sprites_.find(name); cached != sprites_.end()) return cached->second;
  std::shared_ptr<Texture> texture = LoadTexture(name);
  if (!texture) texture = placeholder_;
  auto sprite = Sprite::FromTexture(std::move(texture), name);
  // The placeholder is cached under the name too, so a missing picture is searched for and logged
  // once, and a file added later is not picked up by this object.
  sprites_.emplace(name, sprite);
  return sprite;
}

std::shared_ptr<Texture> Assets::LoadTexture(const std::string& name) const {
  const std::filesystem::path file = FindFile(dataFolder_ / name);
  if (file.empty()) {
    Log::Warning("Missing image \"" + name + "\" in " + dataFolder_.string());
    return nullptr;
  }
  // Shared because the decoding function below keeps the bytes after this call has returned and
  // may need them more than once.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(ReadBytes(file));
  std::shared_ptr<Texture> texture;
  const auto header = ReadPictureHeader(*bytes);
  if (header && header->width <= kPhotoLimits.maxWidth && header->height <= kPhotoLimits.maxHeight) {
    const std::pair size{header->width, header->height};
    // Decoded when first drawn or read, and again after the front end let the pixels go: a
    // picture costs its file's bytes until then.
    texture = std::make_shared<Texture>(size.first, size.second, [bytes, name, size, warned = false]() mutable {
      std::shared_ptr<Texture> decoded = DecodeImage(*bytes);
      // The texture was created with the header's size, so decoded pixels of another size would
      // not fit it and count as a failure.
      if (decoded && decoded->Width() == size.first && decoded->Height() == size.second) {
        return std::move(decoded->MutablePixels());
      }
      // exchange returns the old value and sets the flag, so repeated decoding of a bad picture
      // warns once.
      if (!std::exchange(warned, true)) Log::Warning("Cannot decode image \"" + name + "\"");
      // The sprite already exists by now, so the shared placeholder cannot replace it; grey pixels
      // of the promised size do. A 200 by 100 picture gets 20000 of them.
      Texture grey(size.first, size.second);
      grey.SetPixels(std::vector<Color>(static_cast<size_t>(size.first) * static_cast<size_t>(size.second), kPlaceholderColor));
      return std::move(grey.MutablePixels());
    });
  } else {
    // No usable header or a size above the limits: decoding now takes the size from the result,
    // and a failure can still reach LoadSprite as nullptr.
    texture = DecodeImage(*bytes);
  }
  if (!texture) {
    Log::Warning("Cannot decode image \"" + name + "\"");
    return nullptr;
  }
  texture->name = name;
  return texture;
}

}  // namespace engine::sdl
