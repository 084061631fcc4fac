// The web request helper against a real server on the loopback interface, its routines run on a
// behaviour and stepped by the run time's frames as in the app.
#include "services/web_request.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "culture_scope.h"
#include "engine/component.h"
#include "engine/config/config.h"
#include "engine/http/http_client.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/image/image_codec.h"
#include "engine/testing/doubles/fake_device.h"
#include "loopback_server.h"

// The record of the typed calls; outside the unnamed namespace, as its JSON mapping functions are
// found by name and only one of them is used.
namespace web_request_records {

struct Harbour {
  std::string name;
  int berths = 0;
  bool operator==(const Harbour&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Harbour, name, berths)

}  // namespace web_request_records

namespace {

using brelmo_test::Answer;
using brelmo_test::LoopbackServer;
using services::WebRequest;
using web_request_records::Harbour;

using Harbours = std::optional<std::vector<Harbour>>;

constexpr const char* kKey = "AIzaTestKeyForTheLoopbackServerOnly0000";

std::string Png(int width, int height) {
  const std::vector<std::uint8_t> png = engine::EncodePng(engine::Texture(width, height));
  return {png.begin(), png.end()};
}

// The pictures the server sends, encoded before it starts: its thread only copies them.
struct Pictures {
  std::string twoByTwo = Png(2, 2);
  std::string eightByEight = Png(8, 8);
};

// The server's answers by path; "/slow" is held until the server lets it go.
Answer Serve(const std::string& target, const Pictures& pictures) {
  const auto json = [](std::string body) { return Answer{200, std::move(body), "application/json"}; };
  const auto png = [](const std::string& bytes) { return Answer{200, bytes, "image/png"}; };
  const std::string path = target.substr(0, target.find('?'));
  if (path == "/hello") return {200, "hello"};
  if (path == "/slow") return {200, "late", "text/plain", true};
  if (path == "/harbours") return json(R"({"result":[{"name":"Funchal","berths":380},{"name":"Calheta"}]})");
  if (path == "/harbours-empty") return json(R"({"status":"OK","result":[]})");
  if (path == "/harbours-missing") return json(R"({"status":"OK"})");
  if (path == "/harbours-object") return json(R"({"result":{"name":"Funchal"}})");
  if (path == "/harbours-numbers") return json(R"({"result":[1,2]})");
  if (path == "/harbours-array") return json(R"([{"name":"Funchal"}])");
  if (path == "/image.png" || path == "/two%20words.png" || path == "/maps/api/staticmap") return png(pictures.twoByTwo);
  if (path == "/eight.png") return png(pictures.eightByEight);
  if (path == "/not-an-image") return {200, "this is not a picture", "image/png"};
  return {404, "no such page"};
}

engine::Config LoopbackConfig(const LoopbackServer& server) {
  engine::Config config;
  config.staticMapHost = server.BaseUrl();
  config.mapsKey = kKey;
  return config;
}

// What the callbacks of one routine were called with.
struct Outcome {
  int successes = 0;
  int failures = 0;
  std::vector<std::string> texts;
  std::vector<int> indexes;
  std::vector<WebRequest::Sprite> sprites;
};

class WebRequestTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
  void Run(engine::Routine routine) { runner.StartRoutine(std::move(routine)); }
  // Steps frames in real time until the routine's callbacks have run.
  bool Finish(const Outcome& outcome) {
    return brelmo_test::PumpUntil(runtime, [&] { return outcome.successes + outcome.failures > 0; });
  }
  // Steps a few more frames, for callbacks that must not come.
  void Settle() {
    brelmo_test::PumpUntil(
        runtime, [] { return false; }, std::chrono::milliseconds(150));
  }

