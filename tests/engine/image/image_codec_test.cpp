/*
 * Encodes textures to PNG and JPEG, decodes the bytes again and compares sizes and pixels; other
 * tests feed the decoder damaged, foreign or oversized input. Refusal shows as a null texture from
 * DecodeImage and as an empty byte vector from the encoders. The size tests start from a really
 * encoded picture and patch the dimensions in its header, so that a small buffer can declare a
 * huge picture. The tests share helpers but no state, so they can run in any order.
 */
#include "engine/image/image_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform_routes.h"

namespace {

using engine::DecodeImage;
using engine::EncodeJpeg;
using engine::EncodePng;

// The span views the string's own memory, so the string must outlive it. A temporary passed inside
// a DecodeImage call lives until that whole expression ends, which is long enough.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ImageCodecTest, PngDecodesToRgbaWithRowZeroOnTop) {
  const std::shared_ptr<engine::Texture> texture = DecodeImage(BytesOf(brelmo_test::TwoByTwoPng()));
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->Width(), 2);
  ASSERT_EQ(texture->Height(), 2);
  // The first eight bytes are the top row, red then green. Below them come blue at alpha 128 and
  // white at alpha 0: the white must keep its 255s, so colours may not be multiplied by alpha.
  EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                          0, 0, 255, 128, 255, 255, 255, 0}));
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
  engine::Texture texture(3, 2);
  // 3 x 2 pixels of 4 bytes give 24 values from 0 to 230, so no value wraps and every byte
  // differs. A swapped channel, a flipped row or a colour changed by its alpha would show.
  for (std::size_t i = 0; i < texture.MutablePixels().size(); ++i) {
    texture.MutablePixels()[i] = static_cast<std::uint8_t>(i * 10);
  }
  const std::vector<std::uint8_t> png = EncodePng(texture);
  const std::shared_ptr<engine::Texture> decoded = DecodeImage(png);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->Width(), 3);
  EXPECT_EQ(decoded->Pixels(), texture.Pixels());
}

TEST(ImageCodecTest, JpegKeepsSizeAndColoursCloseAndDropsAlpha) {
  engine::Texture texture(16, 8);
  for (int y = 0; y < 8; ++y) {
    // The upper four rows are reddish at half alpha and the lower four bluish and opaque, so the
    // result shows both row order and what became of alpha.
    for (int x = 0; x < 16; ++x) texture.SetPixel(x, y, y < 4 ? engine::Color{0.9F, 0.2F, 0.1F, 0.5F}
                                                                : engine::Color{0.1F, 0.3F, 0.8F, 1.0F});
  }
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(texture);
  ASSERT_GE(jpeg.size(), 4U);
  // FF D8 is the marker that opens every JPEG stream.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  const std::shared_ptr<engine::Texture> decoded = DecodeImage(jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->Width(), 16);
  EXPECT_EQ(decoded->Height(), 8);
  // JPEG is lossy, so a channel may be off by less than 20 of 255: for 0.9, which is 229.5, the
  // bytes 210 to 249 pass.
  const auto near = [](std::uint8_t a, float b) { return std::abs(a - b * 255.0F) < 20.0F; };
  const std::vector<std::uint8_t>& top = decoded->Pixels();
  EXPECT_TRUE(near(top[0], 0.9F) && near(top[1], 0.2F) && near(top[2], 0.1F)) << int(top[0]) << " " << int(top[1]);
  // The source alpha here was 0.5; JPEG stores none, so the decoder must fill in opaque.
  EXPECT_EQ(top[3], 255);
  // The last pixel, row 7 and column 15, starts at byte 508 of 512. It lies as far as possible
  // from the colour edge, where compression blurs most.
  const std::size_t bottom = (7 * 16 + 15) * 4;
  EXPECT_TRUE(near(top[bottom], 0.1F) && near(top[bottom + 1], 0.3F) && near(top[bottom + 2], 0.8F));
}

std::vector<std::uint8_t> Png(int width, int height) { return EncodePng(engine::Texture(width, height)); }
std::vector<std::uint8_t> Jpeg(int width, int height) { return EncodeJpeg(engine::Texture(width, height)); }

