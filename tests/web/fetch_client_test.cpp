// The browser's HTTP client (fetch) against the page's own server, stepped by the run time's frames
// from the browser's own loop, as in the app: fetch answers only arrive while the page's event
// loop runs, so every case is a routine that waits frame by frame, never a blocking call.
// tests/web/fetch_client_test.mjs serves the routes, opens the page and reads the verdict: a line
// per case ("ok NAME" or "FAIL NAME: what"), then the exit status (the number of failed cases).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/http/http_client.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/runtime.h"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using engine::Routine;
using engine::Until;

// A failed comparison names the expression it checked.
#define EXPECT_SAME(actual, expected) ExpectEq(actual, expected, #actual)

// The page's port on the loopback address, and a port there on which nothing listens, from the
// page's address.
EM_JS(int, PagePort, (), { return Number(location.port); });
EM_JS(int, ClosedPort, (), { return Number(new URLSearchParams(location.search).get('closed')); });

std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(PagePort()) + path; }

std::string Describe(HttpResult result) {
  switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::TooLarge: return "TooLarge";
    case HttpResult::TimedOut: return "TimedOut";
  }
  return "?";
}

class FetchCases : public engine::Behaviour {
 public:
  explicit FetchCases(engine::HttpClient& httpClient) : client(httpClient) {}

  int failedCases = 0;
  bool finished = false;

  Routine RunAll() {
    co_await Case("AnswerArrivesInALaterFrameWithStatusBodyAndHeaders", Answer());
    co_await Case("SendsTheRequestsHeaders", RequestHeaders());
    co_await Case("ErrorStatusKeepsItsBody", ErrorStatus());
    co_await Case("SlowServerTimesOutWithoutHoldingUpFrames", Timeout());
    co_await Case("ABodyPastItsBoundEndsTheTransferWithoutTheBody", Bounds());
    co_await Case("ConnectionFailuresAndOtherSchemesAreConnectionErrors", ConnectionErrors());
    co_await Case("CancelledRequestsAndRequestsOfAGoneOwnerNeverCallBack", Cancelled());
    finished = true;
  }

 private:
  engine::HttpClient& client;
  std::vector<std::string> failures_;

  void Expect(bool holds, const std::string& what) {
    if (!holds) failures_.push_back(what);
  }
  template <typename A, typename B>
  void ExpectEq(const A& actual, const B& expected, const char* what) {
    Expect(actual == expected, std::string(what) + " is \"" + Text(actual) + "\", not \"" + Text(expected) + "\"");
  }
  static std::string Text(const std::string& text) { return text; }
  static std::string Text(const char* text) { return text; }
  static std::string Text(HttpResult result) { return Describe(result); }
  template <typename N>
  static std::string Text(N number) { return std::to_string(number); }

  Routine Case(const char* name, Routine body) {
    failures_.clear();
    co_await std::move(body);
    if (failures_.empty()) {
      std::printf("ok %s\n", name);
    } else {
      ++failedCases;
      for (const std::string& failure : failures_) std::printf("FAIL %s: %s\n", name, failure.c_str());
    }
  }

  // Sends one GET and waits, frame by frame, for its answer (at most 20 s of wall time).
  Routine Fetch(HttpRequest request, std::optional<HttpResponse>& answer) {
    client.Get(std::move(request), [&answer](const HttpResponse& response) { answer = response; });
    const double deadline = emscripten_get_now() + 20000.0;
    co_await Until{[&answer, deadline] { return answer.has_value() || emscripten_get_now() > deadline; }};
    Expect(answer.has_value(), "no answer within 20 s");
  }

  Routine Answer() {
    std::optional<HttpResponse> answer;
    client.Get({Url("/hello"), 5.0, {}}, [&answer](const HttpResponse& response) { answer = response; });
    Expect(!answer.has_value(), "answered inside Get");
    EXPECT_SAME(client.PendingCount(), 1);
    co_await Until{[&answer] { return answer.has_value(); }};
    EXPECT_SAME(answer->result, HttpResult::Success);
    EXPECT_SAME(answer->status, 200);
    EXPECT_SAME(answer->body, "hello");
    EXPECT_SAME(answer->error, "");
    // Names are looked up in lower case, whatever case the server wrote them in.
    EXPECT_SAME(answer->Header("etag"), "\"v1\"");
    EXPECT_SAME(answer->Header("cache-control"), "max-age=60");
    EXPECT_SAME(client.PendingCount(), 0);
  }

  Routine RequestHeaders() {
    HttpRequest request{Url("/echo-if-none-match"), 5.0, {}};
    request.headers = {{"If-None-Match", "\"v1\""}};
    std::optional<HttpResponse> answer;
    co_await Fetch(std::move(request), answer);
    if (answer) EXPECT_SAME(answer->body, "\"v1\"");
  }

  Routine ErrorStatus() {
    std::optional<HttpResponse> answer;
    co_await Fetch({Url("/missing"), 5.0, {}}, answer);
    if (!answer) co_return;
    EXPECT_SAME(answer->result, HttpResult::ProtocolError);
    EXPECT_SAME(answer->status, 404);
    EXPECT_SAME(answer->body, "no such page");
    EXPECT_SAME(answer->error, "HTTP error 404");
  }

