// PNG and JPEG bytes to and from textures. Decoded textures are RGBA8 with row 0 the top row of
// the picture. Nothing here throws or crashes on bad input: a picture that cannot be read gives
// nullptr, a texture that cannot be written gives empty bytes.
//
// Decoding reads the picture's header first and refuses, before any pixel memory is taken, a
// picture larger than its use allows (a header can declare 20000 x 20000 in a few hundred bytes).
// Only PNG and JPEG are read, each by its own library (libpng's simplified reader, libjpeg), whose
// messages go nowhere: a broken picture is the caller's to report, once. Encoding goes through
// SDL2_image. Decoding keeps no state between calls, so it may run on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/texture.h"

namespace engine {

// The largest picture a use takes, in pixels on each side.
struct PictureLimits {
  int maxWidth = 0;
  int maxHeight = 0;
};
// Photos and other pictures: 4096 on a side is the largest texture every phone's GPU takes, and
// its RGBA pixels (64 MiB) the most one picture may cost.
inline constexpr PictureLimits kPhotoLimits{4096, 4096};
// The most bytes a picture file may take, read from the disk or downloaded.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{16} << 20U;

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

// The format the bytes' signature names; none for anything but PNG and JPEG.
[[nodiscard]] std::optional<PictureFormat> SignatureOf(std::span<const std::uint8_t> bytes);
// The format and declared size of a PNG or JPEG; none for anything else or a header that breaks off.
[[nodiscard]] std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes);

// nullptr for anything but a whole PNG or JPEG within the limits.
[[nodiscard]] std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes,
                                                   const PictureLimits& limits = kPhotoLimits);
// The quality the app stores its pictures with.
inline constexpr int kJpegQuality = 75;
// Alpha is dropped: JPEG has none.
[[nodiscard]] std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality = kJpegQuality);
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const Texture& texture);

}  // namespace engine
