// Online tiles against a loopback tile server: arrival, the caches, failures that fall back to
// the offline basemap, and the request queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/image/image_codec.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "mapview/tile_map.h"
#include "loopback_server.h"
#include "support/held_decode.h"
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
    settings.offlineAttribution = "Coastline: GSHHG (LGPL), \u00a9 OpenStreetMap contributors";
    settings.cacheFolder = cacheData_.Path() / "tiles";
    settings.retrySeconds = 0.5;
    // Far longer than a loopback answer takes even in a sanitizer build on a loaded machine, so only
    // the time-out test below ever sees one.
    settings.requestTimeoutSeconds = 20.0;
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
  // Every tile of the view shows (the basemap is drawn on workers, so a tile may show nothing for
  // a frame or two), and all or none of them are the provider's.
  static bool AllOnline(const MapScene& scene) {
    const auto tiles = ShownTiles(scene);
    return !tiles.empty() && tiles.size() == scene.Slots().size() && std::all_of(tiles.begin(), tiles.end(), IsOnline);
  }
  static bool NoneOnline(const MapScene& scene) {
    const auto tiles = ShownTiles(scene);
    return !tiles.empty() && tiles.size() == scene.Slots().size() && std::none_of(tiles.begin(), tiles.end(), IsOnline);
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
  // The answers wait until the basemap, drawn on the workers, shows.
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  auto scene = Scene();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return NoneOnline(*scene); }));
  server_.Release();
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
  ASSERT_TRUE(scene->FramesUntilTilesDrawn());
  EXPECT_TRUE(NoneOnline(*scene));
  EXPECT_TRUE(credit.ActiveSelf());
  EXPECT_EQ(credit.Child(0).GetComponent<engine::Text>()->GetText(), Settings().offlineAttribution);
}

TEST_F(OnlineTilesTest, TheCreditNamesWhatTheViewDrawsTheOfflineMapTheProviderOrBoth) {
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  TileSourceSettings settings = Settings();
  settings.offlineAttribution = "Coast: GSHHG";
  auto scene = Scene(std::move(settings));
  const engine::Node& credit = *scene->map->AttributionNode();
  const auto shown = [&] { return credit.Child(0).GetComponent<engine::Text>()->GetText(); };
  // Online tiles configured, none come yet: the basemap is drawn, and credited.
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return NoneOnline(*scene) && server_.Held() == 2; }));
  EXPECT_TRUE(credit.ActiveSelf());
  EXPECT_EQ(shown(), "Coast: GSHHG");
  EXPECT_FALSE(scene->map->Tiles().CreditsProvider("google.terrain"));
  server_.Release();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  EXPECT_EQ(shown(), "Tiles by Loopback");
  scene->map->SetStyle("google.satellite");
  scene->runtime.Step(0.0);
  EXPECT_TRUE(credit.ActiveSelf());
  EXPECT_EQ(shown(), "Coast: GSHHG");
  scene->map->SetStyle("google.terrain");
  scene->runtime.Step(0.0);
  EXPECT_EQ(shown(), "Tiles by Loopback");
  // A pan brings in tiles not yet downloaded: both credits while both kinds show.
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  scene->map->PanBy({-200.0F, 0.0F});
  scene->runtime.Step(0.0);
  EXPECT_EQ(shown(), "Tiles by Loopback \u00b7 Coast: GSHHG");
}

TEST_F(OnlineTilesTest, DownloadedTilesComeFromTheDiskAfterARestart) {
  {
    auto scene = Scene();
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  }
  const std::size_t before = server_.Requests().size();
  server_.SetResponder([](const std::string&) { return Answer{500, "down", "text/plain"}; });
  auto restarted = Scene();
  // Decoded on the worker, so they show a frame or two after the basemap, with no request.
  ASSERT_TRUE(PumpUntil(restarted->runtime, [&] { return AllOnline(*restarted); }));
  PumpFor(restarted->runtime, 100ms);
  EXPECT_TRUE(AllOnline(*restarted));
  EXPECT_EQ(server_.Requests().size(), before);
}

