// Frames on the offscreen driver: a frame is presented only when what it shows changed, graphics
// that cannot be seen are left out of the frame (and their subtrees not walked, so a still frame
// costs nothing and a scrolled one what shows), and shapes drawn from the renderer's caches look
// like the shapes drawn directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event_system.h"
#include "engine/sdl/frontend/scene_renderer.h"
#include "headless_scene.h"

namespace frontend_tests {
namespace {

using engine::Color;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Runs one frame of the front end and tells whether it was presented.
bool Presented(HeadlessScene& scene) {
  const std::uint64_t before = scene.Frontend().PresentedFrames();
  scene.Frontend().Frame(scene.runtime.FrameTime());
  return scene.Frontend().PresentedFrames() == before + 1;
}

TEST(FrameSkipping, AFrameIsPresentedOnlyWhenWhatItShowsChanged) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  auto& box = HeadlessScene::Box(*scene.canvas, "Box", {20, 20, 100, 100}, kRed);
  auto& label = HeadlessScene::Place(*scene.canvas, "Label", {20, 200, 300, 40}).AddComponent<engine::Text>();
  label.SetText("Marina do Funchal");
  auto picture = std::make_shared<engine::Texture>(2, 2);
  auto& photo = HeadlessScene::Box(*scene.canvas, "Photo", {200, 20, 100, 100}, kWhite);
  photo.SetSprite(engine::Sprite::FromTexture(picture));
  // Outside the window: whatever it does cannot be seen.
  auto& away = HeadlessScene::Box(*scene.canvas, "Away", {500, 20, 100, 100}, kRed);

  EXPECT_TRUE(Presented(scene)) << "the first frame";
  EXPECT_FALSE(Presented(scene)) << "nothing changed";
  EXPECT_FALSE(Presented(scene));

  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"a colour", [&] { box.SetColor(kWhite); }},
      {"a position", [&] { box.GetNode().SetAnchoredPosition({30, 20}); }},
      {"a scale", [&] { box.GetNode().SetLocalScale({0.5F, 0.5F}); }},
      {"a text", [&] { label.SetText("Marina da Calheta"); }},
      {"a corner radius", [&] { box.cornerRadius = 10; }},
      {"the pixels of a picture", [&] { picture->SetPixel(0, 0, kRed), picture->Apply(); }},
      {"a node hidden", [&] { box.GetNode().SetActive(false); }},
      {"a node moved into the window", [&] { away.GetNode().SetAnchoredPosition({300, 300}); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(Presented(scene)) << what;
    EXPECT_FALSE(Presented(scene)) << "the frame after " << what;
  }
  away.GetNode().SetAnchoredPosition({500, 20});
  EXPECT_TRUE(Presented(scene));
  away.SetColor(kWhite);
  EXPECT_FALSE(Presented(scene)) << "a change outside the window";
  // A capture draws whether or not anything changed, and the frame it shows stays right.
  EXPECT_TRUE(PixelIs(scene.Frontend().Capture(), 60, 60, kBlack));
  EXPECT_TRUE(PixelIs(scene.Frame(), 220, 220, kBlack));
}

TEST(FrameSkipping, APictureFromASourceIsReadForTheRendererThenLeftToItsCopyAndReadAgainWhenShownAgain) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, kBlack);
  int reads = 0;
  auto picture = std::make_shared<engine::Texture>(2, 2, [&reads] {
    ++reads;
    return std::vector<std::uint8_t>(16, 255);
  });
  auto& photo = HeadlessScene::Box(*scene.canvas, "Photo", {100, 100, 2, 2}, kWhite);
  photo.SetSprite(engine::Sprite::FromTexture(picture));
  auto& blinking = HeadlessScene::Box(*scene.canvas, "Blinking", {300, 300, 10, 10}, kRed);

  EXPECT_TRUE(PixelIs(scene.Frame(), 101, 101, kWhite));
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(PixelIs(scene.Frame(), 101, 101, kWhite)) << "drawn from the renderer's copy";
  EXPECT_EQ(reads, 1);
  // Hidden through a few seconds of drawn frames, the renderer lets its copy go too.
  photo.GetNode().SetActive(false);
  for (int i = 0; i < 200; ++i) {
    blinking.SetColor(i % 2 == 0 ? kWhite : kRed);
    ASSERT_TRUE(Presented(scene));
  }
  photo.GetNode().SetActive(true);
  EXPECT_TRUE(PixelIs(scene.Frame(), 101, 101, kWhite));
  EXPECT_EQ(reads, 2);
}

// How many of the frame's items belong to the node (its picture or the lines of its label).
int DrawnItems(const HeadlessScene& scene, const engine::Node& node) {
  const auto& drawn = scene.Frontend().Renderer().LastDrawn();
  const engine::Rect r = node.WorldRect();
  return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const engine::sdl::DrawItem& item) {
    return item.dest.x >= r.x - 1 && item.dest.y >= r.y - 1 && item.dest.x <= r.x + r.width &&
           item.dest.y <= r.y + r.height;
  }));
}

