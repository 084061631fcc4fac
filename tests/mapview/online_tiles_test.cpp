// Online tiles against a loopback tile server: arrival, the caches, failures that fall back to
// the offline basemap, and the request queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/sdl/services/image_codec.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "mapview/coastline.h"
#include "mapview/tile_map.h"
#include "loopback_server.h"
#include "support/map_scene.h"

namespace mapview {
namespace {

using namespace std::chrono_literals;
using brelmo_test::Answer;
using brelmo_test::LoopbackServer;
using testing::MapScene;
using brelmo_test::PumpFor;
using brelmo_test::PumpUntil;

constexpr engine::Color kRed = {1.0F, 0.0F, 0.0F, 1.0F};

class OnlineTilesTest : public ::testing::Test {
 protected:
  OnlineTilesTest() : server_([this](const std::string&) { return TilePng(); }) {}

  // The server answers on its own thread: it only copies the picture encoded here beforehand.
  [[nodiscard]] Answer TilePng() const { return {200, redPng_, "image/png"}; }
  [[nodiscard]] Answer HeldTilePng() const { return {200, redPng_, "image/png", true}; }

  TileSourceSettings Settings() const {
    TileSourceSettings settings;
    settings.urlTemplates["google.terrain"] = server_.BaseUrl() + "/tiles/{z}/{x}/{y}.png?key={key}";
    settings.key = "k&y";
    settings.attribution = "Tiles by Loopback";
    settings.cacheFolder = cacheData_.Path() / "tiles";
    settings.retrySeconds = 0.5;
    settings.requestTimeoutSeconds = 2.0;
    return settings;
  }
  std::unique_ptr<MapScene> Scene(TileSourceSettings settings) {
    return std::make_unique<MapScene>(MapScene::FunchalView(), std::move(settings), true);
  }
  std::unique_ptr<MapScene> Scene() { return Scene(Settings()); }

  static std::vector<const engine::Image*> ShownTiles(const MapScene& scene) {
    std::vector<const engine::Image*> shown;
    for (const auto& child : scene.map->TileLayer()->Children()) {
      if (child->ActiveSelf()) shown.push_back(child->GetComponent<engine::Image>());
    }
    return shown;
  }
  static bool IsOnline(const engine::Image* tile) { return tile->GetSprite()->texture->GetPixel(0, 0) == kRed; }
  static bool AllOnline(const MapScene& scene) {
    const auto tiles = ShownTiles(scene);
    return !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), IsOnline);
  }
  static bool NoneOnline(const MapScene& scene) {
    const auto tiles = ShownTiles(scene);
    return !tiles.empty() && std::none_of(tiles.begin(), tiles.end(), IsOnline);
  }
  int RequestsFor(const std::string& tilePath) const {
    const auto requests = server_.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const std::string& target) {
      return target.rfind(tilePath, 0) == 0;
    }));
  }
  static std::string PathOf(TileId tile) {
    return "/tiles/" + std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" + std::to_string(tile.y) + ".png";
  }

  engine::testing::TempDataFolder cacheData_;
  const std::string redPng_ = testing::SolidPng(kRed);
  LoopbackServer server_;
};

TEST_F(OnlineTilesTest, TilesArriveInPlaceOfTheBasemapWithTheirCredit) {
  auto scene = Scene();
  EXPECT_TRUE(NoneOnline(*scene));
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  const auto requests = server_.Requests();
  ASSERT_FALSE(requests.empty());
  // One request per tile, the key escaped into its placeholder.
  EXPECT_EQ(requests.size(), ShownTiles(*scene).size());
  EXPECT_NE(std::find(requests.begin(), requests.end(), PathOf(TileAt(testing::kFunchal, 12)) + "?key=k%26y"),
            requests.end());
  engine::Node& credit = *scene->map->AttributionNode();
  EXPECT_TRUE(credit.ActiveInHierarchy());
  EXPECT_EQ(credit.Child(0).GetComponent<engine::Text>()->GetText(), "Tiles by Loopback");
  // A style without a template has no online tiles, and credits the offline basemap's coastline.
  scene->map->SetStyle("google.satellite");
  EXPECT_TRUE(NoneOnline(*scene));
  EXPECT_TRUE(credit.ActiveSelf());
  EXPECT_EQ(credit.Child(0).GetComponent<engine::Text>()->GetText(), mapview::Coastline::kCredit);
}