// The CRC of a PNG chunk's type and data, as the chunk stores it.
std::uint32_t ChunkCrc(const std::uint8_t* bytes, std::size_t count) {
  // Works bit by bit without a table. The expression 0 - (crc & 1) is all ones when the low bit is
  // set and zero otherwise, so the polynomial is mixed in just for set bits. The register starts
  // as all ones and is inverted at the end, as PNG requires.
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

// Writes the highest byte first, as PNG and JPEG store numbers. For 20000 (0x4E20) in 4 bytes this
// gives 00 00 4E 20.
void PutBigEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

// A real PNG whose header then declares another size, with the header's CRC made right again:
// a few hundred bytes that claim as many pixels as they like.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = Png(8, 8);
  // The 8-byte signature and a 4-byte chunk length come first, so the chunk type is at 12, the
  // width at 16 and the height at 20.
  PutBigEndian(&png[16], width, 4);
  PutBigEndian(&png[20], height, 4);
  // The CRC covers the 4 type bytes and 13 data bytes from offset 12, so it must be computed after
  // both sizes are written. Otherwise a reader could refuse the file for its checksum instead of
  // its size.
  PutBigEndian(&png[29], ChunkCrc(&png[12], 17), 4);
  return png;
}

// The same for a JPEG: the frame header's height and width.
std::vector<std::uint8_t> JpegDeclaring(std::uint16_t width, std::uint16_t height) {
  std::vector<std::uint8_t> jpeg = Jpeg(16, 8);
  // Starts behind the two opening bytes. The bound keeps i + 8, the last byte written, inside the
  // buffer.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // After the two marker bytes come a 2-byte length and 1 byte of precision, so the height is
      // at i + 5 and the width, stored second, at i + 7.
      PutBigEndian(&jpeg[i + 5], height, 2);
      PutBigEndian(&jpeg[i + 7], width, 2);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

TEST(ImageCodecTest, APictureLargerThanItsUseIsRefusedAndOneWithinItDecodes) {
  constexpr engine::PictureLimits kTile{512, 512};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    engine::PictureLimits limits;
    bool decodes;
  };
  // Limits are inclusive: 512 and 4096 decode, 513 and 4097 do not. Width and height are exceeded
  // separately, so a check that forgets one side fails here. For 2^31 - 1 squared, a pixel count
  // kept in 32 bits would overflow.
  const Case cases[] = {
      {"PNG tile 512 x 512", Png(512, 512), kTile, true},
      {"JPEG tile 512 x 512", Jpeg(512, 512), kTile, true},
      {"PNG tile 513 wide", Png(513, 512), kTile, false},
      {"PNG tile 513 high", Png(512, 513), kTile, false},
      {"JPEG tile 513 wide", Jpeg(513, 8), kTile, false},
      {"PNG photo 4096 wide", Png(4096, 1), engine::kPhotoLimits, true},
      {"PNG photo 4097 wide", Png(4097, 1), engine::kPhotoLimits, false},
      {"PNG photo 4097 high", Png(1, 4097), engine::kPhotoLimits, false},
      {"JPEG photo 4097 high", Jpeg(8, 4097), engine::kPhotoLimits, false},
      {"PNG photo 20000 wide", Png(20000, 1), engine::kPhotoLimits, false},
      {"PNG declaring 20000 x 20000", PngDeclaring(20000, 20000), engine::kPhotoLimits, false},
      {"PNG declaring 2^31 - 1 square", PngDeclaring(0x7FFFFFFF, 0x7FFFFFFF), engine::kPhotoLimits, false},
      {"JPEG declaring 30311 x 15475", JpegDeclaring(30311, 15475), engine::kPhotoLimits, false},
      {"JPEG declaring 0 high", JpegDeclaring(16, 0), engine::kPhotoLimits, false},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<engine::Texture> texture = DecodeImage(c.bytes, c.limits);
    EXPECT_EQ(texture != nullptr, c.decodes) << c.what;
  }
  // The header alone tells what a picture claims.
  const auto png = engine::ReadPictureHeader(PngDeclaring(20000, 20000));
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->format, engine::PictureFormat::Png);
  EXPECT_EQ(png->width, 20000);
  EXPECT_EQ(png->height, 20000);
  // ReadPictureHeader takes no limits, so it reports sizes that DecodeImage refuses under the
  // photo limits.
  const auto jpeg = engine::ReadPictureHeader(JpegDeclaring(30311, 15475));
  ASSERT_TRUE(jpeg.has_value());
  EXPECT_EQ(jpeg->format, engine::PictureFormat::Jpeg);
  EXPECT_EQ(jpeg->width, 30311);
  EXPECT_EQ(jpeg->height, 15475);
}

