// Reading PNG and JPEG in the browser build with stb_image (emscripten's copy), since the libraries
// the native build reads them with are not built for it: the same header first, the same limits,
// nothing printed.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

#include <climits>
#include <memory>

#include "engine/image/image_codec.h"

namespace engine {

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
  const std::optional<PictureFormat> format = SignatureOf(bytes);
  if (!format || bytes.size() > INT_MAX) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0) {
    return std::nullopt;
  }
  return PictureHeader{*format, width, height};
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
  if (!header || header->width <= 0 || header->height <= 0 || header->width > limits.maxWidth ||
      header->height > limits.maxHeight) {
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
      &stbi_image_free);
  if (!pixels || width != header->width || height != header->height) return nullptr;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  return std::make_shared<Texture>(width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + size));
}

}  // namespace engine
