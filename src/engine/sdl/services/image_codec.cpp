#include "engine/sdl/services/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace engine::sdl {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A write-only SDL stream that appends to a byte vector, so the encoders need no file.
struct MemoryWriter {
  std::vector<std::uint8_t>* bytes;
  Sint64 position = 0;
};

MemoryWriter& WriterOf(SDL_RWops* stream) { return *static_cast<MemoryWriter*>(stream->hidden.unknown.data1); }

Sint64 WriterSize(SDL_RWops* stream) { return static_cast<Sint64>(WriterOf(stream).bytes->size()); }

Sint64 WriterSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  MemoryWriter& writer = WriterOf(stream);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = writer.position;
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(writer.bytes->size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  writer.position = base + offset;
  return writer.position;
}

size_t WriterRead(SDL_RWops* /*stream*/, void* /*data*/, size_t /*size*/, size_t /*count*/) {
  SDL_SetError("the stream is write-only");
  return 0;
}

size_t WriterWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  MemoryWriter& writer = WriterOf(stream);
  const size_t length = size * count;
  const auto end = static_cast<size_t>(writer.position) + length;
  if (writer.bytes->size() < end) writer.bytes->resize(end);
  std::memcpy(writer.bytes->data() + writer.position, data, length);
  writer.position = static_cast<Sint64>(end);
  return count;
}

int WriterClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

using Encoder = int (*)(SDL_Surface* surface, SDL_RWops* stream, int quality);

std::vector<std::uint8_t> Encode(const Texture& texture, Encoder encoder, int quality) {
  const int width = texture.Width();
  const int height = texture.Height();
  if (width <= 0 || height <= 0 || texture.Pixels().size() != static_cast<size_t>(width) * height * 4) return {};
  // The surface only borrows the pixels; the encoders read them.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.Pixels().data()), width,
                                                        height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return {};
  std::vector<std::uint8_t> bytes;
  MemoryWriter writer{&bytes};
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return {};
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = WriterSize;
  stream->seek = WriterSeek;
  stream->read = WriterRead;
  stream->write = WriterWrite;
  stream->close = WriterClose;
  stream->hidden.unknown.data1 = &writer;
  const int result = encoder(surface.get(), stream, quality);
  SDL_RWclose(stream);
  if (result != 0) return {};
  return bytes;
}

}  // namespace

std::optional<std::pair<int, int>> ImageSize(std::span<const std::uint8_t> bytes) {
  const auto be16 = [&](size_t at) { return (static_cast<int>(bytes[at]) << 8) | bytes[at + 1]; };
  const auto be32 = [&](size_t at) {
    return (static_cast<std::uint32_t>(be16(at)) << 16U) | static_cast<std::uint32_t>(be16(at + 2));
  };
  const auto sensible = [](std::uint32_t w, std::uint32_t h) -> std::optional<std::pair<int, int>> {
    constexpr std::uint32_t kLargest = 1U << 15U;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
  };
  // PNG: the signature, then the IHDR chunk with the width and height first.
  constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 24 && std::equal(kPng.begin(), kPng.end(), bytes.begin())) {
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    return sensible(be32(16), be32(20));
  }
  // JPEG: segments after the start marker until a start of frame, which holds the height and width.
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return sensible(static_cast<std::uint32_t>(be16(at + 7)), static_cast<std::uint32_t>(be16(at + 5)));
    }
    at += 2 + static_cast<size_t>(be16(at + 2));
  }
  return std::nullopt;
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!loaded) return nullptr;
  const int width = loaded->w;
  const int height = loaded->h;
  // Converted straight into the texture's pixels: one copy of the picture besides the decoded one.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  if (loaded->format->palette != nullptr) {
    // Palette pictures go through a converted surface: SDL_ConvertPixels takes no palette.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!rgba) return nullptr;
    loaded = std::move(rgba);
  }
  if (SDL_LockSurface(loaded.get()) != 0) return nullptr;
  const int converted = SDL_ConvertPixels(width, height, loaded->format->format, loaded->pixels, loaded->pitch,
                                          SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
  SDL_UnlockSurface(loaded.get());
  if (converted != 0) return nullptr;
  return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality) {
  const Encoder jpeg = [](SDL_Surface* surface, SDL_RWops* stream, int q) {
    return IMG_SaveJPG_RW(surface, stream, 0, q);
  };
  return Encode(texture, jpeg, quality);
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
  const Encoder png = [](SDL_Surface* surface, SDL_RWops* stream, int /*quality*/) {
    return IMG_SavePNG_RW(surface, stream, 0);
  };
  return Encode(texture, png, 0);
}

}  // namespace engine::sdl
