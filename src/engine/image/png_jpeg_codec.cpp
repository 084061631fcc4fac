// Reading and writing PNG and JPEG with libpng and libjpeg (the browser build reads them with
// engine/web's stb_image and writes them with SDL2_image).
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// After <cstdio>: jpeglib.h uses FILE and size_t without including anything.
#include <jpeglib.h>
#include <jerror.h>

#include "engine/image/image_codec.h"

namespace engine {
namespace {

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

// libjpeg's error manager with the jump, no messages, and the note of a picture that broke off.
jpeg_error_mgr* QuietErrors(JpegErrors& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnJpegError;
  errors.manager.output_message = DropJpegMessage;
  errors.manager.emit_message = NoteJpegWarning;
  return &errors.manager;
}

// A JPEG through libjpeg. Each step that can fail sets the jump point itself, and nothing with a
// destructor lives in the frames libjpeg jumps out of.
class JpegDecoder {
 public:
  JpegDecoder() { info_.err = QuietErrors(errors_); }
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

// A JPEG through libjpeg's compressor, into a buffer libjpeg allocates and grows itself. The
// faults jump back as in the decoder.
class JpegEncoder {
 public:
  JpegEncoder() { info_.err = QuietErrors(errors_); }
  JpegEncoder(const JpegEncoder&) = delete;
  JpegEncoder& operator=(const JpegEncoder&) = delete;
  ~JpegEncoder() {
    jpeg_destroy_compress(&info_);
    std::free(buffer_);
  }

  // RGBA rows in, the alpha byte skipped by libjpeg-turbo's extended colour space.
  bool Write(const std::uint8_t* pixels, int width, int height, int quality) {
    if (setjmp(errors_.jump) != 0) return false;
    jpeg_create_compress(&info_);
    jpeg_mem_dest(&info_, &buffer_, &size_);
    info_.image_width = static_cast<JDIMENSION>(width);
    info_.image_height = static_cast<JDIMENSION>(height);
    info_.input_components = 4;
    info_.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info_);
    jpeg_set_quality(&info_, quality, TRUE);
    jpeg_start_compress(&info_, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    while (info_.next_scanline < info_.image_height) {
      auto* row = const_cast<JSAMPLE*>(pixels + static_cast<std::size_t>(info_.next_scanline) * rowBytes);
      jpeg_write_scanlines(&info_, &row, 1);
    }
    jpeg_finish_compress(&info_);
    return true;
  }
  [[nodiscard]] std::vector<std::uint8_t> Bytes() const { return {buffer_, buffer_ + size_}; }

 private:
  JpegErrors errors_;
  jpeg_compress_struct info_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
};

// Whether the texture holds whole RGBA rows to write.
bool Writable(const Texture& texture) {
  return texture.Width() > 0 && texture.Height() > 0 &&
         texture.Pixels().size() == static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
  if (SignatureOf(bytes) == PictureFormat::Png) {
    PngImage png;
    if (!png.Begin(bytes)) return std::nullopt;
    return PictureHeader{PictureFormat::Png, static_cast<int>(png.image.width), static_cast<int>(png.image.height)};
  }
  if (SignatureOf(bytes) == PictureFormat::Jpeg) {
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
  if (SignatureOf(bytes) == PictureFormat::Png) {
    PngImage png;
    if (!png.Begin(bytes) || !fits(png.image.width, png.image.height)) return nullptr;
    return png.Finish();
  }
  if (SignatureOf(bytes) == PictureFormat::Jpeg) {
    JpegDecoder jpeg;
    if (!jpeg.ReadHeader(bytes) || !fits(jpeg.Width(), jpeg.Height())) return nullptr;
    return jpeg.Finish();
  }
  return nullptr;
}

std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality) {
  if (!Writable(texture)) return {};
  JpegEncoder jpeg;
  if (!jpeg.Write(texture.Pixels().data(), texture.Width(), texture.Height(), quality)) return {};
  return jpeg.Bytes();
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
  if (!Writable(texture)) return {};
  PngImage png;
  png.image.width = static_cast<png_uint_32>(texture.Width());
  png.image.height = static_cast<png_uint_32>(texture.Height());
  png.image.format = PNG_FORMAT_RGBA;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  const std::uint8_t* pixels = texture.Pixels().data();
  if (png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels, 0, nullptr) == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (png_image_write_to_memory(&png.image, bytes.data(), &size, 0, pixels, 0, nullptr) == 0) return {};
  bytes.resize(size);
  return bytes;
}

}  // namespace engine
