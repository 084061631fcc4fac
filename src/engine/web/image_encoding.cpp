// Writing PNG and JPEG in the browser with SDL2_image (natively engine/image writes them with libpng
// and libjpeg).
#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A write-only SDL stream that appends to a byte vector, so the encoders need no file.
struct MemoryWriter {
  // Borrowed: the vector must outlive the stream that writes to it.
  std::vector<std::uint8_t>* bytes;
  Sint64 position = 0;
};

MemoryWriter& WriterOf(SDL_RWops* stream) { return *static_cast<MemoryWriter*>(stream->hidden.unknown.data1); }

Sint64 WriterSize(SDL_RWops* stream) { return static_cast<Sint64>(WriterOf(stream).bytes->size()); }

// RW_SEEK_SET leaves base at 0. A position past the end is accepted; the next write then grows the
// vector and resize fills the gap with zeros. SDL_SetError returns -1, which is the failure value
// a seek has to give.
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

// Writes at the position, not at the end, so an encoder can seek back and patch earlier bytes.
// With 10 bytes held, position 8 and 4 bytes to write, end is 12: two bytes are overwritten and
// two are added. The result counts objects of the given size, not bytes.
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
  // Frees the stream structure alone; the writer and its vector belong to Encode.
  SDL_FreeRW(stream);
  return 0;
}

using Encoder = int (*)(SDL_Surface* surface, SDL_RWops* stream, int quality);

// Runs one encoder over the texture through an in-memory stream. An empty vector stands for every
// failure.
std::vector<std::uint8_t> Encode(const Texture& texture, Encoder encoder, int quality) {
  const int width = texture.Width();
  const int height = texture.Height();
  // The surface takes width * 4 bytes per row on trust, so a pixel buffer of another size would be
  // read out of bounds.
  if (width <= 0 || height <= 0 || texture.Pixels().size() != static_cast<size_t>(width) * height * 4) return {};
  // The surface only borrows the pixels; the encoders read them.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.Pixels().data()), width,
                                                        height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return {};
  std::vector<std::uint8_t> bytes;
  // The writer lives on this stack frame, so the stream pointing at it has to be closed before the
  // function returns.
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
  // Closed before the result is looked at, so that a failed encode frees the stream too; its
  // partial bytes are dropped.
  SDL_RWclose(stream);
  if (result != 0) return {};
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality) {
  const Encoder jpeg = [](SDL_Surface* surface, SDL_RWops* stream, int q) {
    // The 0 tells SDL_image not to close the stream, because Encode does; a 1 here would free it
    // twice.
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

}  // namespace engine
