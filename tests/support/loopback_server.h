// An HTTP server on 127.0.0.1 and an ephemeral port, run by the test itself: every GET is
// recorded and answered by the test's responder. An answer marked held waits until Release() (or
// the server's end), so a test can keep requests in flight.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace brelmo_test {

struct Answer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  bool held = false;
  // Further response headers (ETag, Cache-Control, Retry-After ...).
  std::vector<std::pair<std::string, std::string>> headers{};
  // Sent in pieces without a length, as a stream: the client learns the size only by reading.
  bool chunked = false;
  // How long the server takes before it answers, as a slow server would.
  std::chrono::milliseconds delay{0};
};

// A request's headers by lower-case name.
using RequestHeaders = std::map<std::string, std::string>;

class LoopbackServer {
 public:
  // Given the request's target (path and query, as sent), what to answer.
  using Responder = std::function<Answer(const std::string& target)>;
  // The same with the request's headers, for answers that depend on them (conditional requests).
  using HeaderResponder = std::function<Answer(const std::string& target, const RequestHeaders& headers)>;

  explicit LoopbackServer(Responder responder);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port>"
  [[nodiscard]] std::string BaseUrl() const;
  // The base URL followed by the path ("/hello").
  [[nodiscard]] std::string Url(const std::string& path) const { return BaseUrl() + path; }
  void SetResponder(Responder responder);
  void SetResponder(HeaderResponder responder);
  // Every request's target (path and query, as sent), in arrival order.
  [[nodiscard]] std::vector<std::string> Requests() const;
  // Every request's headers, in arrival order.
  [[nodiscard]] std::vector<RequestHeaders> Headers() const;
  [[nodiscard]] int Held() const;
  // The most answers held at the same time so far.
  [[nodiscard]] int MostHeldAtOnce() const;
  // The most requests being answered at the same time so far, held, delayed or not. A client that
  // gives up on a request leaves the server answering it all the same.
  [[nodiscard]] int MostAnsweringAtOnce() const;
  // Body bytes of chunked answers the client has taken so far.
  [[nodiscard]] std::size_t ChunkedBytesSent() const;
  // Lets held answers go, now and from now on.
  void Release();

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  HeaderResponder responder_;
  std::vector<std::string> requests_;
  std::vector<RequestHeaders> headers_;
  int held_ = 0;
  int mostHeld_ = 0;
  int answering_ = 0;
  int mostAnswering_ = 0;
  bool releasedAll_ = false;
  std::size_t chunkedBytesSent_ = 0;
};

// Steps frames, in real time, until the condition holds or the limit passes.
bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
// Steps frames in real time for the given wall-clock time.
void PumpFor(engine::Runtime& runtime, std::chrono::milliseconds duration);

}  // namespace brelmo_test