// The BMP and GIF contain zero bytes, so their strings are built with explicit lengths, 70 and 43;
// without them the text would end at the first zero.
TEST(ImageCodecTest, OnlyWholePngAndJpegPicturesAreRead) {
  // A 2 x 2 24-bit BMP, a 1 x 1 GIF and an SVG, each a picture that SDL2_image would read.
  const std::string bmp("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0"
                        "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0"
                        "\xff\0\0\0\xff\0\0\0\0\0\xff\0\xff\xff\xff\0\0\0",
                        70);
  // The image data's "D" stands apart: "\x02D" would be read as the one byte 0x2D.
  const std::string gif(
      "GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02"
      "D\x01\0;",
      43);
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="9" height="9"/></svg>)";
  for (const std::string& other : {bmp, gif, svg}) {
    const std::vector<std::uint8_t> bytes(other.begin(), other.end());
    EXPECT_EQ(DecodeImage(bytes), nullptr) << other.substr(0, 4);
    EXPECT_FALSE(engine::ReadPictureHeader(bytes).has_value()) << other.substr(0, 4);
  }
  // Cut short: libjpeg would fill the missing rows with grey, libpng would stop at the missing rows.
  const std::vector<std::uint8_t> jpeg = Jpeg(64, 64);
  const std::vector<std::uint8_t> png = Png(64, 64);
  EXPECT_EQ(DecodeImage(std::span(jpeg).first(jpeg.size() * 2 / 3)), nullptr);
  // The last 20 bytes are the 12-byte end chunk and 8 bytes of what precedes it, so the header is
  // still whole and the size still readable.
  EXPECT_EQ(DecodeImage(std::span(png).first(png.size() - 20)), nullptr);
}
TEST(ImageCodecTest, JpegQualityTradesBytesForFidelity) {
  // A busy picture, as photos are: a lower quality must give fewer bytes and a coarser copy.
  engine::Texture texture(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Multiplying by 37 modulo 256 scatters neighbouring values: 6 gives 222, but 7 gives 3.
      const auto wave = [](int v) { return static_cast<float>((v * 37) % 256) / 255.0F; };
      texture.SetPixel(x, y, engine::Color{wave(x * 3 + y), wave(x + y * 5), wave(x * y), 1.0F});
    }
  }
  // Sums the byte differences over all channels. Alpha is 1 in the source, so dropping it adds no
  // error. A failed decode is reported and returns 0, because ASSERT cannot be used in a lambda
  // that returns a value.
  const auto error = [&texture](const std::vector<std::uint8_t>& jpeg) {
    const std::shared_ptr<engine::Texture> decoded = DecodeImage(jpeg);
    EXPECT_NE(decoded, nullptr);
    if (decoded == nullptr) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < texture.Pixels().size(); ++i) {
      sum += std::abs(static_cast<int>(decoded->Pixels()[i]) - static_cast<int>(texture.Pixels()[i]));
    }
    return sum;
  };
  const std::vector<std::uint8_t> coarse = EncodeJpeg(texture, 30);
  // Encoded at the default quality, which the strict comparisons below hold between 30 and 95.
  const std::vector<std::uint8_t> usual = EncodeJpeg(texture);
  const std::vector<std::uint8_t> fine = EncodeJpeg(texture, 95);
  EXPECT_LT(coarse.size(), usual.size());
  EXPECT_LT(usual.size(), fine.size());
  EXPECT_GT(error(coarse), error(usual));
  EXPECT_GT(error(usual), error(fine));
}

TEST(ImageCodecTest, BadInputGivesNothingAndNeverCrashes) {
  const std::string png = brelmo_test::TwoByTwoPng();
  for (const std::string& bytes : {std::string(), std::string("not a picture at all"), png.substr(0, png.size() / 2),
                                  std::string("\xFF\xD8\xFF\xE0 truncated jpeg", 20)}) {
    EXPECT_EQ(DecodeImage(BytesOf(bytes)), nullptr) << bytes.size();
  }
  // A texture without pixels has nothing to encode, and the encoders answer with no bytes.
  const engine::Texture empty(0, 0);
  EXPECT_TRUE(EncodePng(empty).empty());
  EXPECT_TRUE(EncodeJpeg(empty).empty());
}

}  // namespace
