// HTTP GET on libcurl's multi interface, stepped once per frame from the run time's frame
// callbacks: a frame only moves the transfers on and never waits on the network. Completion
// callbacks run on the main thread, inside Runtime::Step, each guarded like any step of the system.
//
// At most Options::maxTransfers requests are in flight, and at most Options::maxPerHost to one host
// (scheme, host and port); later ones wait in order, a request to a busy host letting those to
// other hosts pass. A request's time-out counts from the moment it goes out. A request may name an owner (a LifeToken share,
// e.g. behaviour.Life().Share()): once the owner is gone the request is dropped without calling
// back. Cancel drops a request the same way. URLs are never logged, since they may carry a key.
// Every answer's body is bounded (HttpRequest::maxBodyBytes): past the bound the transfer stops.
//
// The client must not outlive the Runtime it was made with, and a callback must not destroy it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

enum class HttpResult {
  Success,          // an answer with a status below 400
  ConnectionError,  // no answer: refused, unknown host, broken transfer, TLS failure
  TimedOut,         // no full answer within the time-out
  ProtocolError,    // an answer with an error status (400 and up); the body is kept
  TooLarge,         // the body passed the request's bound; the transfer was stopped there
};

struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  long status = 0;     // the HTTP status, 0 when no answer arrived
  std::string body;
  std::string error;   // empty on success; otherwise what went wrong, in plain words
  // The final answer's headers by lower-case name (a repeated header keeps its last value).
  std::map<std::string, std::string, std::less<>> headers{};

  [[nodiscard]] bool Succeeded() const { return result == HttpResult::Success; }
  // The header's value, or empty when the answer has none; the name in lower case.
  [[nodiscard]] std::string Header(std::string_view name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// The most body bytes an answer of the online services may carry; far more than any of them needs.
inline constexpr std::size_t kMaxServiceAnswerBytes = std::size_t{2} << 20U;

struct HttpRequest {
  std::string url;
  double timeoutSeconds = 10.0;
  // The request is dropped, without a callback, once *owner is false. Empty: no owner.
  std::shared_ptr<const bool> owner;
  // The most body bytes taken, as sent and after decompression alike: a larger answer (announced
  // or found while reading) ends as TooLarge without its body, and no more of it is read.
  std::size_t maxBodyBytes = kMaxServiceAnswerBytes;
  // Further request headers (name, value), e.g. If-None-Match.
  std::vector<std::pair<std::string, std::string>> headers{};
};

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  struct Options {
    int maxTransfers = 6;
    // Connections to one host at a time, as tile servers' usage policies ask.
    int maxPerHost = 2;
    // Sent with every request; the app's is Config::UserAgent().
    std::string userAgent = "Brelmo";
  };

  explicit HttpClient(Runtime& runtime);
  HttpClient(Runtime& runtime, Options options);
  // Drops every request without calling back.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues a GET; the callback runs once, in a later frame (never inside this call).
  HttpRequestId Get(HttpRequest request, HttpCallback done);
  // Drops the request; its callback is not called. Unknown or finished ids are ignored.
  void Cancel(HttpRequestId id);
  // Drops the request only when it has not gone out yet; one in flight goes on, keeping its
  // connection, and calls back as usual. True when it was dropped.
  bool CancelQueued(HttpRequestId id);

  // Whether answers come through an HTTP cache of the client's own (the browser's), which
  // revalidates what it holds itself: callers then send no validators of their own.
  [[nodiscard]] bool KeepsOwnCache() const;

  // Requests queued or in flight.
  [[nodiscard]] int PendingCount() const;
  [[nodiscard]] int InFlightCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
