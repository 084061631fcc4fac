// Textures whose pixels come from a source: read when first needed, given up and read again, and
// plain once edited or copied.
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A 2 x 1 texture whose source counts its calls.
Texture Counted(std::atomic<int>& calls) {
  // The counter is captured by reference and must outlive the texture, since the source may run at
  // any later read.
  return Texture(2, 1, [&calls] {
    ++calls;
    // Two RGBA pixels, opaque red then opaque blue: 2 x 1 x 4 = 8 bytes, the size the texture
    // expects.
    return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255};
  });
}

TEST(TextureSource, PixelsAreReadOnceWhenFirstNeededEvenFromManyThreadsAndAgainAfterRelease) {
  std::atomic<int> calls = 0;
  Texture texture = Counted(calls);
  EXPECT_EQ(calls, 0) << "nothing is read before it is needed";
  std::vector<std::jthread> readers;
  std::atomic<int> red = 0;
  for (int i = 0; i < 8; ++i) {
    readers.emplace_back([&] {
      if (texture.Pixels()[0] == 255) ++red;
    });
  }
  // Destroying a std::jthread joins it, so once the vector is empty all eight readers have
  // finished and the counts can be checked.
  readers.clear();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(red, 8);

  EXPECT_TRUE(texture.ReleasePixels());
  EXPECT_EQ(calls, 1) << "letting go reads nothing";
  // This read needs the pixels again, so it calls the source a second time; x = 1 is the blue
  // pixel.
  EXPECT_EQ(texture.GetPixel(1, 0), (Color{0, 0, 1, 1}));
  EXPECT_EQ(calls, 2);
}

TEST(TextureSource, AnEditedOrCopiedTextureKeepsItsOwnPixels) {
  std::atomic<int> calls = 0;
  Texture edited = Counted(calls);
  // Editing one pixel first needs the others from the source. After that the source no longer
  // matches the texture, so releasing would lose the edit and has to be refused.
  edited.SetPixel(0, 0, {0, 1, 0, 1});
  EXPECT_FALSE(edited.CanReleasePixels());
  EXPECT_FALSE(edited.ReleasePixels());
  EXPECT_EQ(edited.GetPixel(0, 0), (Color{0, 1, 0, 1})) << "the edit stays";
  EXPECT_EQ(edited.GetPixel(1, 0), (Color{0, 0, 1, 1})) << "on the pixels the source gave";

  const Texture source = Counted(calls);
  Texture copy = source;
  EXPECT_FALSE(copy.CanReleasePixels());
  // The copy must hold the same picture but as its own storage, which the edit to it below then
  // proves.
  EXPECT_EQ(copy.Pixels(), source.Pixels());
  // Byte 2 is the blue channel of the first pixel, 0 in the source picture, so 200 is a real
  // change.
  copy.MutablePixels()[2] = 200;
  EXPECT_NE(copy.Pixels(), source.Pixels());
}

TEST(TextureSource, ReplacedPixelsAreTheTexturesOwnAndTheOldOnesComeBack) {
  std::atomic<int> calls = 0;
  Texture texture = Counted(calls);
  const auto version = texture.Version();
  ASSERT_EQ(texture.Pixels().size(), 8U);
  // The new size and bytes go in and the previous bytes come out, so the caller can still use the
  // old picture.
  const std::vector<std::uint8_t> old = texture.ReplacePixels(1, 1, {9, 8, 7, 6});
  EXPECT_EQ(old, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255})) << "the pixels it had";
  EXPECT_EQ(texture.Width(), 1);
  // A higher version is how holders of an older state can tell that the picture has changed.
  EXPECT_GT(texture.Version(), version);
  EXPECT_FALSE(texture.ReleasePixels()) << "the source would give back the old picture";
  EXPECT_EQ(texture.Pixels(), (std::vector<std::uint8_t>{9, 8, 7, 6}));
  // A 2 x 2 picture needs 16 bytes and gets 4; a mismatch is an error here, unlike a wrong size
  // from a source, which is tested next.
  EXPECT_THROW(texture.ReplacePixels(2, 2, {1, 2, 3, 4}), std::invalid_argument);
}

TEST(TextureSource, ASourceThatGivesTheWrongSizeLeavesTransparentPixels) {
  const Texture texture(2, 2, [] { return std::vector<std::uint8_t>{1, 2, 3}; });
  // The three bytes are dropped altogether: the result is 2 x 2 x 4 = 16 zeros, so code that
  // indexes by width and height stays within the buffer.
  EXPECT_EQ(texture.Pixels(), std::vector<std::uint8_t>(16, 0));
}

}  // namespace
}  // namespace engine