TEST_F(OnlineTilesTest, AStaleTileIsAskedForWithItsETagAndA304KeepsItWithoutADownload) {
  std::int64_t clock = 1'700'000'000;
  int downloads = 0;
  server_.SetResponder([this, &downloads](const std::string&, const brelmo_test::RequestHeaders& headers) {
    if (headers.count("if-none-match") != 0 && headers.at("if-none-match") == "\"v1\"") {
      return Answer{304, "", "image/png", false, {{"Cache-Control", "max-age=60"}}};
    }
    ++downloads;
    Answer answer = TilePng();
    answer.headers = {{"ETag", "\"v1\""}, {"Cache-Control", "public, max-age=60"}};
    return answer;
  });
  TileSourceSettings settings = Settings();
  settings.wallClock = [&clock] { return clock; };
  const auto conditional = [this](std::size_t from) {
    const auto headers = server_.Headers();
    std::size_t count = 0;
    for (std::size_t i = from; i < headers.size(); ++i) count += headers[i].count("if-none-match");
    return count;
  };
  std::size_t first = 0;
  {
    auto scene = Scene(settings);
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
    first = server_.Requests().size();
    EXPECT_EQ(conditional(0), 0U);
    // Fresh: nothing is asked again.
    PumpFor(scene->runtime, 100ms);
    EXPECT_EQ(server_.Requests().size(), first);

    // Stale: every tile is asked for with its ETag, keeps showing, and is not downloaded again.
    clock += 61;
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] {
      return server_.Requests().size() == 2 * first && scene->map->Tiles().DownloadsInFlight() == 0;
    }));
    EXPECT_EQ(conditional(first), first);
    EXPECT_EQ(downloads, static_cast<int>(first));
    EXPECT_TRUE(AllOnline(*scene));
    PumpFor(scene->runtime, 100ms);
    EXPECT_EQ(server_.Requests().size(), 2 * first);
  }
  // The renewed facts are on disk: fresh after a restart, then asked for with the kept ETag.
  clock += 30;
  auto restarted = Scene(settings);
  // Decoded on the worker, so they show a frame or two after the basemap.
  ASSERT_TRUE(PumpUntil(restarted->runtime, [&] { return AllOnline(*restarted); }));
  PumpFor(restarted->runtime, 100ms);
  EXPECT_EQ(server_.Requests().size(), 2 * first);
  clock += 100;
  ASSERT_TRUE(PumpUntil(restarted->runtime, [&] { return server_.Requests().size() == 3 * first; }));
  EXPECT_EQ(conditional(2 * first), first);
  EXPECT_EQ(downloads, static_cast<int>(first));
}

// One request at a time, so the refusals come one by one and the waits are counted in frames.
TileSourceSettings OneAtATime(TileSourceSettings settings) {
  settings.maxRequests = 1;
  return settings;
}

TEST_F(OnlineTilesTest, ARefusalStopsEveryRequestToTheProviderForItsRetryAfter) {
  server_.SetResponder([](const std::string&) { return Answer{429, "slow down", "text/plain", false, {{"Retry-After", "1"}}}; });
  auto scene = Scene(OneAtATime(Settings()));
  const auto settled = [&] { return scene->map->Tiles().DownloadsInFlight() == 0; };
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Requests().size() == 1 && settled(); }));
  // Three quarters of a second of the map's time: nothing goes out, for no tile.
  scene->Frames(45);
  EXPECT_TRUE(settled());
  EXPECT_EQ(server_.Requests().size(), 1U);
  server_.SetResponder([this](const std::string&) { return TilePng(); });
  scene->Frames(20);
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

TEST_F(OnlineTilesTest, ARetryAfterPastTheLongestBackOffWaitsOnlyThatLong) {
  server_.SetResponder([](const std::string&) {
    return Answer{503, "down", "text/plain", false, {{"Retry-After", "99999999999"}}};
  });
  TileSourceSettings settings = OneAtATime(Settings());
  settings.maxBackoffSeconds = 1.0;
  auto scene = Scene(settings);
  const auto settled = [&] { return scene->map->Tiles().DownloadsInFlight() == 0; };
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Requests().size() == 1 && settled(); }));
  scene->Frames(50);
  EXPECT_EQ(server_.Requests().size(), 1U);
  server_.SetResponder([this](const std::string&) { return TilePng(); });
  scene->Frames(20);
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