TEST_F(OnlineTilesTest, DownloadedTilesComeFromTheDiskAfterARestart) {
  {
    auto scene = Scene();
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  }
  const std::size_t before = server_.Requests().size();
  server_.SetResponder([](const std::string&) { return Answer{500, "down", "text/plain"}; });
  auto restarted = Scene();
  EXPECT_TRUE(AllOnline(*restarted));
  PumpFor(restarted->runtime, 100ms);
  EXPECT_EQ(server_.Requests().size(), before);
}

TEST_F(OnlineTilesTest, AMissingTileShowsTheBasemapAndIsTriedAgainLater) {
  for (const Answer& failure : {Answer{404, "no such tile"}, Answer{200, "<html>not a picture</html>", "image/png"}}) {
    server_.SetResponder([failure](const std::string&) { return failure; });
    auto scene = Scene();
    const std::string centre = PathOf(TileAt(testing::kFunchal, 12));
    const int earlier = RequestsFor(centre);
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] {
      return RequestsFor(centre) == earlier + 1 && scene->map->Tiles().DownloadsInFlight() == 0;
    }));
    EXPECT_TRUE(NoneOnline(*scene));
    // Not before the retry time, which is half a second of the map's time (30 frames).
    scene->Frames(10);
    EXPECT_EQ(RequestsFor(centre), earlier + 1);
    server_.SetResponder([this](const std::string&) { return TilePng(); });
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
    EXPECT_EQ(RequestsFor(centre), earlier + 2);
    scene.reset();
    std::filesystem::remove_all(cacheData_.Path() / "tiles");
  }
}

// What a hostile or broken tile server sends instead of a tile.
struct HostileTile {
  const char* what;
  std::string body;
  bool chunked = false;
};

std::vector<HostileTile> HostileTiles() {
  const auto png = [](int width, int height) {
    const std::vector<std::uint8_t> bytes = engine::sdl::EncodePng(engine::Texture(width, height));
    return std::string(bytes.begin(), bytes.end());
  };
  std::string damaged = png(256, 256);
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
  return {
      {"a picture larger than a tile", png(1024, 1024)},
      {"a picture wider than a tile", png(4096, 8)},
      {"an SVG", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"><rect width="9" height="9"/></svg>)"},
      {"a PNG with a damaged block", damaged},
      {"a body past the bound", png(256, 256) + std::string(kMaxTileBytes, '\0')},
      {"a stream past the bound", std::string(4 * kMaxTileBytes, 'x'), true},
  };
}

TEST_F(OnlineTilesTest, AHostileTileIsRefusedNeverCachedAndLoggedOnceWithoutLibraryNoise) {
  for (const HostileTile& hostile : HostileTiles()) {
    SCOPED_TRACE(hostile.what);
    Answer answer{200, hostile.body, "image/png"};
    answer.chunked = hostile.chunked;
    server_.SetResponder([answer](const std::string&) { return answer; });
    TileSourceSettings settings = Settings();
    settings.retrySeconds = 0.05;
    engine::LogCapture log;
    auto scene = Scene(settings);
    const TileId centre = TileAt(testing::kFunchal, 12);
    const std::size_t before = server_.Requests().size();
    const int earlier = RequestsFor(PathOf(centre));
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return RequestsFor(PathOf(centre)) >= earlier + 3; }));
    const std::string noise = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(NoneOnline(*scene));
    EXPECT_TRUE(std::filesystem::is_empty(cacheData_.Path() / "tiles"));
    // The centre tile was tried three times and reported once; no tile more than once.
    const std::string centreName =
        "/" + std::to_string(centre.zoom) + "/" + std::to_string(centre.x) + "/" + std::to_string(centre.y) + " ";
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [&](const engine::LogEntry& entry) { return entry.text.find(centreName) != std::string::npos; }),
              1);
    const auto requests = server_.Requests();
    const std::set<std::string> tiles(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end());
    EXPECT_LE(static_cast<std::size_t>(log.Count(engine::LogLevel::Warning)), tiles.size());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(noise.find("libpng"), std::string::npos) << noise;
    scene.reset();
  }
}

