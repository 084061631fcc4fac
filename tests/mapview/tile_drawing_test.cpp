// Offline tiles drawn on workers while the map goes on: a wheel zoom shows the tiles of the level
// memory holds, scaled, until the new level's come, then those; no frame waits for a drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <thread>

#include "engine/node.h"
#include "engine/testing/input_driver.h"
#include "mapview/tile_map.h"
#include "support/held_draw.h"
#include "support/map_scene.h"

namespace mapview {
namespace {

using testing::HeldDraw;
using testing::MapScene;

constexpr float kNotch = engine::kWheelAxisPerNotch;
constexpr char kStyle[] = "google.terrain";

struct TileOrder {
  bool operator()(const TileId& a, const TileId& b) const { return std::tie(a.zoom, a.x, a.y) < std::tie(b.zoom, b.x, b.y); }
};
using ShownSprites = std::map<TileId, std::shared_ptr<engine::Sprite>, TileOrder>;

class TileDrawingTest : public ::testing::Test {
 protected:
  TileDrawingTest() : draw_(testing::SharedBasemap()), scene_(MapScene::FunchalView(), {}, false, {}, draw_.Function()) {}
  // A test that failed with the gate shut lets the workers go before the map waits for them.
  ~TileDrawingTest() override { draw_.Open(); }

  // The sprite each tile image of the view shows, by its tile; nullptr where it shows nothing.
  ShownSprites Shown() const {
    ShownSprites shown;
    const auto slots = scene_.Slots();
    const auto& images = scene_.map->TileLayer()->Children();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const engine::Node& node = *images.at(i);
      shown[slots[i].tile] = node.ActiveSelf() ? node.GetComponent<engine::Image>()->GetSprite() : nullptr;
    }
    return shown;
  }
  std::vector<const engine::Image*> ShownStandIns() const {
    std::vector<const engine::Image*> shown;
    for (const auto& child : scene_.map->StandInLayer()->Children()) {
      if (child->ActiveSelf()) shown.push_back(child->GetComponent<engine::Image>());
    }
    return shown;
  }
  // Every tile of the view shows its own drawing, the bytes the basemap gives it.
  void ExpectSharp() const {
    for (const auto& [tile, sprite] : Shown()) {
      ASSERT_NE(sprite, nullptr) << tile.zoom << "/" << tile.x << "/" << tile.y;
      EXPECT_EQ(sprite->rect.width, static_cast<float>(kTileSize));
      EXPECT_EQ(sprite->texture->Pixels(), testing::SharedBasemap()->RenderTile(tile, kStyle).Pixels());
    }
    EXPECT_TRUE(ShownStandIns().empty());
  }
  void Wheel(float notches) { engine::testing::WheelAt(scene_.runtime, scene_.ScreenCentre(), notches * kNotch); }

  HeldDraw draw_;
  MapScene scene_;
};

TEST_F(TileDrawingTest, AWheelZoomShowsTheParentScaledUntilTheSharpTilesComeAndNoFrameWaits) {
  ASSERT_TRUE(scene_.FramesUntilTilesDrawn());
  ExpectSharp();
  const auto level12 = Shown();

  draw_.Shut();
  Wheel(1);
  ASSERT_EQ(scene_.map->Zoom(), 13);
  // Frames go on while every drawing is held; each tile shows its quarter of its parent.
  scene_.Frames(5);
  const auto zoomedIn = Shown();
  for (const auto& [tile, sprite] : zoomedIn) {
    ASSERT_NE(sprite, nullptr);
    const auto parent = level12.find({12, tile.x / 2, tile.y / 2});
    ASSERT_NE(parent, level12.end()) << "zooming in about the centre keeps within the parents shown";
    EXPECT_EQ(sprite->texture, parent->second->texture);
    EXPECT_EQ(sprite->rect.x, static_cast<float>(tile.x % 2 * kTileSize / 2));
    EXPECT_EQ(sprite->rect.y, static_cast<float>(tile.y % 2 * kTileSize / 2));
    EXPECT_EQ(sprite->rect.width, static_cast<float>(kTileSize / 2));
  }
  EXPECT_EQ(scene_.map->Tiles().DrawingsPending(), static_cast<int>(zoomedIn.size()));

  draw_.Open();
  ASSERT_TRUE(scene_.FramesUntilTilesDrawn());
  ExpectSharp();
  EXPECT_FALSE(draw_.TimedOut());
  const auto threads = draw_.Threads();
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0U) << "no tile drawn on the main thread";