// A server (or a proxy) that answers 304 to a plain request sends no tile: the basemap stays, the
// tile is asked again later, and one warning says why.
TEST_F(OnlineTilesTest, AnUnasked304IsAnErrorAnswerLoggedOnce) {
  server_.SetResponder([](const std::string&) { return Answer{304, "", "image/png"}; });
  TileSourceSettings settings = Settings();
  settings.retrySeconds = 0.05;
  engine::LogCapture log;
  auto scene = Scene(settings);
  const TileId centre = TileAt(testing::kFunchal, 12);
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return RequestsFor(PathOf(centre)) >= 3; }));
  EXPECT_TRUE(PumpUntil(scene->runtime, [&] { return NoneOnline(*scene); }));
  const auto entries = log.Entries();
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const engine::LogEntry& entry) { return entry.text.find("304") != std::string::npos; }),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  server_.SetResponder([this](const std::string&) { return TilePng(); });
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

TEST_F(OnlineTilesTest, ServerErrorsBackOffLongerAfterEachRefusalInARow) {
  server_.SetResponder([](const std::string&) { return Answer{503, "busy"}; });
  auto scene = Scene(OneAtATime(Settings()));  // retrySeconds 0.5: the waits double from there
  const auto settled = [&] { return scene->map->Tiles().DownloadsInFlight() == 0; };
  std::size_t asked = 0;
  for (const int quietFrames : {25, 55, 115}) {  // 0.5 s, 1 s, 2 s less a few frames
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Requests().size() == asked + 1 && settled(); }));
    ++asked;
    scene->Frames(quietFrames);
    EXPECT_TRUE(settled()) << quietFrames;
    EXPECT_EQ(server_.Requests().size(), asked) << quietFrames;
  }
  server_.SetResponder([this](const std::string&) { return TilePng(); });
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

TEST_F(OnlineTilesTest, AMissingTileShowsTheBasemapAndIsTriedAgainLater) {
  for (const Answer& failure : {Answer{404, "no such tile"}, Answer{200, "<html>not a picture</html>", "image/png"}}) {
    server_.SetResponder([failure](const std::string&) { return failure; });
    auto scene = Scene();
    const TileId centreTile = TileAt(testing::kFunchal, 12);
    const std::string centre = PathOf(centreTile);
    const int earlier = RequestsFor(centre);
    // Until the centre tile's own try is over and the basemap shows (the view's other tiles may
    // still be on their way: waiting for them all can take longer than the retry time on a loaded
    // machine).
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] {
      return RequestsFor(centre) == earlier + 1 && !scene->map->Tiles().IsDownloading(centreTile, "google.terrain") &&
             scene->map->Tiles().DecodesPending() == 0 && NoneOnline(*scene);
    }));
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
    const std::vector<std::uint8_t> bytes = engine::EncodePng(engine::Texture(width, height));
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
    EXPECT_TRUE(PumpUntil(scene->runtime, [&] { return NoneOnline(*scene); }));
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
  const std::vector<std::uint8_t> oversized = engine::EncodePng(engine::Texture(1024, 1024));
  std::size_t damaged = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cacheData_.Path() / "tiles")) {
    // The tiles, not the server's facts kept beside them.
    if (entry.path().extension() == ".meta") continue;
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
    EXPECT_TRUE(PumpUntil(restarted->runtime, [&] { return NoneOnline(*restarted); }));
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
  EXPECT_TRUE(PumpUntil(scene->runtime, [&] { return NoneOnline(*scene); }));
  server_.Release();
}

TEST_F(OnlineTilesTest, TwoRequestsAtOnceNearestTheCentreFirst) {
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  auto scene = Scene();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Held() == 2; }));
  PumpFor(scene->runtime, 100ms);
  EXPECT_EQ(server_.Held(), 2);
  EXPECT_EQ(scene->map->Tiles().DownloadsInFlight(), 2);
  // Two at once, as the providers ask: the two nearest tiles of the view, first in its nearest-first cover.
  MapTransform view;
  view.SetZoom(12);
  view.SetCentre(testing::kFunchal);
  view.SetViewSize({450.0F, 800.0F});
  const auto slots = view.VisibleTiles();
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(scene->map->Tiles().IsDownloading(slots[static_cast<std::size_t>(i)].tile, "google.terrain")) << i;
  }
  server_.Release();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
}

