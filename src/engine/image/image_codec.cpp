/*
 * Tells PNG from JPEG by the leading bytes alone, checking the length before each comparison, so
 * empty or short input gives no format.
 */
#include "engine/image/image_codec.h"

#include <cstring>

namespace engine {

std::optional<PictureFormat> SignatureOf(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return PictureFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return PictureFormat::Jpeg;
  return std::nullopt;
}

}  // namespace engine
