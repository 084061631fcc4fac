// Picture decoding with the size limits of its uses: any bytes give a picture or none, never a
// crash, a leak or a large allocation; only a PNG or JPEG whose header declares a size within the
// limits decodes, and then at that size. A small picture also survives a PNG round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/image/image_codec.h"
#include "support/fuzz_support.h"

namespace {

// A map tile is at most 512 x 512 (a 256-pixel tile at twice the density).
constexpr engine::PictureLimits kTileUse{512, 512};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto header = engine::ReadPictureHeader(bytes);
  for (const engine::PictureLimits& limits : {engine::kPhotoLimits, kTileUse}) {
    const auto picture = engine::DecodeImage(bytes, limits);
    if (!picture) continue;
    fuzz::Expect(header.has_value(), "only a PNG or a JPEG decodes");
    fuzz::Expect(picture->Width() == header->width && picture->Height() == header->height,
                 "a picture has the size its header declares");
    fuzz::Expect(picture->Width() <= limits.maxWidth && picture->Height() <= limits.maxHeight,
                 "a picture is within the limits of its use");
    fuzz::Expect(picture->Pixels().size() == static_cast<std::size_t>(picture->Width()) * picture->Height() * 4,
                 "a picture holds four bytes a pixel");
    if (picture->Width() * picture->Height() <= 64 * 64) {
      const auto again = engine::DecodeImage(engine::EncodePng(*picture), limits);
      fuzz::Expect(again != nullptr && again->Pixels() == picture->Pixels(), "a picture survives a PNG round trip");
    }
  }
  return 0;
}