  // Back out: memory still holds the level, so it shows at once with nothing drawn.
  draw_.Shut();
  const std::size_t drawn = draw_.Tiles().size();
  Wheel(-1);
  ASSERT_EQ(scene_.map->Zoom(), 12);
  for (const auto& [tile, sprite] : Shown()) {
    ASSERT_TRUE(level12.count(tile)) << "the view of level 12 is the one shown before";
    EXPECT_EQ(sprite, level12.at(tile));
  }
  EXPECT_EQ(draw_.Tiles().size(), drawn);

  // One more out: the tiles whose four children memory holds show them, each on its quarter.
  Wheel(-1);
  ASSERT_EQ(scene_.map->Zoom(), 11);
  scene_.Frames(3);
  const auto standIns = ShownStandIns();
  ASSERT_FALSE(standIns.empty());
  EXPECT_EQ(standIns.size() % 4, 0U);
  for (const engine::Image* piece : standIns) {
    const auto& sprite = piece->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(piece->GetNode().Size(), (engine::Vec2{kTileSize / 2.0F, kTileSize / 2.0F}));
    const bool child = std::any_of(level12.begin(), level12.end(), [&](const auto& entry) { return entry.second == sprite; });
    EXPECT_TRUE(child) << "a piece is a tile of level 12, whole";
  }
  const auto centre = scene_.map->PositionAtScreenPoint(scene_.ScreenCentre());
  const TileId middle = TileAt(centre, 11);
  EXPECT_EQ(Shown().at(middle), nullptr) << "the tile under the centre is stood in for by its children";
  draw_.Open();
  ASSERT_TRUE(scene_.FramesUntilTilesDrawn());
  ExpectSharp();
  EXPECT_FALSE(draw_.TimedOut());
}

TEST_F(TileDrawingTest, NotchesFasterThanTheDrawingsDropTheLevelsPassedAndStandInFromFurtherUp) {
  ASSERT_TRUE(scene_.FramesUntilTilesDrawn());
  const auto level12 = Shown();
  draw_.Shut();
  for (int notch = 0; notch < 3; ++notch) {
    Wheel(1);
    scene_.Frame();
  }
  ASSERT_EQ(scene_.map->Zoom(), 15);
  const auto shown = Shown();
  // Only the tiles of the level shown wait to be drawn: those of 13 and 14 were dropped.
  EXPECT_EQ(scene_.map->Tiles().DrawingsPending(), static_cast<int>(shown.size()));
  for (const auto& [tile, sprite] : shown) {
    ASSERT_NE(sprite, nullptr);
    const auto ancestor = level12.find({12, tile.x / 8, tile.y / 8});
    ASSERT_NE(ancestor, level12.end());
    EXPECT_EQ(sprite->texture, ancestor->second->texture);
    EXPECT_EQ(sprite->rect.width, static_cast<float>(kTileSize / 8));
    EXPECT_EQ(sprite->rect.x, static_cast<float>(tile.x % 8 * kTileSize / 8));
  }
  draw_.Open();
  ASSERT_TRUE(scene_.FramesUntilTilesDrawn());
  ExpectSharp();
  EXPECT_FALSE(draw_.TimedOut());
}

TEST_F(TileDrawingTest, AMapClosedWhileTilesAreHeldWaitsForTheWorkersAndKeepsNothing) {
  std::weak_ptr<engine::Texture> held;
  {
    std::jthread opener;
    MapScene scene(MapScene::FunchalView(), {}, false, {}, draw_.Function());
    ASSERT_TRUE(scene.FramesUntilTilesDrawn());
    held = scene.map->TileLayer()->Child(0).GetComponent<engine::Image>()->GetSprite()->texture;
    draw_.Shut();
    engine::testing::WheelAt(scene.runtime, scene.ScreenCentre(), kNotch);
    ASSERT_GT(scene.map->Tiles().DrawingsPending(), 0);
    // Opened while the map goes, so it goes with drawings in hand.
    opener = std::jthread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      draw_.Open();
    });
  }
  EXPECT_FALSE(draw_.TimedOut());
  EXPECT_TRUE(held.expired()) << "the tiles went with the map";
}

}  // namespace
}  // namespace mapview