  const Pictures pictures{};
  LoopbackServer server{[this](const std::string& target) { return Serve(target, pictures); }};
  engine::Config config = LoopbackConfig(server);
  engine::Runtime runtime;
  engine::HttpClient client{runtime};
  engine::testing::FakeDevice device;
  WebRequest web{client, device, config, {5.0}};
  engine::Behaviour& runner = runtime.Root().CreateChild("Runner").AddComponent<engine::Behaviour>();
};

TEST_F(WebRequestTest, CallsPassTheBodyToTextCallbacksAndAnErrorStatusFailsEvenWithABody) {
  struct Case {
    const char* path;
    bool succeeds;
    const char* text;
  };
  for (const Case& c : {Case{"/hello", true, "hello"}, Case{"/missing", false, "no such page"}}) {
    SCOPED_TRACE(c.path);
    Outcome texts;
    Run(web.Call(
        Url(c.path),
        [&](const std::string& answer) {
          ++texts.successes;
          texts.texts.push_back(answer);
        },
        [&](const std::string& answer) {
          ++texts.failures;
          texts.texts.push_back(answer);
        }));
    Outcome plain;
    Run(web.Call(
        Url(c.path), [&] { ++plain.successes; }, [&] { ++plain.failures; }));
    ASSERT_TRUE(Finish(texts));
    ASSERT_TRUE(Finish(plain));
    Settle();
    EXPECT_EQ(texts.successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(texts.failures, c.succeeds ? 0 : 1);
    EXPECT_EQ(texts.texts, std::vector<std::string>{c.text});
    EXPECT_EQ(plain.successes, texts.successes);
    EXPECT_EQ(plain.failures, texts.failures);
    EXPECT_EQ(client.PendingCount(), 0);
  }
}

TEST_F(WebRequestTest, NothingIsSentBeforeTheRoutineStarts) {
  Outcome outcome;
  engine::Routine call = web.Call(
      Url("/hello"), [&] { ++outcome.successes; }, [&] { ++outcome.failures; });
  runtime.Step(runtime.FrameTime());
  EXPECT_EQ(client.PendingCount(), 0);
  Run(std::move(call));
  EXPECT_EQ(client.PendingCount(), 1);
  ASSERT_TRUE(Finish(outcome));
  EXPECT_EQ(outcome.successes, 1);
}

TEST_F(WebRequestTest, ASilentServerFailsTheCallAtTheTimeOut) {
  WebRequest impatient(client, device, config, {0.3});
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  Run(impatient.Call(
      Url("/slow"), [&] { ++outcome.successes; },
      [&](const std::string& answer) {
        ++outcome.failures;
        outcome.texts.push_back(answer);
      }));
  ASSERT_TRUE(Finish(outcome));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.texts, std::vector<std::string>{""});
}

TEST_F(WebRequestTest, WithoutANetworkEveryRequestFailsAtOnceWithoutSending) {
  device.reachability = engine::NetworkReachability::NotReachable;
  EXPECT_FALSE(web.HasInternet());

  Outcome call;
  Run(web.Call(
      Url("/hello"), [&] { ++call.successes; },
      [&](const std::string& text) {
        ++call.failures;
        call.texts.push_back(text);
      }));
  Outcome image;
  Run(web.LoadImage(
      Url("/image.png"), 7, [&](const WebRequest::Sprite&, int) { ++image.successes; },
      [&](const std::string& text, int index) {
        ++image.failures;
        image.texts.push_back(text);
        image.indexes.push_back(index);
      }));
  Outcome many;
  bool listed = false;
  Run(web.LoadImagesFromArray(
      runner, {{Url("/image.png"), 3}, {Url("/image.png"), 4}},
      [&](const std::vector<WebRequest::SpriteAndIndex>&) { listed = true; },
      [&](const std::string& text, int index) {
        ++many.failures;
        many.texts.push_back(text);
        many.indexes.push_back(index);
      }));
  Outcome typed;
  Run(web.Call<Harbour>(
      Url("/harbours"), [&](const Harbours&) { ++typed.successes; }, [&] { ++typed.failures; }));

  EXPECT_EQ(client.PendingCount(), 0);
  Settle();
  EXPECT_EQ(call.texts, std::vector<std::string>{"No internet"});
  EXPECT_EQ(image.texts, std::vector<std::string>{"No internet"});
  EXPECT_EQ(image.indexes, std::vector<int>{-1});
  EXPECT_EQ(many.texts, std::vector<std::string>{"No internet"});
  EXPECT_EQ(many.indexes, std::vector<int>{-1});
  EXPECT_FALSE(listed);
  EXPECT_EQ(typed.failures, 1);
  EXPECT_EQ(call.successes + image.successes + typed.successes, 0);
  EXPECT_TRUE(server.Requests().empty());

  device.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(web.HasInternet());
}

TEST_F(WebRequestTest, APictureArrivesAsASpriteOverTheWholeTextureWithTheCallersIndexes) {
  Outcome outcome;
  Run(web.LoadImage(
      Url("/image.png"), 4, 9,
      [&](WebRequest::Sprite sprite, int first, int second) {
        ++outcome.successes;
        outcome.sprites.push_back(std::move(sprite));
        outcome.indexes = {first, second};
      },
      [&](const std::string&, int, int) { ++outcome.failures; }));
  ASSERT_TRUE(Finish(outcome));
  ASSERT_EQ(outcome.successes, 1);
  const engine::Sprite& sprite = *outcome.sprites.front();
  ASSERT_NE(sprite.texture, nullptr);
  EXPECT_EQ(sprite.texture->Width(), 2);
  EXPECT_EQ(sprite.texture->Height(), 2);
  EXPECT_EQ(sprite.rect.width, 2.0F);
  EXPECT_EQ(sprite.rect.height, 2.0F);
  EXPECT_EQ(sprite.pivot.x, 0.5F);
  EXPECT_EQ(sprite.pivot.y, 0.5F);
  EXPECT_EQ(outcome.indexes, (std::vector<int>{4, 9}));
}

TEST_F(WebRequestTest, APictureThatDoesNotDecodeOrIsTheEightByEightFailurePictureFails) {
  for (const char* path : {"/not-an-image", "/eight.png", "/missing"}) {
    SCOPED_TRACE(path);
    Outcome outcome;
    const std::string url = Url(path);
    Run(web.LoadImage(
        url, [&](const WebRequest::Sprite&) { ++outcome.successes; },
        [&](const std::string& text) {
          ++outcome.failures;
          outcome.texts.push_back(text);
        }));
    ASSERT_TRUE(Finish(outcome));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.texts, std::vector<std::string>{url});
  }
}

