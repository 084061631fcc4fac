/*
 * Loads pictures by name through ImageLibrary from a temporary folder and follows each sprite from
 * placeholder to real pixels. The fixture's own library reads files that are there at once, while
 * ArrivingAssets wraps the same bundle and holds names back until a test releases them.
 * Runtime::Step drives the waiting: in each frame the library may ask the bundle again and fill in
 * a sprite that callers already hold. Warnings are counted through a LogCapture made before the
 * loads it should see.
 */
#include "engine/image/image_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/folder_assets.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "platform_routes.h"

namespace {

// Member order matters: the bundle is built from the folder's path, and the library from the
// bundle and the runtime. SetUp runs after all of them exist, so the files appear in a folder the
// bundle already knows.
class ImageLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory must come first, since an ofstream does not create one and would fail without
    // a word.
    std::filesystem::create_directories(folder.Path() / "images");
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
    // test reads them. Binary mode keeps newline bytes in the PNG unchanged.
    std::ofstream(folder.Path() / "images" / "marina.png", std::ios::binary) << brelmo_test::TwoByTwoPng();
    std::ofstream(folder.Path() / "images" / "broken.png", std::ios::binary) << "no picture";
    // A whole header and a cut body: its size is known, its pixels cannot be read.
    const std::string png = brelmo_test::TwoByTwoPng();
    std::ofstream(folder.Path() / "images" / "cut.png", std::ios::binary) << png.substr(0, png.size() - 20);
  }

  engine::testing::TempDataFolder folder;
  engine::FolderAssets bundle{folder.Path()};
  engine::Runtime runtime;
  engine::ImageLibrary assets{bundle, runtime};
};

TEST_F(ImageLibraryTest, PicturesLoadOnceByNameWithOrWithoutExtension) {
  const std::shared_ptr<engine::Sprite> sprite = assets.LoadSprite("images/marina.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(assets.IsPlaceholder(*sprite));
  EXPECT_EQ(sprite->texture->Width(), 2);
  EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 2, 2}));
  // The same name gives the same sprite object, not an equal copy.
  EXPECT_EQ(assets.LoadSprite("images/marina.png"), sprite);

  const std::shared_ptr<engine::Sprite> bare = assets.LoadSprite("images/marina");
  EXPECT_FALSE(assets.IsPlaceholder(*bare));
  // Only the pixels are compared: this test does not require the bare name to share the sprite of
  // the full one.
  EXPECT_EQ(bare->texture->Pixels(), sprite->texture->Pixels());
}

TEST_F(ImageLibraryTest, MissingOrBrokenPicturesShowThePlaceholderWithOneWarningEach) {
  engine::LogCapture log;
  // The two names fail differently: one has no file, the other has a file that is no picture.
  for (const char* name : {"images/absent.png", "images/broken.png"}) {
    SCOPED_TRACE(name);
    const std::shared_ptr<engine::Sprite> first = assets.LoadSprite(name);
    const std::shared_ptr<engine::Sprite> second = assets.LoadSprite(name);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(assets.IsPlaceholder(*first));
    EXPECT_GT(first->texture->Width(), 0);
    EXPECT_EQ(second, first);
  }
  // Four loads but two names, so two warnings: the second load of a name must be quiet.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(ImageLibraryTest, PicturesAreDecodedWhenReadAndAgainAfterLettingTheirPixelsGo) {
  const std::shared_ptr<engine::Sprite> sprite = assets.LoadSprite("images/marina.png");
  engine::Texture& texture = *sprite->texture;
  ASSERT_TRUE(texture.CanReleasePixels());
  // A copy, not a reference, because the texture's own buffer is let go below. Its size is 2 x 2
  // pixels of 4 bytes, 16 in all.
  const std::vector<std::uint8_t> pixels = texture.Pixels();
  EXPECT_EQ(pixels.size(), 16U);
  EXPECT_TRUE(texture.ReleasePixels());
  EXPECT_EQ(texture.Pixels(), pixels) << "decoded again";
  // Column 1 of row 0 is the green pixel of the test picture.
  EXPECT_EQ(texture.GetPixel(1, 0), (engine::Color{0, 1, 0, 1}));
}