TEST(FrameSkipping, GraphicsOutsideTheWindowOrTheirMaskAreLeftOutAndTheRestAreDrawn) {
  HeadlessScene scene;
  engine::Node& viewport = HeadlessScene::Place(*scene.canvas, "Viewport", {0, 100, 450, 300});
  viewport.AddComponent<engine::RectMask>();
  // A list of rows in the mask: some inside, one across its edge, the rest below it.
  std::vector<engine::Image*> rows;
  for (int i = 0; i < 8; ++i) {
    rows.push_back(&HeadlessScene::Box(viewport, "Row" + std::to_string(i), {10, 10.0F + 70.0F * i, 430, 60}, kWhite));
  }
  auto& offscreen = HeadlessScene::Box(*scene.canvas, "Below", {10, 820, 100, 100}, kRed);
  auto& edge = HeadlessScene::Box(*scene.canvas, "Edge", {440, 700, 100, 20}, kRed);
  const engine::Texture frame = scene.Frame();

  for (int i = 0; i < 8; ++i) {
    const float top = 110.0F + 70.0F * static_cast<float>(i);
    EXPECT_EQ(DrawnItems(scene, rows[static_cast<size_t>(i)]->GetNode()), top < 400 ? 1 : 0) << "row " << i;
  }
  EXPECT_EQ(DrawnItems(scene, offscreen.GetNode()), 0);
  EXPECT_EQ(DrawnItems(scene, edge.GetNode()), 1);
  // The row across the mask's edge shows down to the edge and no further.
  EXPECT_TRUE(PixelIs(frame, 200, 398, kWhite));
  EXPECT_TRUE(PixelIs(frame, 200, 401, kBlack));
  EXPECT_TRUE(PixelIs(frame, 445, 710, kRed));
}

// A list of rows in a masked viewport, as the dock list builds it: each row a background, a name, a
// line and a badge; the content holds them all and moves to scroll.
struct ListScene {
  static constexpr float kRowHeight = 100.0F;
  static constexpr int kNodesPerRow = 5;
  explicit ListScene(int rows) {
    engine::Node& viewport = HeadlessScene::Place(*scene.canvas, "Viewport", {0, 100, 450, 600});
    viewport.AddComponent<engine::RectMask>();
    content = &HeadlessScene::Place(viewport, "Content", {0, 0, 450, kRowHeight * static_cast<float>(rows)});
    for (int i = 0; i < rows; ++i) {
      auto& row = HeadlessScene::Box(*content, "Row", {0, kRowHeight * static_cast<float>(i), 450, kRowHeight - 4}, kWhite);
      HeadlessScene::Place(row.GetNode(), "Name", {10, 10, 300, 40}).AddComponent<engine::Text>().SetText("Marina " + std::to_string(i));
      HeadlessScene::Box(row.GetNode(), "Line", {10, 60, 430, 2}, kBlack);
      // A badge that hangs out of its row to the right: it still counts for the row.
      HeadlessScene::Box(row.GetNode(), "Badge", {420, 20, 60, 30}, kRed);
    }
  }
  [[nodiscard]] std::uint64_t Walked() const { return scene.runtime.Events().NodesWalked(); }
  HeadlessScene scene;
  engine::Node* content = nullptr;
};

class ListFrames : public ::testing::TestWithParam<int> {};

TEST_P(ListFrames, AStillFrameWalksNothingAndAScrolledOneWalksWhatShows) {
  ListScene list(GetParam());
  ASSERT_TRUE(Presented(list.scene)) << "the first frame";
  // The viewport shows six rows and a part of a seventh; what is walked besides them is the path
  // from the root down to the content.
  constexpr std::uint64_t kShown = 8 * ListScene::kNodesPerRow + 8;
  std::uint64_t before = list.Walked();
  for (int i = 0; i < 10; ++i) ASSERT_FALSE(Presented(list.scene)) << "nothing changed";
  EXPECT_EQ(list.Walked(), before) << "a still frame walks no node";

  for (int i = 0; i < 10; ++i) {
    before = list.Walked();
    list.content->SetAnchoredPosition(list.content->AnchoredPosition() - engine::Vec2{0, 37});
    ASSERT_TRUE(Presented(list.scene));
    EXPECT_LE(list.Walked() - before, kShown) << "a scrolled frame walks the rows that show";
    EXPECT_FALSE(list.scene.runtime.LayoutDirty());
  }
  // The rows that show are drawn, those above and below are not; the badge over the edge shows.
  const engine::Texture frame = list.scene.Frontend().Capture();
  EXPECT_TRUE(PixelIs(frame, 200, 105, kWhite));
  EXPECT_TRUE(PixelIs(frame, 445, 160, kRed)) << "a badge out of its row, inside the mask";
  EXPECT_TRUE(PixelIs(frame, 200, 99, kBlack)) << "above the mask";
  EXPECT_TRUE(PixelIs(frame, 200, 701, kBlack)) << "below the mask";
  // Back at the top, the first row shows again: the content's bounds followed its moves.
  list.content->SetAnchoredPosition({0, 0});
  EXPECT_TRUE(PixelIs(list.scene.Frame(), 200, 161, kBlack)) << "the first row's line";
}
INSTANTIATE_TEST_SUITE_P(Rows, ListFrames, ::testing::Values(17, 10000));

