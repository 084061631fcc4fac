/*
 * Checks the conversion between textures and PNG or JPEG bytes, and the shortcut that reads only a
 * picture's size. Known pictures are decoded, or textures are encoded and decoded again, and the
 * pixels compared: exactly for PNG, within a tolerance for JPEG. Damaged and empty input must end
 * in an empty result and not in an error that escapes.
 */
#include "engine/sdl/services/image_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform_routes.h"

namespace {

using engine::sdl::DecodeImage;
using engine::sdl::EncodeJpeg;
using engine::sdl::EncodePng;
using engine::sdl::ImageSize;

// Gives a view and no copy, so the string has to outlive the span. Passing TwoByTwoPng() straight
// in works because it returns a reference to a static string.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ImageCodecTest, PngDecodesToRgbaWithRowZeroOnTop) {
  const std::shared_ptr<engine::Texture> texture = DecodeImage(BytesOf(brelmo_test::TwoByTwoPng()));
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->Width(), 2);
  ASSERT_EQ(texture->Height(), 2);
  // Row 0 is red and green, row 1 blue with alpha 128 and white with alpha 0. White keeps its 255s
  // although it is fully transparent, so colours must not be multiplied by alpha.
  EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                          0, 0, 255, 128, 255, 255, 255, 0}));
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
  engine::Texture texture(3, 2);
  for (std::size_t i = 0; i < texture.MutablePixels().size(); ++i) {
    // 3 x 2 x 4 = 24 bytes, so the largest value is 23 * 10 = 230 and fits in a byte; every byte
    // differs, so a swapped channel or row would show.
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
    for (int x = 0; x < 16; ++x) texture.SetPixel(x, y, y < 4 ? engine::Color{0.9F, 0.2F, 0.1F, 0.5F}
                                                                : engine::Color{0.1F, 0.3F, 0.8F, 1.0F});
  }
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(texture);
  ASSERT_GE(jpeg.size(), 4U);
  // FF D8 is the marker that starts every JPEG stream.
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  const std::shared_ptr<engine::Texture> decoded = DecodeImage(jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->Width(), 16);
  EXPECT_EQ(decoded->Height(), 8);
  // JPEG is lossy, so each channel may be off by less than 20 of 255: for 0.9, which is 229.5, the
  // values 210 to 249 pass.
  const auto near = [](std::uint8_t a, float b) { return std::abs(a - b * 255.0F) < 20.0F; };
  const std::vector<std::uint8_t>& top = decoded->Pixels();
  EXPECT_TRUE(near(top[0], 0.9F) && near(top[1], 0.2F) && near(top[2], 0.1F)) << int(top[0]) << " " << int(top[1]);
  // The upper half went in with alpha 0.5; JPEG stores no alpha, so the decoded picture is opaque.
  EXPECT_EQ(top[3], 255);
  // The last pixel of the last row: (7 * 16 + 15) * 4 = 508. It lies in the lower colour, so
  // together with pixel 0 it also shows that the picture was not turned upside down.
  const std::size_t bottom = (7 * 16 + 15) * 4;
  EXPECT_TRUE(near(top[bottom], 0.1F) && near(top[bottom + 1], 0.3F) && near(top[bottom + 2], 0.8F));
}

TEST(ImageCodecTest, BadInputGivesNothingAndNeverCrashes) {
  const std::string png = brelmo_test::TwoByTwoPng();
  // Half a PNG still has a good signature and header, so it gets past a simple format check and
  // has to fail in the pixel data.
  for (const std::string& bytes : {std::string(), std::string("not a picture at all"), png.substr(0, png.size() / 2),
                                  std::string("\xFF\xD8\xFF\xE0 truncated jpeg", 20)}) {
    EXPECT_EQ(DecodeImage(BytesOf(bytes)), nullptr) << bytes.size();
  }
  // A picture without pixels cannot be encoded, and the caller sees that as an empty byte vector.
  const engine::Texture empty(0, 0);
  EXPECT_TRUE(EncodePng(empty).empty());
  EXPECT_TRUE(EncodeJpeg(empty).empty());
}

TEST(ImageCodecTest, ImageSizeReadsTheSizeFromTheHeaderOfPngAndJpeg) {
  engine::Texture wide(37, 11);
  engine::Texture tall(24, 40);
  // Neither picture is square, so swapped width and height would fail.
  EXPECT_EQ(ImageSize(EncodePng(wide)), (std::pair{37, 11}));
  EXPECT_EQ(ImageSize(EncodeJpeg(tall)), (std::pair{24, 40}));
  // The header is enough: the rest of the picture is not read.
  const std::vector<std::uint8_t> png = EncodePng(tall);
  // 24 bytes are the signature (8), the length and type of the first chunk (8) and then width and
  // height (4 each). The 20 bytes used below stop before the height and so give no size.
  EXPECT_EQ(ImageSize(std::span(png).first(24)), (std::pair{24, 40}));
  const std::string two = brelmo_test::TwoByTwoPng();
  for (const std::string& bytes : {std::string(), std::string("not a picture at all"), two.substr(0, 20),
                                  std::string("\xFF\xD8\xFF\xE0 truncated jpeg", 20)}) {
    EXPECT_EQ(ImageSize(BytesOf(bytes)), std::nullopt) << bytes.size();
  }
}

}  // namespace
