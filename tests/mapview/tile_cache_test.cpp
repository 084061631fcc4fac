/*
 * Tests the tile caches from the inside out: the in-memory LRU cache, the disk cache over a
 * temporary folder, and the tile source that draws offline tiles on workers. The disk tests open
 * several caches on one folder to play restarts, and change files directly between them. The tile
 * source test counts drawings to tell a picture served from memory from one drawn again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/runtime.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "mapview/lru_cache.h"
#include "mapview/tile_disk_cache.h"
#include "mapview/tile_source.h"
#include "support/map_scene.h"

namespace mapview {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value) { return std::vector<std::uint8_t>(count, value); }

// With no cost given each entry counts as one, so a bound of 3 means three entries. Finding "a"
// leaves "b" the oldest, and "d" pushes it out. Finding "a" again and replacing "c" then leave "d"
// the oldest, so "e" evicts that.
TEST(LruCacheTest, TheLeastRecentlyUsedGoFirstAndTheBoundHolds) {
  LruCache<int> cache(3);
  cache.Put("a", 1);
  cache.Put("b", 2);
  cache.Put("c", 3);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Put("d", 4), std::vector<std::string>{"b"});
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_EQ(*cache.Find("a"), 1);
  cache.Put("c", 30);
  EXPECT_EQ(cache.Put("e", 5), std::vector<std::string>{"d"});
  EXPECT_EQ(cache.Count(), 3U);
  EXPECT_EQ(*cache.Find("c"), 30);

  LruCache<int> bytes(100);
  bytes.Put("small", 0, 40);
  bytes.Put("medium", 0, 50);
  // 40 + 50 + 60 is 150, over the bound of 100. Dropping "small" leaves 110, still too much, so
  // "medium" goes as well and 60 remains.
  EXPECT_EQ(bytes.Put("large", 0, 60), (std::vector<std::string>{"small", "medium"}));
  EXPECT_EQ(bytes.TotalCost(), 60U);
  // An entry costing more than the whole bound is not kept: the older entries go first, then the
  // new one, and Put names both.
  EXPECT_EQ(bytes.Put("huge", 0, 500), (std::vector<std::string>{"large", "huge"}));
  EXPECT_EQ(bytes.TotalCost(), 0U);
}

class TileDiskCacheTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return data_.Path() / "tiles"; }
  engine::testing::TempDataFolder data_;
};

TEST_F(TileDiskCacheTest, ATileStoredIsThereAfterARestart) {
  {
    // The inner scope ends this cache before the next one opens, so what the second finds can only
    // come from the folder.
    TileDiskCache cache(Folder(), 1000);
    cache.Store("t_12_1_2", Bytes(10, 7));
    EXPECT_TRUE(cache.Contains("t_12_1_2"));
  }
  TileDiskCache reopened(Folder(), 1000);
  EXPECT_EQ(reopened.Bytes(), 10U);
  const auto loaded = reopened.Load("t_12_1_2");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, Bytes(10, 7));
  EXPECT_FALSE(reopened.Load("t_12_9_9").has_value());
  // Nothing half-written is left behind.
  for (const auto& entry : fs::directory_iterator(Folder())) EXPECT_NE(entry.path().extension(), ".tmp");
}

TEST_F(TileDiskCacheTest, AFileLargerThanAnyTileIsRemovedAndATemporaryFileGoesAtTheStart) {
  {
    // The bound is four times the largest tile, so the file grown below is refused for its own
    // size and not because the folder is full.
    TileDiskCache cache(Folder(), 4 * kMaxTileBytes);
    cache.Store("big", Bytes(10, 1));
  }
  fs::resize_file(Folder() / "big", kMaxTileBytes + 1);
  std::ofstream(Folder() / "half.tmp") << "killed";
  TileDiskCache reopened(Folder(), 4 * kMaxTileBytes);
  // Checked before any Load, which shows that opening the cache is what clears temporary files.
  EXPECT_FALSE(fs::exists(Folder() / "half.tmp"));
  EXPECT_FALSE(reopened.Load("big").has_value());
  EXPECT_FALSE(reopened.Contains("big"));
  EXPECT_FALSE(fs::exists(Folder() / "big"));
}

TEST_F(TileDiskCacheTest, TheLeastRecentlyUsedFilesGoOnceTheBoundIsPassed) {
  // The bound has room for two files of 100 bytes. Loading "a" makes "b" the oldest, so storing
  // "c" brings the total to 300 and "b" goes, leaving 200.
  TileDiskCache cache(Folder(), 250);
  cache.Store("a", Bytes(100, 1));
  cache.Store("b", Bytes(100, 2));
  ASSERT_TRUE(cache.Load("a").has_value());
  cache.Store("c", Bytes(100, 3));
  EXPECT_FALSE(cache.Contains("b"));
  EXPECT_FALSE(fs::exists(Folder() / "b"));
  EXPECT_TRUE(fs::exists(Folder() / "a"));
  EXPECT_LE(cache.Bytes(), 250U);

  // After a restart the order of use still holds: the older file goes first.
  fs::last_write_time(Folder() / "a", fs::file_time_type::clock::now() - std::chrono::hours(1));
  // The new cache takes the order of use from the files' write times. With "a" set an hour back,
  // storing "d" removes "a" and keeps "c".
  TileDiskCache reopened(Folder(), 250);
  reopened.Store("d", Bytes(100, 4));
  EXPECT_FALSE(reopened.Contains("a"));
  EXPECT_TRUE(reopened.Contains("c"));
  EXPECT_TRUE(reopened.Contains("d"));

  // A smaller bound trims the folder when the cache opens, oldest first.
  fs::last_write_time(Folder() / "c", fs::file_time_type::clock::now() - std::chrono::minutes(30));
  // The folder holds "c" and "d", 200 bytes against a bound of 150, so the older "c" is dropped
  // without any Store.
  TileDiskCache smaller(Folder(), 150);
  EXPECT_EQ(smaller.Count(), 1U);
  EXPECT_TRUE(smaller.Contains("d"));
}

TEST_F(TileDiskCacheTest, AFileRemovedBehindTheCachesBackIsAMiss) {
  TileDiskCache cache(Folder(), 1000);
  cache.Store("gone", Bytes(5, 1));
  fs::remove(Folder() / "gone");
  // The failed Load also drops the entry and takes its 5 bytes off the total.
  EXPECT_FALSE(cache.Load("gone").has_value());
  EXPECT_FALSE(cache.Contains("gone"));
  EXPECT_EQ(cache.Bytes(), 0U);
}

// Asks for the tiles alone and pumps until the drawing workers have brought them.
bool DrawnAlone(TileSource& source, std::string_view style, TileId tile) {
  source.SetWanted(style, {tile});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A tile already in memory returns at once, without a pump. Otherwise finished drawings are
  // taken in by Pump on this thread, so sleeping alone would not be enough.
  while (source.SpriteFor(tile, style) == nullptr) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    source.Pump();
  }
  return true;
}

TEST(TileSourceMemoryTest, AnOfflineTileIsDrawnOnceAndThenServedFromMemoryUntilEvicted) {
  engine::Runtime runtime;
  TileSourceSettings settings;
  settings.memoryTiles = 2;
  // Atomic because the drawing workers raise it while the test reads it. It and the basemap are
  // declared before the source, so they outlive the callback that refers to them.
  std::atomic<int> draws = 0;
  const auto basemap = testing::SharedBasemap();
  TileSource source(runtime, basemap, settings, nullptr, {}, [&](TileId tile, std::string_view style) {
    ++draws;
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(basemap->RenderTile(tile, style)));
  });
  const TileId a{12, 1887, 1652};
  EXPECT_EQ(source.SpriteFor(a, "google.terrain"), nullptr) << "not drawn before the view wants it";
  ASSERT_TRUE(DrawnAlone(source, "google.terrain", a));
  const auto first = source.SpriteFor(a, "google.terrain");
  EXPECT_EQ(source.SpriteFor(a, "google.terrain"), first);
  // The style is part of what identifies a picture: the same tile in another style is a second
  // drawing.
  ASSERT_TRUE(DrawnAlone(source, "google.satellite", a));
  EXPECT_NE(source.SpriteFor(a, "google.satellite"), first);
  EXPECT_EQ(draws, 2);
  // The bound grew to kLevelsInMemory views of one tile; as many more tiles push the first out.
  for (int i = 1; i <= static_cast<int>(TileSource::kLevelsInMemory); ++i) {
    ASSERT_TRUE(DrawnAlone(source, "google.terrain", {12, a.x + i, a.y}));
  }
  EXPECT_EQ(source.SpriteFor(a, "google.terrain"), nullptr);
  ASSERT_TRUE(DrawnAlone(source, "google.terrain", a));
  const auto redrawn = source.SpriteFor(a, "google.terrain");
  // The test still holds the first sprite, so its address cannot be reused and a different pointer
  // proves a new picture. The pixels must match all the same.
  EXPECT_NE(redrawn, first);
  EXPECT_EQ(redrawn->texture->Pixels(), first->texture->Pixels());
  // Two styles of the first tile, one drawing for each tile in the loop, and one more for the
  // evicted tile.
  EXPECT_EQ(draws, 2 + static_cast<int>(TileSource::kLevelsInMemory) + 1);
  EXPECT_FALSE(source.HasOnlineTiles("google.terrain"));
}

}  // namespace
}  // namespace mapview
