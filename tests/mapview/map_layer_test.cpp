#include "mapview/map_layer.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "mapview/tile_map.h"
#include "support/map_scene.h"

namespace mapview {
namespace {

using testing::kFunchal;
using testing::MapScene;

// A layer whose things are where they belong places none of them again however many frames pass,
// and also not when its screen is hidden and shown again; a move by code places them at once.
TEST(MapLayerTest, AtHomeNothingIsPlacedAgainUntilTheMapMoves) {
  MapScene scene;
  int placements = 0;
  engine::Node& node = scene.canvas->CreateChild("pointers");
  MapLayer& layer = node.AddComponent<MapLayer>();
  layer.SetMap(*scene.map, [&placements] { ++placements; });
  layer.Placed();
  scene.map->onChangePosition.AddListener([&layer] { layer.MapChanged(); });

  scene.Frames(5);
  EXPECT_EQ(placements, 0) << "a still map";
  node.SetActive(false);
  scene.Frame();
  node.SetActive(true);
  scene.Frames(5);
  EXPECT_EQ(placements, 0) << "shown again";

  scene.map->SetPosition({kFunchal.longitude + 0.01, kFunchal.latitude});
  EXPECT_EQ(placements, 1) << "moved by code";
  EXPECT_EQ(layer.Offset(), engine::Vec2{});
  scene.Frames(3);
  EXPECT_EQ(placements, 1);
}

}  // namespace
}  // namespace mapview
