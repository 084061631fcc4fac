// A large picture drawn in real time is decoded on the image library's worker: while the decode is
// held, frames go on and show the placeholder's grey in the picture's place; released, the picture
// shows the bytes it always did. Where time is virtual (a walk), the frame decodes it itself.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "engine/folder_assets.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_library.h"
#include "engine/sdl/frontend/scene_renderer.h"
#include "headless_scene.h"

namespace frontend_tests {
namespace {

constexpr char kPhoto[] = "images/docks/marina-do-funchal.jpg";

// A decode the test holds shut until it opens it; it tells on which threads it ran.
class HeldDecode {
 public:
  engine::ImageLibrary::Decode Function() {
    return [this](std::span<const std::uint8_t> bytes) {
      std::unique_lock<std::mutex> lock(mutex_);
      threads_.push_back(std::this_thread::get_id());
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
      return engine::DecodeImage(bytes);
    };
  }
  void Open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<std::thread::id> Threads() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  std::vector<std::thread::id> threads_;
};

class PictureDecodingTest : public ::testing::Test {
 protected:
  ~PictureDecodingTest() override { decode.Open(); }

  // The photo's image, and what the renderer drew for it in the last frame.
  engine::Image& ShowPhoto() {
    auto& image = HeadlessScene::Box(*scene.canvas, "Photo", {25, 100, 400, 250}, engine::Color::White());
    image.SetSprite(library.LoadSprite(kPhoto));
    return image;
  }
  const engine::sdl::DrawItem& Drawn() const {
    const auto& items = scene.Frontend().Renderer().LastDrawn();
    EXPECT_EQ(items.size(), 1U);
    return items.back();
  }
  bool Frame() { return scene.Frontend().Frame(scene.runtime.FrameTime()); }

  HeadlessScene scene;
  engine::FolderAssets bundle{BRELMO_SOURCE_DATA_DIR};
  HeldDecode decode;
  engine::ImageLibrary library{bundle, scene.runtime, decode.Function()};
};

TEST_F(PictureDecodingTest, WhileTheDecodeIsHeldFramesGoOnInGreyAndReleasedThePictureShowsItsBytes) {
  scene.Frontend().Renderer().picturesElsewhere = true;
  const engine::Image& photo = ShowPhoto();
  const auto texture = photo.GetSprite()->texture;
  ASSERT_GT(texture->Width(), 256);

  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Drawn().kind, engine::sdl::DrawItem::Kind::Fill) << "the placeholder's grey in the photo's place";
  EXPECT_EQ(Drawn().color.r, engine::ChannelToByte(engine::ImageLibrary::kPlaceholderColor.r));
  EXPECT_EQ(scene.runtime.NextFrameDueIn(), 0.0) << "the decode on the worker wants frames";
  EXPECT_FALSE(texture->PixelsAtHand());

  decode.Open();
  bool shown = false;
  for (int i = 0; i < 1000 && !shown; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    shown = Frame() && Drawn().kind == engine::sdl::DrawItem::Kind::Picture;
  }
  ASSERT_TRUE(shown) << "a frame after the decode shows the picture";
  EXPECT_EQ(Drawn().texture, texture);
  ASSERT_EQ(decode.Threads().size(), 1U) << "decoded once";
  EXPECT_NE(decode.Threads()[0], std::this_thread::get_id()) << "not on the main thread";
  const std::optional<std::string> bytes = bundle.Read(kPhoto);
  ASSERT_TRUE(bytes.has_value());
  const auto reference =
      engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(texture->Pixels(), reference->Pixels());
  EXPECT_TRUE(PixelIs(scene.Frontend().Capture(), 225, 225,
                      reference->GetPixel(reference->Width() / 2, reference->Height() / 2), 0.1F));
}

TEST_F(PictureDecodingTest, WhereTimeIsVirtualTheFrameDecodesThePictureItself) {
  decode.Open();
  ShowPhoto();
  Frame();
  EXPECT_EQ(Drawn().kind, engine::sdl::DrawItem::Kind::Picture);
  ASSERT_EQ(decode.Threads().size(), 1U);
  EXPECT_EQ(decode.Threads()[0], std::this_thread::get_id());
}

}  // namespace
}  // namespace frontend_tests
