// The HTTP client against a real server on the loopback interface, stepped by the run time's
// frames as in the app.
#include "engine/http/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/runtime.h"
#include "engine/image/texture_download.h"
#include "platform_routes.h"

namespace {

using brelmo_test::LoopbackServer;
using brelmo_test::PumpUntil;
using engine::HttpResponse;
using engine::HttpResult;
using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
 protected:
  // Sends one GET and steps frames until its answer arrives.
  std::optional<HttpResponse> Fetch(const std::string& url) {
    std::optional<HttpResponse> answer;
    client.Get({url, 5.0, {}}, [&answer](const HttpResponse& response) { answer = response; });
    PumpUntil(runtime, [&answer] { return answer.has_value(); });
    return answer;
  }

  LoopbackServer server{brelmo_test::PlatformRoute};
  engine::Runtime runtime;
  engine::HttpClient client{runtime};
};

TEST_F(HttpClientTest, AnswerArrivesInALaterFrameWithStatusAndBody) {
  std::optional<HttpResponse> answer;
  client.Get({server.Url("/hello"), 5.0, {}}, [&answer](const HttpResponse& response) { answer = response; });
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(client.PendingCount(), 1);

  ASSERT_TRUE(PumpUntil(runtime, [&answer] { return answer.has_value(); }));
  EXPECT_EQ(answer->result, HttpResult::Success);
  EXPECT_TRUE(answer->Succeeded());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "hello");
  EXPECT_EQ(answer->error, "");
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST_F(HttpClientTest, ErrorStatusKeepsItsBody) {
  const std::optional<HttpResponse> answer = Fetch(server.Url("/missing"));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, HttpResult::ProtocolError);
  EXPECT_FALSE(answer->Succeeded());
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, "no such page");
  EXPECT_NE(answer->error, "");
}

TEST_F(HttpClientTest, SlowServerTimesOutWithoutHoldingUpFrames) {
  std::optional<HttpResponse> answer;
  client.Get({server.Url("/slow"), 0.3, {}}, [&answer](const HttpResponse& response) { answer = response; });

  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration longestFrame{};
  while (!answer && std::chrono::steady_clock::now() - start < 5s) {
    const auto frameStart = std::chrono::steady_clock::now();
    runtime.Step(runtime.FrameTime());
    longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - frameStart);
    std::this_thread::sleep_for(1ms);
  }
  const auto waited = std::chrono::steady_clock::now() - start;

  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, HttpResult::TimedOut);
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error, "");
  EXPECT_GE(waited, 250ms);
  EXPECT_LT(waited, 3s);
  EXPECT_LT(longestFrame, 150ms);
}

TEST_F(HttpClientTest, ABodyPastItsBoundEndsTheTransferWithoutTheBody) {
  struct Case {
    const char* path;
    std::size_t bound;
    HttpResult result;
  };
  const Case cases[] = {
      {"/at-bound", engine::kMaxServiceAnswerBytes, HttpResult::Success},
      {"/past-bound", engine::kMaxServiceAnswerBytes, HttpResult::TooLarge},
      {"/hello", 64, HttpResult::Success},
      {"/hello", 4, HttpResult::TooLarge},
      // No length announced: only reading finds the bound.
      {"/stream", engine::kMaxServiceAnswerBytes, HttpResult::TooLarge},
      {"/stream", 1U << 20U, HttpResult::TooLarge},
  };
  for (const Case& c : cases) {
    std::optional<HttpResponse> answer;
    engine::HttpRequest request{server.Url(c.path), 5.0, {}};
    request.maxBodyBytes = c.bound;
    client.Get(std::move(request), [&answer](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PumpUntil(runtime, [&answer] { return answer.has_value(); })) << c.path;
    EXPECT_EQ(answer->result, c.result) << c.path << " " << c.bound;
    EXPECT_EQ(answer->Succeeded(), c.result == HttpResult::Success);
    if (c.result == HttpResult::TooLarge) {
      EXPECT_EQ(answer->body, "") << c.path;
      EXPECT_EQ(answer->error, "The answer is larger than " + std::to_string(c.bound) + " bytes");
    } else {
      EXPECT_LE(answer->body.size(), c.bound);
    }
  }
  // The stream of 64 MiB was left after little more than the bounds; the rest was never sent.
  EXPECT_LT(server.ChunkedBytesSent(), std::size_t{16} << 20U);
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
  std::string closedUrl;
  {
    LoopbackServer gone{brelmo_test::PlatformRoute};
    closedUrl = gone.Url("/hello");
  }
  const std::optional<HttpResponse> answer = Fetch(closedUrl);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, HttpResult::ConnectionError);
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error, "");
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  const std::optional<HttpResponse> answer = Fetch("file:///etc/hostname");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->result, HttpResult::ConnectionError);
  EXPECT_EQ(answer->body, "");
}

