// PNG and JPEG bytes to and from textures, through SDL2_image. Decoded textures are RGBA8 with
// row 0 the top row of the picture. Nothing here throws or crashes on bad input: a picture that
// cannot be read gives nullptr, a texture that cannot be written gives empty bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/texture.h"

namespace engine::sdl {

[[nodiscard]] std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes);
// The size a PNG or JPEG declares in its header, read without decoding the picture; nothing for
// other bytes or a header that cannot be read.
[[nodiscard]] std::optional<std::pair<int, int>> ImageSize(std::span<const std::uint8_t> bytes);
// The quality the app stores its pictures with.
inline constexpr int kJpegQuality = 75;
// Alpha is dropped: JPEG has none.
[[nodiscard]] std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality = kJpegQuality);
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const Texture& texture);

}  // namespace engine::sdl
