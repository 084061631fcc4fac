#include "engine/sdl/services/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// After <cstdio>: jpeglib.h uses FILE and size_t without including anything.
#include <jpeglib.h>
#include <jerror.h>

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

// --- Reading ------------------------------------------------------------------------------------

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool HasJpegSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// A PNG through libpng's simplified reader, which reports into its own message and never prints.
struct PngImage {
  png_image image{};

  PngImage() { image.version = PNG_IMAGE_VERSION; }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  ~PngImage() { png_image_free(&image); }

  // Reads the header (and the chunks before the pixels); nothing is decoded yet.
  bool Begin(std::span<const std::uint8_t> bytes) {
    return png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
  }

  std::shared_ptr<Texture> Finish() {
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return nullptr;
    return std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
  }
};

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the call
// that was under way, which then fails. Messages are dropped; of the warnings only the one that
// says the data broke off counts, since libjpeg would fill the rest of such a picture with grey.
struct JpegErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  bool truncated = false;
};

JpegErrors& ErrorsOf(j_common_ptr info) { return *reinterpret_cast<JpegErrors*>(info->err); }
[[noreturn]] void JumpOnJpegError(j_common_ptr info) { std::longjmp(ErrorsOf(info).jump, 1); }
void DropJpegMessage(j_common_ptr /*info*/) {}
void NoteJpegWarning(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) ErrorsOf(info).truncated = true;
}

// A JPEG through libjpeg. Each step that can fail sets the jump point itself, and nothing with a
// destructor lives in the frames libjpeg jumps out of.
class JpegDecoder {
 public:
  JpegDecoder() {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = JumpOnJpegError;
    errors_.manager.output_message = DropJpegMessage;
    errors_.manager.emit_message = NoteJpegWarning;
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
  // Safe before the decompressor exists, or after its creation failed: it frees what was made.
  ~JpegDecoder() { jpeg_destroy_decompress(&info_); }

  bool ReadHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > ULONG_MAX) return false;
    if (setjmp(errors_.jump) != 0) return false;
    jpeg_create_decompress(&info_);
    jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&info_, TRUE) == JPEG_HEADER_OK;
  }
  [[nodiscard]] int Width() const { return static_cast<int>(info_.image_width); }
  [[nodiscard]] int Height() const { return static_cast<int>(info_.image_height); }

  std::shared_ptr<Texture> Finish() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4);
    if (!ReadPixels(pixels.data())) return nullptr;
    return std::make_shared<Texture>(Width(), Height(), std::move(pixels));
  }

 private:
  bool ReadPixels(std::uint8_t* pixels) {
    if (setjmp(errors_.jump) != 0) return false;
    info_.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info_);
    const std::size_t rowBytes = static_cast<std::size_t>(info_.output_width) * 4;
    while (info_.output_scanline < info_.output_height) {
      JSAMPROW row = pixels + static_cast<std::size_t>(info_.output_scanline) * rowBytes;
      jpeg_read_scanlines(&info_, &row, 1);
    }
    jpeg_finish_decompress(&info_);
    return !errors_.truncated;
  }

  JpegErrors errors_;
  jpeg_decompress_struct info_{};
};

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
  if (HasPngSignature(bytes)) {
    PngImage png;
    if (!png.Begin(bytes)) return std::nullopt;
    return PictureHeader{PictureFormat::Png, static_cast<int>(png.image.width), static_cast<int>(png.image.height)};
  }
  if (HasJpegSignature(bytes)) {
    JpegDecoder jpeg;
    if (!jpeg.ReadHeader(bytes)) return std::nullopt;
    return PictureHeader{PictureFormat::Jpeg, jpeg.Width(), jpeg.Height()};
  }
  return std::nullopt;
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  const auto fits = [&limits](long long width, long long height) {
    return width > 0 && height > 0 && width <= limits.maxWidth && height <= limits.maxHeight;
  };
  if (HasPngSignature(bytes)) {
    PngImage png;
    if (!png.Begin(bytes) || !fits(png.image.width, png.image.height)) return nullptr;
    return png.Finish();
  }
  if (HasJpegSignature(bytes)) {
    JpegDecoder jpeg;
    if (!jpeg.ReadHeader(bytes) || !fits(jpeg.Width(), jpeg.Height())) return nullptr;
    return jpeg.Finish();
  }
  return nullptr;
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