TEST(FrameSkipping, ADrawnWalkShowsWhatTheWholeWalkShowsAfterNodesMoveAndResize) {
  // Bounds kept by subtrees follow moves, resizes of parents that stretch their children, scales,
  // nodes added and freed: the walk never passes over a graphic that shows.
  ListScene list(40);
  engine::Node& first = list.content->Child(0);
  engine::Node& stretched = first.CreateChild("Stretched");
  stretched.Stretch(0, 0, -200, 0);  // as wide as its row and 200 more
  stretched.AddComponent<engine::Image>().SetColor(kRed);
  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"scrolled down", [&] { list.content->SetAnchoredPosition({0, -1500}); }},
      {"a far row moved up into the view", [&] { list.content->Child(39).SetAnchoredPosition({0, 1600}); }},
      {"scrolled back", [&] { list.content->SetAnchoredPosition({0, 0}); }},
      {"the first row made narrow, its stretched child with it", [&] { first.SetSizeDelta({100, 96}); }},
      {"a badge scaled out of its row", [&] { first.Child(2).SetLocalScale({6, 1}); }},
      {"a row freed", [&] { list.content->Child(1).Destroy(); }},
      {"a row added", [&] { HeadlessScene::Box(*list.content, "New", {0, 150, 450, 50}, kRed); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    list.scene.runtime.Step(list.scene.runtime.FrameTime());
    // Every graphic of the whole walk that shows on the screen is in the walk that passes over.
    const auto order = list.scene.runtime.Events().DrawOrder();
    const engine::Rect screen{0, 0, 450, 800};
    const auto culled = list.scene.runtime.Events().DrawOrder(screen);
    for (const engine::Graphic* graphic : order) {
      const engine::Rect r = graphic->GetNode().WorldRect();
      const auto mask = engine::MaskClip(graphic->GetNode());
      const engine::Rect seen = r.Intersect(mask ? screen.Intersect(*mask) : screen);
      if (seen.width <= 0 || seen.height <= 0) continue;
      EXPECT_NE(std::find(culled.begin(), culled.end(), graphic), culled.end())
          << what << ": " << graphic->GetNode().Name() << " shows but was passed over";
    }
  }
}

TEST(FrameSkipping, ShapesDrawnFromTheCacheLookLikeTheShapesDrawnDirectly) {
  HeadlessScene scene;
  HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, {0.2F, 0.4F, 0.6F, 1});
  HeadlessScene::Box(*scene.canvas, "Round", {20.3F, 20.6F, 200, 80}, kWhite).cornerRadius = 20;
  HeadlessScene::Box(*scene.canvas, "Glass", {20, 120, 200, 80}, kRed.WithAlpha(0.5F)).cornerRadius = 12;
  auto gradient = std::make_shared<engine::Texture>(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) gradient->SetPixel(x, y, {x / 63.0F, y / 47.0F, 0.5F, x < 8 ? 0.5F : 1.0F});
  }
  auto& photo = HeadlessScene::Box(*scene.canvas, "Photo", {240.4F, 20.2F, 180, 135}, kWhite);
  photo.SetSprite(engine::Sprite::FromTexture(gradient));
  photo.cornerRadius = 16;
  auto& scaled = HeadlessScene::Box(*scene.canvas, "Scaled", {240, 200, 150, 100}, {1, 1, 1, 0.8F});
  scaled.SetSprite(engine::Sprite::FromTexture(gradient));

  const engine::Texture direct = scene.Frame();
  EXPECT_EQ(scene.Frontend().Renderer().Shapes().Size(), 0U) << "a shape is drawn directly the first time";
  (void)scene.Frame();
  const engine::Texture cached = scene.Frame();
  EXPECT_EQ(scene.Frontend().Renderer().Shapes().Size(), 2U) << "the two pictures";
  // Plain rounded shapes and scaled pictures come out the same to a level or two.
  EXPECT_LE(Compare(direct, cached, 0, 0, 230, 110).largest, 2) << "the opaque rounded fill";
  EXPECT_LE(Compare(direct, cached, 0, 110, 230, 100).largest, 2) << "the translucent one";
  EXPECT_LE(Compare(direct, cached, 230, 190, 220, 120).largest, 2) << "the scaled picture";
  // A rounded picture's triangles may pick the neighbouring texel along a seam.
  EXPECT_LT(Compare(direct, cached, 230, 10, 220, 155).beyondFew, 180 * 135 / 50) << "the rounded picture";
}

}  // namespace
}  // namespace frontend_tests
