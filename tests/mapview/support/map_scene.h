// A headless scene with one map view filling a 450 x 800 screen inside a canvas named "Canvas",
// built the way the app builds it, over the committed coastline. Online tiles are on when the
// settings give URL templates and the scene is made with an HTTP client. No frame has run yet:
// the tiles are placed, and downloads start with the first frame.
#pragma once

#include <memory>
#include <string>

#include "engine/http/http_client.h"
#include "engine/math.h"
#include "engine/runtime.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "engine/widgets.h"
#include "mapview/map_view.h"
#include "mapview/offline_basemap.h"
#include "mapview/tile_decoder.h"
#include "mapview/tile_source.h"

namespace mapview::testing {

// The committed coastline's basemap, read once.
std::shared_ptr<const OfflineBasemap> SharedBasemap();

// A picture of one colour.
std::shared_ptr<engine::Texture> SolidPicture(int width, int height, engine::Color color);

// A 256 x 256 PNG of one colour, as a tile server sends it.
std::string SolidPng(engine::Color color);

inline constexpr GeoPosition kFunchal{-16.91, 32.65};

class MapScene {
 public:
  // decode and draw, when given, stand for the tile source's own decoding and drawing on its workers.
  explicit MapScene(const MapViewSettings& view = FunchalView(), TileSourceSettings tiles = {}, bool online = false,
                    TileDecoder::Decode decode = {}, TileSource::DrawTile draw = {});
  ~MapScene();

  static MapViewSettings FunchalView();

  void Frame() { runtime.Step(runtime.FrameTime()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until the drawing workers have brought every offline tile the view asked for,
  // which the frame that takes them in shows (false after 10 s).
  bool FramesUntilTilesDrawn();
  // The tiles the map's view covers, in the order of its tile images.
  [[nodiscard]] std::vector<TileSlot> Slots() const;
  [[nodiscard]] engine::Vec2 ScreenCentre() const { return runtime.ScreenSize() / 2.0F; }

  engine::testing::PlatformDoubles doubles;
  engine::Runtime runtime{{450.0F, 800.0F}};
  std::unique_ptr<engine::HttpClient> http;
  engine::Node* canvas = nullptr;
  engine::Node* mapNode = nullptr;
  TileMap* map = nullptr;
  MarkerManager* markers = nullptr;
  DrawingLayer* drawing = nullptr;
  LocationService* location = nullptr;
  MapInertia* inertia = nullptr;
};

}  // namespace mapview::testing