TEST_F(WebRequestTest, GetGoodUrlKeepsTheThirdOfExactlyThreePartsAndEscapesSpaces) {
  struct Case {
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"http://host/a b.png", "http://host/a%20b.png"},
      {"name|thumb|http://host/a b.png", "http://host/a%20b.png"},
      {"thumb|http://host/a b.png", "thumb|http://host/a%20b.png"},
      {"a|b|c|http://host/a.png", "a|b|c|http://host/a.png"},
      {"||", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WebRequest::GetGoodUrl(c.url), c.expected) << c.url;

  Outcome outcome;
  const std::string url = "Funchal|thumbnail|" + Url("/two words.png");
  Run(web.LoadImage(
      url, 2,
      [&](const WebRequest::Sprite&, int index) {
        ++outcome.successes;
        outcome.indexes.push_back(index);
      },
      [&](const std::string&, int) { ++outcome.failures; }));
  ASSERT_TRUE(Finish(outcome));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.indexes, std::vector<int>{2});
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/two%20words.png"});
}

TEST_F(WebRequestTest, ManyPicturesReportEachFailureThenTheLoadedOnesOnce) {
  struct Failure {
    std::string text;
    int first;
    int second;
    bool operator==(const Failure&) const = default;
  };
  std::vector<Failure> failures;
  std::optional<std::vector<WebRequest::SpriteAndIndexes>> loaded;
  int results = 0;
  Run(web.LoadImagesFromArray(
      runner, {{Url("/image.png"), 0, 5}, {"NuLL", 1, 6}, {Url("/missing"), 2, 7}},
      [&](std::vector<WebRequest::SpriteAndIndexes> images) {
        ++results;
        loaded = std::move(images);
      },
      [&](const std::string& text, int first, int second) {
        failures.push_back({text, first, second});
      }));
  // The "null" entry fails before anything is sent.
  EXPECT_EQ(failures, (std::vector<Failure>{{"NuLL", 1, 6}}));
  ASSERT_TRUE(brelmo_test::PumpUntil(runtime, [&] { return loaded.has_value(); }));
  Settle();
  EXPECT_EQ(results, 1);
  EXPECT_EQ(failures, (std::vector<Failure>{{"NuLL", 1, 6}, {Url("/missing"), 2, 7}}));
  ASSERT_EQ(loaded->size(), 1U);
  EXPECT_NE(loaded->front().sprite, nullptr);
  EXPECT_EQ(loaded->front().firstIndex, 0);
  EXPECT_EQ(loaded->front().secondIndex, 5);
}

TEST_F(WebRequestTest, ManyPicturesWithNothingToLoadStillCallBackOnce) {
  std::vector<std::string> failed;
  std::optional<std::vector<WebRequest::SpriteAndIndex>> loaded;
  Run(web.LoadImagesFromArray(
      runner, {{"", 0}, {"null", 1}},
      [&](std::vector<WebRequest::SpriteAndIndex> images) { loaded = std::move(images); },
      [&](const std::string& text, int) { failed.push_back(text); }));
  ASSERT_TRUE(brelmo_test::PumpUntil(runtime, [&] { return loaded.has_value(); }));
  EXPECT_TRUE(loaded->empty());
  EXPECT_EQ(failed, (std::vector<std::string>{"", "null"}));
}