  Routine Timeout() {
    std::optional<HttpResponse> answer;
    const double start = emscripten_get_now();
    double lastFrame = start;
    double longestGap = 0.0;
    client.Get({Url("/slow"), 0.3, {}}, [&answer](const HttpResponse& response) { answer = response; });
    // The gap between frames is what the page's loop and the client's step cost together.
    co_await Until{[&] {
      const double now = emscripten_get_now();
      longestGap = std::max(longestGap, now - lastFrame);
      lastFrame = now;
      return answer.has_value() || now - start > 5000.0;
    }};
    const double waited = emscripten_get_now() - start;
    Expect(answer.has_value(), "no answer within 5 s");
    if (!answer) co_return;
    EXPECT_SAME(answer->result, HttpResult::TimedOut);
    EXPECT_SAME(answer->status, 0);
    EXPECT_SAME(answer->error, "Timeout was reached");
    Expect(waited >= 250.0 && waited < 3000.0, "timed out after " + std::to_string(waited) + " ms");
    Expect(longestGap < 150.0, "a frame waited " + std::to_string(longestGap) + " ms");
  }

  Routine Bounds() {
    struct Bound {
      const char* path;
      std::size_t bytes;
      HttpResult result;
    };
    const Bound bounds[] = {
        {"/at-bound", engine::kMaxServiceAnswerBytes, HttpResult::Success},
        {"/past-bound", engine::kMaxServiceAnswerBytes, HttpResult::TooLarge},
        {"/hello", 64, HttpResult::Success},
        {"/hello", 4, HttpResult::TooLarge},
        // No length announced: only the bytes read so far find the bound.
        {"/stream", std::size_t{1} << 20U, HttpResult::TooLarge},
    };
    for (const Bound& bound : bounds) {
      HttpRequest request{Url(bound.path), 10.0, {}};
      request.maxBodyBytes = bound.bytes;
      std::optional<HttpResponse> answer;
      co_await Fetch(std::move(request), answer);
      if (!answer) continue;
      const std::string where = std::string(bound.path) + " bound " + std::to_string(bound.bytes) + ": ";
      Expect(answer->result == bound.result, where + Describe(answer->result));
      if (bound.result == HttpResult::TooLarge) {
        Expect(answer->body.empty(), where + "the body was kept");
        EXPECT_SAME(answer->error, "The answer is larger than " + std::to_string(bound.bytes) + " bytes");
      } else {
        Expect(!answer->body.empty() && answer->body.size() <= bound.bytes, where + "a body of " +
                                                                                std::to_string(answer->body.size()));
      }
    }
  }

  Routine ConnectionErrors() {
    std::optional<HttpResponse> refused;
    co_await Fetch({"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello", 5.0, {}}, refused);
    if (refused) {
      EXPECT_SAME(refused->result, HttpResult::ConnectionError);
      EXPECT_SAME(refused->status, 0);
      EXPECT_SAME(refused->error, "Couldn't connect to server");
    }
    std::optional<HttpResponse> file;
    co_await Fetch({"file:///etc/hostname", 5.0, {}}, file);
    if (file) EXPECT_SAME(file->result, HttpResult::ConnectionError);
  }

  Routine Cancelled() {
    int calls = 0;
    const engine::HttpRequestId cancelled =
        client.Get({Url("/hello"), 5.0, {}}, [&calls](const HttpResponse&) { ++calls; });
    auto owner = std::make_unique<engine::LifeToken>();
    client.Get({Url("/hello"), 5.0, owner->Share()}, [&calls](const HttpResponse&) { ++calls; });
    // Both go on the wire in this frame; nothing can answer before the page's loop runs again.
    co_await engine::NextFrame{};
    EXPECT_SAME(client.InFlightCount(), 2);
    client.Cancel(cancelled);
    owner.reset();

    std::optional<HttpResponse> control;
    co_await Fetch({Url("/hello"), 5.0, {}}, control);
    // The given-up answers came back to the page too; give them time to be dropped.
    const double until = emscripten_get_now() + 300.0;
    co_await Until{[until] { return emscripten_get_now() > until; }};
    EXPECT_SAME(calls, 0);
    EXPECT_SAME(client.PendingCount(), 0);
  }
};

// The page's loop outlives main.
engine::Runtime* runtime = nullptr;
FetchCases* cases = nullptr;

void Frame() {
  runtime->Step(runtime->FrameTime());
  if (cases->finished) {
    std::printf("%d failed\n", cases->failedCases);
    emscripten_force_exit(cases->failedCases);
  }
}

}  // namespace

int main() {
  static engine::Runtime theRuntime;
  static engine::HttpClient client(theRuntime);
  runtime = &theRuntime;
  cases = &theRuntime.Root().CreateChild("cases").AddComponent<FetchCases>(client);
  cases->StartRoutine(cases->RunAll());
  emscripten_set_main_loop(&Frame, 0, 0);
}