// The header can be read, so the sprite gets its true size of 2; the damage shows when pixels are
// first wanted.
TEST_F(ImageLibraryTest, APictureWithADamagedBodyIsGreyAtItsSizeWithOneWarning) {
  engine::LogCapture log;
  const std::shared_ptr<engine::Sprite> sprite = assets.LoadSprite("images/cut.png");
  EXPECT_EQ(sprite->texture->Width(), 2);
  for (int round = 0; round < 2; ++round) {
    const engine::Color c = sprite->texture->GetPixel(1, 1);
    // The tolerance allows for a channel that is stored as a byte.
    EXPECT_NEAR(c.r, 0.8F, 0.01F);
    EXPECT_EQ(c.a, 1.0F);
    // Letting go between the rounds makes the second one ask for the pixels afresh, and that must
    // not add a warning.
    sprite->texture->ReleasePixels();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// A bundle whose files arrive when the test lets them, as the browser's fetched pictures do.
class ArrivingAssets final : public engine::IAssets {
 public:
  // Keeps a reference, so the wrapped bundle must outlive this object.
  explicit ArrivingAssets(const engine::IAssets& inner) : inner_(inner) {}
  // Gives nothing in two cases: the name has not been released, or it has but the inner bundle
  // lacks the file. The second is how a failed fetch looks to the library.
  [[nodiscard]] std::optional<std::string> Read(std::string_view name) const override {
    return Arrived(name) ? inner_.Read(name) : std::nullopt;
  }
  [[nodiscard]] std::string Where(std::string_view name) const override { return inner_.Where(name); }
  // Notes every question, also for names that have arrived, so tests can count how often the
  // library asked. True means that there is nothing left to wait for.
  [[nodiscard]] bool Request(std::string_view name) const override {
    asked.emplace_back(name);
    return Arrived(name);
  }
  // Answers from the test's list alone, whether or not the picture has arrived; an unlisted name
  // has no known size.
  [[nodiscard]] std::optional<std::pair<int, int>> PendingSize(std::string_view name) const override {
    const auto listed = sizes.find(std::string(name));
    return listed == sizes.end() ? std::nullopt : std::optional(listed->second);
  }
  std::vector<std::string> arrived;
  std::map<std::string, std::pair<int, int>> sizes;
  // Mutable because Request is const in the interface but must record its calls.
  mutable std::vector<std::string> asked;

 private:
  [[nodiscard]] bool Arrived(std::string_view name) const {
    return std::find(arrived.begin(), arrived.end(), name) != arrived.end();
  }
  const engine::IAssets& inner_;
};

TEST_F(ImageLibraryTest, APictureOnTheWayShowsThePlaceholderUntilItComesAndOneThatFailedIsMissing) {
  ArrivingAssets arriving(bundle);
  engine::ImageLibrary library(arriving, runtime);
  engine::LogCapture log;
  const std::shared_ptr<engine::Sprite> sprite = library.LoadSprite("images/marina");
  const std::shared_ptr<engine::Sprite> failed = library.LoadSprite("images/absent.png");
  EXPECT_TRUE(library.IsPlaceholder(*sprite));
  // No size was listed for either name, so both are asked for at load and count as awaited.
  EXPECT_EQ(library.Awaited(), 2U);
  // Frames go on with the placeholder, and the library keeps asking for the first name it needs.
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  EXPECT_TRUE(library.IsPlaceholder(*sprite));
  // Three questions: one from LoadSprite and one from each of the two frames.
  EXPECT_EQ(std::count(arriving.asked.begin(), arriving.asked.end(), "images/marina.png"), 3);
  // While the .png may still come, the library must not move on to the next extension.
  EXPECT_EQ(std::count(arriving.asked.begin(), arriving.asked.end(), "images/marina.jpg"), 0);

  // The picture comes: the same sprite shows it at its size.
  arriving.arrived = {"images/marina.png", "images/absent.png"};
  runtime.Step(1.0 / 60);
  EXPECT_FALSE(library.IsPlaceholder(*sprite));
  EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 2, 2}));
  // The fixture's library read the same file without waiting, so it gives the pixels to expect.
  EXPECT_EQ(sprite->texture->Pixels(), assets.LoadSprite("images/marina.png")->texture->Pixels());
  // One that could not be fetched reads as missing: the placeholder, one warning, no more asking.
  EXPECT_TRUE(library.IsPlaceholder(*failed));
  EXPECT_EQ(library.Awaited(), 0U);
  // The one warning is for absent.png, which was released although the folder has no such file;
  // the wait itself logs nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(library.LoadSprite("images/marina"), sprite);
}