TEST_F(OnlineTilesTest, ADownloadUnderWayWhenItsTileLeavesTheViewFinishesIntoTheCache) {
  server_.SetResponder([this](const std::string&) { return HeldTilePng(); });
  auto scene = Scene();
  // The basemap of Madeira drawn, the first two downloads waiting.
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return server_.Held() == 2 && NoneOnline(*scene); }));
  const TileId old = TileAt(testing::kFunchal, 12);
  ASSERT_TRUE(scene->map->Tiles().IsDownloading(old, "google.terrain"));
  const GeoPosition lisbon{-9.14, 38.72};
  scene->map->SetPosition(lisbon);
  PumpFor(scene->runtime, 100ms);
  // The two under way go on and keep their connections; nothing more is asked meanwhile.
  EXPECT_TRUE(scene->map->Tiles().IsDownloading(old, "google.terrain"));
  EXPECT_EQ(scene->map->Tiles().DownloadsInFlight(), 2);
  EXPECT_FALSE(scene->map->Tiles().IsDownloading(TileAt(lisbon, 12), "google.terrain"));
  EXPECT_EQ(server_.Requests().size(), 2U);
  server_.Release();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return AllOnline(*scene); }));
  // Back over Madeira, the two downloaded then show at once, asked for once.
  scene->map->SetPosition(testing::kFunchal);
  const auto tiles = ShownTiles(*scene);
  EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), IsOnline), 2);
  EXPECT_EQ(RequestsFor(PathOf(old)), 1);
}

TEST_F(OnlineTilesTest, PanningFastOverASlowServerKeepsToTwoConnectionsAndKeepsEveryDownloadedTile) {
  server_.SetResponder([this](const std::string&) {
    Answer answer = TilePng();
    answer.delay = 300ms;
    return answer;
  });
  auto scene = Scene();
  for (int step = 0; step < 40; ++step) {
    scene->map->PanBy({-40.0F, 10.0F});
    PumpFor(scene->runtime, 25ms);
  }
  // The rest of the last view comes at once.
  server_.SetResponder([this](const std::string&) { return TilePng(); });
  const TileSource& tiles = scene->map->Tiles();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return tiles.DownloadsInFlight() == 0 && tiles.DecodesPending() == 0; }));
  EXPECT_LE(server_.MostAnsweringAtOnce(), 2);
  // Every tile the server sent is in memory: none was downloaded and thrown away.
  const std::vector<std::string> requests = server_.Requests();
  ASSERT_GE(requests.size(), 4U);
  for (const std::string& target : requests) {
    int z = 0;
    int x = 0;
    int y = 0;
    ASSERT_EQ(std::sscanf(target.c_str(), "/tiles/%d/%d/%d.png", &z, &x, &y), 3) << target;
    const auto sprite = scene->map->Tiles().SpriteFor({z, x, y}, "google.terrain");
    ASSERT_NE(sprite, nullptr) << target;
    EXPECT_EQ(sprite->texture->GetPixel(0, 0), kRed) << target;
  }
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

// --- Decoding on the worker ------------------------------------------------------------------

std::shared_ptr<engine::Sprite> DecodePicture(std::span<const std::uint8_t> bytes) {
  auto texture = engine::DecodeImage(bytes);
  return texture ? engine::Sprite::FromTexture(std::move(texture)) : nullptr;
}

// Serves each tile around Funchal and Lisbon a small picture of its own colour, so a picture
// shown in another tile's place shows. The pictures and what they decode to are made before the
// server sees a request, so its thread only copies them.
class DecodingTilesTest : public OnlineTilesTest {
 protected:
  static constexpr GeoPosition kLisbon{-9.14, 38.72};