TEST_F(HttpClientTest, CancelledRequestsAndRequestsOfAGoneOwnerNeverCallBack) {
  int callbacks = 0;
  const auto count = [&callbacks](const HttpResponse&) { ++callbacks; };
  const engine::HttpRequestId neverSent = client.Get({server.Url("/hello"), 5.0, {}}, count);
  client.Cancel(neverSent);
  const engine::HttpRequestId inFlight = client.Get({server.Url("/slow"), 5.0, {}}, count);
  auto owner = std::make_unique<engine::LifeToken>();
  client.Get({server.Url("/slow"), 5.0, owner->Share()}, count);
  ASSERT_TRUE(PumpUntil(runtime, [this] { return server.Held() == 2; }));

  client.Cancel(inFlight);
  owner.reset();
  server.Release();
  std::optional<HttpResponse> control;
  client.Get({server.Url("/slow"), 5.0, {}}, [&control](const HttpResponse& response) { control = response; });
  ASSERT_TRUE(PumpUntil(runtime, [&control] { return control.has_value(); }));
  runtime.RunFor(0.1);

  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST_F(HttpClientTest, AtMostTheBoundIsInFlightAndTheRestFollow) {
  engine::HttpClient bounded(runtime, {.maxTransfers = 2, .userAgent = "Brelmo test"});
  std::vector<int> finished;
  for (int i = 0; i < 5; ++i) {
    bounded.Get({server.Url("/slow"), 10.0, {}}, [&finished, i](const HttpResponse& response) {
      EXPECT_EQ(response.body, "slow answer");
      finished.push_back(i);
    });
  }
  ASSERT_TRUE(PumpUntil(runtime, [this] { return server.Held() == 2; }));
  runtime.RunFor(0.1);
  EXPECT_EQ(bounded.InFlightCount(), 2);
  EXPECT_EQ(bounded.PendingCount(), 5);

  server.Release();
  ASSERT_TRUE(PumpUntil(runtime, [&finished] { return finished.size() == 5; }));
  EXPECT_EQ(server.MostHeldAtOnce(), 2);
}

TEST_F(HttpClientTest, AtMostTwoGoToOneHostWhileAnotherHostIsServed) {
  LoopbackServer other{brelmo_test::PlatformRoute};
  engine::HttpClient client6(runtime, {.maxTransfers = 6, .maxPerHost = 2, .userAgent = "Brelmo test"});
  int finished = 0;
  for (int i = 0; i < 4; ++i) client6.Get({server.Url("/slow"), 10.0, {}}, [&finished](const HttpResponse&) { ++finished; });
  for (int i = 0; i < 2; ++i) client6.Get({other.Url("/slow"), 10.0, {}}, [&finished](const HttpResponse&) { ++finished; });
  ASSERT_TRUE(PumpUntil(runtime, [&] { return server.Held() == 2 && other.Held() == 2; }));
  runtime.RunFor(0.1);
  EXPECT_EQ(server.Held(), 2);
  EXPECT_EQ(client6.InFlightCount(), 4);

  server.Release();
  other.Release();
  ASSERT_TRUE(PumpUntil(runtime, [&finished] { return finished == 6; }));
  EXPECT_EQ(server.MostHeldAtOnce(), 2);
  EXPECT_EQ(server.Requests().size(), 4U);
}

TEST_F(HttpClientTest, SendsItsAgentAndTheRequestsHeadersAndReadsTheAnswersHeaders) {
  engine::HttpClient named(runtime, {.userAgent = "Brelmo/1.2.3 (+https://brelmo.example/contact)"});
  server.SetResponder([](const std::string& target, const brelmo_test::RequestHeaders& headers) {
    if (target == "/tile" && headers.count("if-none-match") != 0 && headers.at("if-none-match") == "\"v1\"") {
      return brelmo_test::Answer{304, "", "text/plain", false, {{"Cache-Control", "max-age=60"}}};
    }
    return brelmo_test::Answer{200, "tile", "image/png", false, {{"ETag", "\"v1\""}, {"Cache-Control", "max-age=5"}}};
  });
  std::vector<HttpResponse> answers;
  named.Get({server.Url("/tile"), 5.0, {}}, [&answers](const HttpResponse& response) { answers.push_back(response); });
  ASSERT_TRUE(PumpUntil(runtime, [&answers] { return answers.size() == 1; }));
  EXPECT_EQ(answers[0].Header("etag"), "\"v1\"");
  EXPECT_EQ(answers[0].Header("cache-control"), "max-age=5");
  EXPECT_EQ(answers[0].Header("retry-after"), "");

  engine::HttpRequest conditional{server.Url("/tile"), 5.0, {}};
  conditional.headers = {{"If-None-Match", answers[0].Header("etag")}};
  named.Get(conditional, [&answers](const HttpResponse& response) { answers.push_back(response); });
  ASSERT_TRUE(PumpUntil(runtime, [&answers] { return answers.size() == 2; }));
  EXPECT_TRUE(answers[1].Succeeded());
  EXPECT_EQ(answers[1].status, 304);
  EXPECT_EQ(answers[1].body, "");
  EXPECT_EQ(answers[1].Header("cache-control"), "max-age=60");
  EXPECT_EQ(answers[1].Header("etag"), "");

  const auto headers = server.Headers();
  ASSERT_EQ(headers.size(), 2U);
  for (const auto& sent : headers) EXPECT_EQ(sent.at("user-agent"), "Brelmo/1.2.3 (+https://brelmo.example/contact)");
  EXPECT_EQ(headers[0].count("if-none-match"), 0U);
}

TEST_F(HttpClientTest, ACallbackMayAskAgainAndAFailingCallbackSparesTheOthers) {
  engine::LogCapture log;
  std::optional<HttpResponse> second;
  client.Get({server.Url("/hello"), 5.0, {}}, [this, &second](const HttpResponse&) {
    client.Get({server.Url("/missing"), 5.0, {}}, [&second](const HttpResponse& response) { second = response; });
    throw engine::InvalidOperationError("callback failed");
  });
  ASSERT_TRUE(PumpUntil(runtime, [&second] { return second.has_value(); }));
  EXPECT_EQ(second->status, 404);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "callback failed"));
}

