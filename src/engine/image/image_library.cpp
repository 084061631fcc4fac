/*
 * Turns a picture name into a cached sprite: the cache is asked first, then the bundle is read,
 * the header is checked against the photo limits, and the texture gets a function that decodes its
 * pixels on demand. A name that fails is cached too, with the shared placeholder as its texture,
 * so it is not read again.
 */
#include "engine/image/image_library.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/image/image_codec.h"

namespace engine {
namespace {

constexpr int kPlaceholderSize = 4;
constexpr Color kPlaceholderColor{0.8F, 0.8F, 0.8F, 1.0F};

std::shared_ptr<Texture> MakePlaceholder() {
  auto texture = std::make_shared<Texture>(kPlaceholderSize, kPlaceholderSize);
  texture->SetPixels(std::vector<Color>(kPlaceholderSize * kPlaceholderSize, kPlaceholderColor));
  texture->name = "placeholder";
  return texture;
}

// The picture's bytes: the name as given, or with the first extension that finds one.
std::optional<std::string> FindPicture(const IAssets& bundle, const std::string& name) {
  // A dot in the last path part counts as an extension: "map.v2" is read as it stands and not
  // tried as "map.v2.png".
  if (std::filesystem::path(name).has_extension()) return bundle.Read(name);
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    if (std::optional<std::string> bytes = bundle.Read(name + extension)) return bytes;
  }
  return std::nullopt;
}

}  // namespace

ImageLibrary::ImageLibrary(const IAssets& bundle) : bundle_(bundle), placeholder_(MakePlaceholder()) {}

std::shared_ptr<Sprite> ImageLibrary::LoadSprite(const std::string& name) {
  if (const auto cached = sprites_.find(name); cached != sprites_.end()) return cached->second;
  std::shared_ptr<Texture> texture = LoadTexture(name);
  // Failed names share this one texture, which lets IsPlaceholder recognise them by comparing
  // pointers.
  if (!texture) texture = placeholder_;
  auto sprite = Sprite::FromTexture(std::move(texture), name);
  sprites_.emplace(name, sprite);
  return sprite;
}

std::shared_ptr<Texture> ImageLibrary::LoadTexture(const std::string& name) const {
  const std::optional<std::string> bytes = FindPicture(bundle_, name);
  if (!bytes) {
    Log::Warning("Missing image \"" + name + "\" in " + bundle_.Where(""));
    return nullptr;
  }
  // The decode function below holds a share of these bytes, which keeps them alive after this call
  // returns.
  auto pixels = std::make_shared<const std::vector<std::uint8_t>>(bytes->begin(), bytes->end());
  std::shared_ptr<Texture> texture;
  const auto header = ReadPictureHeader(*pixels);
  if (header && header->width <= kPhotoLimits.maxWidth && header->height <= kPhotoLimits.maxHeight) {
    const std::pair size{header->width, header->height};
    // Decoded when first drawn or read, and again after the front end let the pixels go: a
    // picture costs its file's bytes until then.
    texture = std::make_shared<Texture>(size.first, size.second, [pixels, name, size, warned = false]() mutable {
      std::shared_ptr<Texture> decoded = DecodeImage(*pixels);
      // The texture has already announced the header's size, so pixels of another size count as
      // damage and are replaced by grey of the announced size.
      if (decoded && decoded->Width() == size.first && decoded->Height() == size.second) {
        return std::move(decoded->MutablePixels());
      }
      if (!std::exchange(warned, true)) Log::Warning("Cannot decode image \"" + name + "\"");
      Texture grey(size.first, size.second);
      grey.SetPixels(std::vector<Color>(static_cast<size_t>(size.first) * static_cast<size_t>(size.second), kPlaceholderColor));
      return std::move(grey.MutablePixels());
    });
  } else {
    // An unreadable header or a picture over the limits, say 5000 x 100, comes here; DecodeImage
    // applies the same limits and gives nullptr, which the warning below reports.
    texture = DecodeImage(*pixels);
  }
  if (!texture) {
    Log::Warning("Cannot decode image \"" + name + "\"");
    return nullptr;
  }
  texture->name = name;
  return texture;
}

}  // namespace engine
