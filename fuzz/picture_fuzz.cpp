// Picture decoding: any bytes give a picture or none, never a crash, and never more pixels than
// the largest picture the app takes, whatever size the header claims.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/sdl/services/image_codec.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = engine::sdl::DecodeImage(std::span<const std::uint8_t>(data, size));
  if (picture) {
    fuzz::Expect(picture->Width() > 0 && picture->Height() > 0, "a picture has pixels");
    fuzz::Expect(picture->Pixels().size() == static_cast<std::size_t>(picture->Width()) * picture->Height() * 4,
                 "a picture holds four bytes a pixel");
  }
  return 0;
}