TEST_F(WebRequestTest, TypedCallsMapTheResultArrayByMemberName) {
  struct Case {
    const char* path;
    bool succeeds;  // the success callback is called
    Harbours harbours;
  };
  const Case cases[] = {
      {"/harbours", true, std::vector<Harbour>{{"Funchal", 380}, {"Calheta", 0}}},
      {"/harbours-empty", true, std::nullopt},
      {"/harbours-missing", true, std::nullopt},
      {"/harbours-object", false, std::nullopt},
      {"/harbours-numbers", false, std::nullopt},
      {"/harbours-array", false, std::nullopt},
      {"/hello", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome outcome;
    Harbours received;
    Run(web.Call<Harbour>(
        Url(c.path),
        [&](Harbours harbours) {
          ++outcome.successes;
          received = std::move(harbours);
        },
        [&](const std::string& text) {
          ++outcome.failures;
          outcome.texts.push_back(text);
        }));
    if (c.succeeds) {
      ASSERT_TRUE(Finish(outcome));
      EXPECT_EQ(received, c.harbours);
    } else {
      // The answer arrives and the routine ends without a callback.
      ASSERT_TRUE(brelmo_test::PumpUntil(runtime, [&] { return client.PendingCount() == 0; }));
      Settle();
      EXPECT_EQ(outcome.successes, 0);
    }
    EXPECT_EQ(outcome.failures, 0);
  }

  Outcome failed;
  Run(web.Call<Harbour>(
      Url("/missing"), [&](const Harbours&) { ++failed.successes; },
      [&](const std::string& text) {
        ++failed.failures;
        failed.texts.push_back(text);
      }));
  ASSERT_TRUE(Finish(failed));
  EXPECT_EQ(failed.successes, 0);
  EXPECT_EQ(failed.texts, std::vector<std::string>{"no such page"});
}

TEST_F(WebRequestTest, StaticMapIsRequestedLatitudeFirstWithTheKeyWhichTheFailureTextLeavesOut) {
  const CultureScope portuguese("pt-PT");
  engine::LogCapture log;
  const std::string expected =
      "/maps/api/staticmap?center=32.658,-16.927&zoom=14&size=640x320&scale=2"
      "&maptype=satellite&key=" +
      std::string(kKey);
  EXPECT_EQ(web.StaticMapUrl({32.658F, -16.927F}, 14, 640, 320, 2, "satellite"), Url(expected));

  Outcome outcome;
  Run(web.LoadGoogleMapsScreenshot(
      {32.658F, -16.927F}, 14, 640, 320, 2,
      [&](WebRequest::Sprite sprite) {
        ++outcome.successes;
        outcome.sprites.push_back(std::move(sprite));
      },
      [&](const std::string&) { ++outcome.failures; }, "satellite"));
  ASSERT_TRUE(Finish(outcome));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{expected});

  engine::Config unserved = config;
  unserved.staticMapHost = Url("/nowhere");
  WebRequest elsewhere(client, device, unserved, {5.0});
  Outcome failed;
  Run(elsewhere.LoadGoogleMapsScreenshot(
      {32.658F, -16.927F}, 9, 100, 100, 1, [&](const WebRequest::Sprite&) { ++failed.successes; },
      [&](const std::string& text) {
        ++failed.failures;
        failed.texts.push_back(text);
      },
      "road map"));
  ASSERT_TRUE(Finish(failed));
  ASSERT_EQ(failed.texts.size(), 1U);
  EXPECT_EQ(failed.texts.front(), Url("/nowhere/maps/api/staticmap?center=32.658,-16.927&zoom=9&size=100x100&scale=1"
                                      "&maptype=road%20map&key="));
  for (const engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(kKey), std::string::npos);
}

TEST_F(WebRequestTest, ARoutineThatDiesDropsItsRequestWithoutCallingBack) {
  Outcome outcome;
  Run(web.LoadImage(
      Url("/slow"), [&](const WebRequest::Sprite&) { ++outcome.successes; },
      [&](const std::string&) { ++outcome.failures; }));
  ASSERT_TRUE(brelmo_test::PumpUntil(runtime, [&] { return server.Held() == 1; }));
  runner.GetNode().SetActive(false);
  ASSERT_TRUE(brelmo_test::PumpUntil(runtime, [&] { return client.PendingCount() == 0; }));
  server.Release();
  Settle();
  EXPECT_EQ(outcome.successes + outcome.failures, 0);
}

}  // namespace