TEST_F(ImageLibraryTest, APictureOnTheWayWhoseSizeIsKnownHasItAtOnceThenItsPixels) {
  ArrivingAssets arriving(bundle);
  // One size is the picture's real one, the other is far too wide.
  arriving.sizes = {{"images/marina.png", {2, 2}}, {"images/huge.png", {100000, 2}}};
  engine::ImageLibrary library(arriving, runtime);
  const std::shared_ptr<engine::Sprite> sprite = library.LoadSprite("images/marina");
  const std::shared_ptr<engine::Sprite> huge = library.LoadSprite("images/huge.png");
  EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 2, 2}));
  // Reading a pixel also counts as drawing the picture, so the frames below will ask for it.
  const engine::Color grey = sprite->texture->GetPixel(1, 0);
  EXPECT_NEAR(grey.r, engine::ImageLibrary::kPlaceholderColor.r, 0.01F);
  EXPECT_NEAR(grey.g, engine::ImageLibrary::kPlaceholderColor.g, 0.01F);
  // A size past what a picture may be is not believed: the small placeholder instead.
  EXPECT_TRUE(library.IsPlaceholder(*huge));

  // Holding the pointer keeps the grey texture alive, so an equal address below really means the
  // same texture.
  const std::shared_ptr<engine::Texture> waiting = sprite->texture;
  runtime.Step(1.0 / 60);
  EXPECT_EQ(sprite->texture, waiting) << "the grey stays while the picture is on the way";
  arriving.arrived = {"images/marina.png"};
  runtime.Step(1.0 / 60);
  EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 2, 2}));
  EXPECT_EQ(sprite->texture->GetPixel(1, 0), (engine::Color{0, 1, 0, 1}));
}

// A screen may be built with pictures it never shows (a hidden panel, rows scrolled away): a picture
// the bundle would fetch is not asked for, and wants no frames, until a frame draws it.
TEST_F(ImageLibraryTest, APictureTheBundleFetchesIsAskedForOnlyOnceDrawn) {
  ArrivingAssets arriving(bundle);
  arriving.sizes = {{"images/marina.png", {2, 2}}, {"images/absent.png", {4, 3}}};
  engine::ImageLibrary library(arriving, runtime);
  const std::shared_ptr<engine::Sprite> shown = library.LoadSprite("images/marina.png");
  const std::shared_ptr<engine::Sprite> hidden = library.LoadSprite("images/absent.png");
  EXPECT_EQ(shown->rect, (engine::Rect{0, 0, 2, 2}));
  EXPECT_EQ(hidden->rect, (engine::Rect{0, 0, 4, 3}));
  for (int frame = 0; frame < 3; ++frame) runtime.Step(1.0 / 60);
  // Both sizes are known, so the sprites can be laid out without a fetch. Without a size, the
  // library asks at load.
  EXPECT_TRUE(arriving.asked.empty());
  EXPECT_EQ(library.Awaited(), 0U);
  EXPECT_EQ(runtime.NextFrameDueIn(), engine::kNever) << "nothing drawn waits: the loop may sleep";

  // The renderer reads the grey's pixels to draw it: from the next frame the picture is asked for,
  // and frames go on until it has come.
  const engine::Color grey = shown->texture->GetPixel(0, 0);
  EXPECT_NEAR(grey.r, engine::ImageLibrary::kPlaceholderColor.r, 0.01F);
  // Zero means that a frame is due now. Without it a sleeping loop would not wake to ask for the
  // picture.
  EXPECT_EQ(runtime.NextFrameDueIn(), 0.0);
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  // Two frames make two questions: reading the pixel only marks the picture as wanted, and the
  // asking is done in Step.
  EXPECT_EQ(arriving.asked, (std::vector<std::string>{"images/marina.png", "images/marina.png"}));
  EXPECT_EQ(library.Awaited(), 1U);
  arriving.arrived = {"images/marina.png"};
  runtime.Step(1.0 / 60);
  EXPECT_EQ(shown->texture->GetPixel(1, 0), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(library.Awaited(), 0U);
  // With the picture in place nothing is awaited, so the loop may sleep again.
  EXPECT_EQ(runtime.NextFrameDueIn(), engine::kNever);
  EXPECT_EQ(std::count(arriving.asked.begin(), arriving.asked.end(), "images/absent.png"), 0);
}

// The bundle gives its own regular files only, whatever the name says.
TEST_F(ImageLibraryTest, TheBundleReadsItsOwnFilesOnly) {
  std::ofstream(folder.Path() / "catalogue.json", std::ios::binary) << "{}";
  EXPECT_EQ(bundle.Read("catalogue.json"), std::optional<std::string>("{}"));
  EXPECT_EQ(bundle.Read("images/marina.png"), std::optional<std::string>(brelmo_test::TwoByTwoPng()));
  // In order: an empty name, a missing file, a directory, a climb out of the folder, a climb that
  // starts inside it, and an absolute path. The last names a file the bundle does hold, yet is
  // refused because of its form.
  const std::vector<std::string> outside = {"", "absent.json", "images", "../catalogue.json", "images/../../etc/passwd",
                                           (folder.Path() / "catalogue.json").string()};
  for (const std::string& name : outside) {
    EXPECT_FALSE(bundle.Read(name).has_value()) << name;
  }
  EXPECT_EQ(bundle.Where("catalogue.json"), (folder.Path() / "catalogue.json").string());
}

}  // namespace
