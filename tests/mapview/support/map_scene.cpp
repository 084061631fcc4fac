/*
 * Puts together a headless scene around one map view and gives tests the means to step it. The
 * constructor wires platform doubles, an optional HTTP client, the canvas and the tile source,
 * then keeps pointers to the parts of the view. Tests advance it by frames, and the destructor
 * takes the map down while the runtime and client still exist.
 */
#include "map_scene.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/node.h"
#include "engine/image/image_codec.h"
#include "mapview/coastline.h"

namespace mapview::testing {

std::shared_ptr<const OfflineBasemap> SharedBasemap() {
  static const auto basemap = std::make_shared<const OfflineBasemap>(Coastline::Load(BRELMO_COASTLINE_FILE));
  return basemap;
}

std::shared_ptr<engine::Texture> SolidPicture(int width, int height, engine::Color color) {
  auto texture = std::make_shared<engine::Texture>(width, height);
  texture->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color));
  return texture;
}

std::string SolidPng(engine::Color color) {
  const std::vector<std::uint8_t> bytes = engine::EncodePng(*SolidPicture(kTileSize, kTileSize, color));
  // The iterator pair picks the range constructor, so zero bytes in the PNG are kept.
  return {bytes.begin(), bytes.end()};
}

MapViewSettings MapScene::FunchalView() {
  MapViewSettings view;
  view.centre = kFunchal;
  view.zoom = 12;
  return view;
}

MapScene::MapScene(const MapViewSettings& view, TileSourceSettings tiles, bool online, TileDecoder::Decode decode,
                   TileSource::DrawTile draw) {
  runtime.SetPlatform(doubles.Services());
  if (online) http = std::make_unique<engine::HttpClient>(runtime);
  canvas = &runtime.Root().CreateChild("Canvas");
  canvas->Stretch();
  canvas->AddComponent<engine::Canvas>();
  mapNode = &canvas->CreateChild("Map");
  auto source = std::make_unique<TileSource>(runtime, SharedBasemap(), std::move(tiles), http.get(), std::move(decode),
                                             std::move(draw));
  // The source borrows the client by raw pointer, null when offline, so the scene must keep http
  // alive while the map exists.
  const MapViewParts parts = BuildMapView(*mapNode, view, std::move(source));
  map = &parts.map;
  markers = &parts.markers;
  drawing = &parts.drawing;
  location = &parts.location;
  inertia = &parts.inertia;
}

// One frame runs even when nothing is pending. The wait is real time, and the short sleep lets the
// workers run between frames.
bool MapScene::FramesUntilTilesDrawn() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  Frame();
  while (map->Tiles().DrawingsPending() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame();
  }
  // The frame that took the last ones in shows them.
  return true;
}

std::vector<TileSlot> MapScene::Slots() const {
  MapTransform view;
  view.SetZoom(map->Zoom());
  view.SetCentre(map->Position());
  view.SetViewSize(mapNode->Size());
  return view.VisibleTiles();
}

MapScene::~MapScene() {
  // The map's downloads go before the client does.
  mapNode->Destroy();
  // Members are destroyed only after this body, so this frame still has a live client.
  Frame();
}

}  // namespace mapview::testing