TEST_F(HttpClientTest, DownloadedPngBecomesATexture) {
  std::optional<HttpResponse> answer;
  std::shared_ptr<engine::Texture> texture;
  engine::DownloadTexture(client, {server.Url("/image.png"), 5.0, {}},
                               [&](const HttpResponse& response, std::shared_ptr<engine::Texture> decoded) {
                                 answer = response;
                                 texture = std::move(decoded);
                               });
  ASSERT_TRUE(PumpUntil(runtime, [&answer] { return answer.has_value(); }));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->Height(), 2);
  const std::vector<std::uint8_t> topLeft(texture->Pixels().begin(), texture->Pixels().begin() + 4);
  EXPECT_EQ(topLeft, (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

TEST_F(HttpClientTest, UndecodableOrFailedDownloadsGiveNoTexture) {
  for (const std::string path : {"/not-an-image", "/missing"}) {
    SCOPED_TRACE(path);
    std::optional<HttpResponse> answer;
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>(1, 1);
    engine::DownloadTexture(client, {server.Url(path), 5.0, {}},
                                 [&](const HttpResponse& response, std::shared_ptr<engine::Texture> decoded) {
                                   answer = response;
                                   texture = std::move(decoded);
                                 });
    ASSERT_TRUE(PumpUntil(runtime, [&answer] { return answer.has_value(); }));
    EXPECT_EQ(texture, nullptr);
  }
}

}  // namespace