  DecodingTilesTest() {
    // The server's thread may still answer while the fixture goes, so it holds the pictures too.
    auto pngs = std::make_shared<std::map<std::string, std::string>>();
    for (const GeoPosition& place : {testing::kFunchal, kLisbon}) {
      const TileId centre = TileAt(place, 12);
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 6; ++dx) {
          const TileId tile{12, centre.x + dx, centre.y + dy};
          const engine::Color colour{static_cast<float>(tile.x % 16) / 15.0F, static_cast<float>(tile.y % 16) / 15.0F,
                                     0.5F, 1.0F};
          const std::vector<std::uint8_t> png = engine::EncodePng(*testing::SolidPicture(8, 8, colour));
          (*pngs)[PathOf(tile)] = std::string(png.begin(), png.end());
          expected_[PathOf(tile)] = engine::DecodeImage(png)->Pixels();
        }
      }
    }
    server_.SetResponder([pngs = std::shared_ptr<const std::map<std::string, std::string>>(pngs)](const std::string& target) {
      const auto png = pngs->find(target.substr(0, target.find('?')));
      return png == pngs->end() ? Answer{404, "no such tile"} : Answer{200, png->second, "image/png"};
    });
  }
  std::unique_ptr<MapScene> Scene(testing::HeldDecode& decode) {
    return std::make_unique<MapScene>(MapScene::FunchalView(), Settings(), true, decode.Function());
  }
  // How many tiles of the view show the served picture of that very tile, as the main thread
  // decoded it.
  int ServedTilesShown(const MapScene& scene) const {
    const auto slots = scene.Slots();
    const auto& images = scene.map->TileLayer()->Children();
    int shown = 0;
    for (std::size_t i = 0; i < slots.size() && i < images.size(); ++i) {
      const auto& sprite = images[i]->GetComponent<engine::Image>()->GetSprite();
      const auto expected = expected_.find(PathOf(slots[i].tile));
      if (sprite && expected != expected_.end() && sprite->texture->Pixels() == expected->second) ++shown;
    }
    return shown;
  }
  bool ShowsServedTiles(const MapScene& scene) const {
    // Every tile of the view, none missing nor stood in for.
    return ServedTilesShown(scene) == static_cast<int>(scene.Slots().size()) &&
           ShownTiles(scene).size() == scene.Slots().size();
  }

  std::map<std::string, std::vector<std::uint8_t>> expected_;
};

TEST_F(DecodingTilesTest, PanningOverNewTilesDecodesThemOnTheWorkerIntoTheSamePictures) {
  testing::HeldDecode decode(DecodePicture, true);
  auto scene = Scene(decode);
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return ShowsServedTiles(*scene); }));
  for (int pan = 0; pan < 3; ++pan) {
    // Content to the left: new tiles come in on the right.
    scene->map->PanBy({-300.0F, 0.0F});
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return ShowsServedTiles(*scene); })) << pan;
  }
  EXPECT_EQ(decode.Calls(), server_.Requests().size()) << "every downloaded tile decoded once";
  const auto threads = decode.Threads();
  ASSERT_EQ(threads.size(), 1U);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
  EXPECT_EQ(scene->map->Tiles().DecodesPending(), 0);
}

TEST_F(DecodingTilesTest, ADownloadedTileThatLeavesTheViewWhileItDecodesIsStillKeptAndFreedWithTheMap) {
  testing::HeldDecode decode(DecodePicture);
  auto scene = Scene(decode);
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return decode.Calls() >= 1; }));
  const int pending = scene->map->Tiles().DecodesPending();
  EXPECT_GT(pending, 0);
  scene->map->SetPosition(kLisbon);
  EXPECT_EQ(scene->map->Tiles().DecodesPending(), pending);
  decode.Open();
  ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return ShowsServedTiles(*scene); }));
  // The pictures downloaded for Madeira were kept: back there, they show at once.
  scene->map->SetPosition(testing::kFunchal);
  EXPECT_GE(ServedTilesShown(*scene), pending);
  scene.reset();
  EXPECT_TRUE(decode.AllFreed());
}

TEST_F(DecodingTilesTest, AMapClosedMidDecodeWaitsForTheWorkerAndKeepsNothing) {
  testing::HeldDecode decode(DecodePicture);
  {
    // Started first, so it is still running when the map goes.
    std::jthread opener;
    auto scene = Scene(decode);
    ASSERT_TRUE(PumpUntil(scene->runtime, [&] { return decode.Calls() >= 1; }));
    opener = std::jthread([&] {
      std::this_thread::sleep_for(20ms);
      decode.Open();
    });
    scene.reset();
  }
  EXPECT_EQ(decode.Calls(), 1U) << "the queued tiles were never decoded";
  EXPECT_TRUE(decode.AllFreed());
}

}  // namespace
}  // namespace mapview