TEST_F(OnlineTilesTest, ACachedTileThatNoLongerDecodesIsRemovedAndNotReadAgain) {
  {
    auto scene = Scene();
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  }
  const std::vector<std::uint8_t> oversized = engine::sdl::EncodePng(engine::Texture(1024, 1024));
  std::size_t damaged = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cacheData_.Path() / "tiles")) {
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(oversized.data()), static_cast<std::streamsize>(oversized.size()));
    ++damaged;
  }
  ASSERT_GT(damaged, 0U);
  server_.SetResponder([](const std::string&) { return Answer{500, "down", "text/plain"}; });
  engine::LogCapture log;
  {
    auto restarted = Scene();
    PumpFor(restarted->runtime, 100ms);
    EXPECT_TRUE(NoneOnline(*restarted));
  }
  EXPECT_TRUE(std::filesystem::is_empty(cacheData_.Path() / "tiles"));
  EXPECT_EQ(static_cast<std::size_t>(log.Count(engine::LogLevel::Warning)), damaged);
}

TEST_F(OnlineTilesTest, ATimedOutTileShowsTheBasemapAndIsTriedAgain) {
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  TileSourceSettings settings = Settings();
  settings.requestTimeoutSeconds = 0.2;
  auto scene = Scene(settings);
  const std::string centre = PathOf(TileAt(testing::kFunchal, 12));
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return RequestsFor(centre) >= 2; }, 5s));
  EXPECT_TRUE(NoneOnline(*scene));
  server_.Release();
}

TEST_F(OnlineTilesTest, AFewRequestsAtOnceNearestTheCentreFirst) {
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  auto scene = Scene();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Held() == 4; }));
  PumpFor(scene->runtime, 100ms);
  EXPECT_EQ(server_.Held(), 4);
  EXPECT_EQ(scene->map->Tiles().DownloadsInFlight(), 4);
  // The four nearest tiles of the view: the first four of its nearest-first cover.
  MapTransform view;
  view.SetZoom(12);
  view.SetCentre(testing::kFunchal);
  view.SetViewSize({450.0F, 800.0F});
  const auto slots = view.VisibleTiles();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(scene->map->Tiles().IsDownloading(slots[static_cast<std::size_t>(i)].tile, "google.terrain")) << i;
  }
  server_.Release();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

TEST_F(OnlineTilesTest, DownloadsOfTilesThatLeftTheViewAreDropped) {
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  auto scene = Scene();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Held() == 4; }));
  const TileId old = TileAt(testing::kFunchal, 12);
  ASSERT_TRUE(scene->map->Tiles().IsDownloading(old, "google.terrain"));
  const GeoPosition lisbon{-9.14, 38.72};
  scene->map->SetPosition(lisbon);
  EXPECT_FALSE(scene->map->Tiles().IsDownloading(old, "google.terrain"));
  EXPECT_EQ(scene->map->Tiles().DownloadsInFlight(), 0);
  scene->Frame();
  EXPECT_TRUE(scene->map->Tiles().IsDownloading(TileAt(lisbon, 12), "google.terrain"));
  server_.Release();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  // The dropped Madeira tiles were not kept.
  scene->map->SetPosition(testing::kFunchal);
  EXPECT_TRUE(NoneOnline(*scene));
}

TEST_F(OnlineTilesTest, WithoutANetworkNothingIsAskedAndTheMapStillWorks) {
  auto scene = Scene();
  scene->doubles.device.reachability = engine::NetworkReachability::NotReachable;
  PumpFor(scene->runtime, 100ms);
  scene->map->PanBy({300.0F, 0.0F});
  PumpFor(scene->runtime, 100ms);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_FALSE(ShownTiles(*scene).empty());
  scene->doubles.device.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

}  // namespace
}  // namespace mapview
