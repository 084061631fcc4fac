// HttpClient on the browser's fetch (emscripten_fetch): the same queue, owners, time-outs and error
// texts as the libcurl client. The browser finishes transfers between frames; a frame hands the
// finished ones to their callbacks and never waits.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/http/http_client.h"
#include "engine/http/http_queue.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// libcurl's texts for the failures fetch can tell apart, so both clients say the same.
constexpr const char* kConnectError = "Couldn't connect to server";
constexpr const char* kTimeoutError = "Timeout was reached";

struct Transfer : HttpTransfer {
  double startedMs = 0.0;
  bool complete = false;
};

// The transfers the browser is working on, by id across every client: a fetch that ends after its
// transfer was dropped (cancelled, timed out, its client gone) finds nothing and is only closed.
std::unordered_map<HttpRequestId, Transfer*>& InFlight() {
  static std::unordered_map<HttpRequestId, Transfer*> transfers;
  return transfers;
}

HttpRequestId NextId() {
  static HttpRequestId next = 1;
  return next++;
}

// A fetch carries its transfer's id (ids stay far below 2^32).
void* Tag(HttpRequestId id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
HttpRequestId IdOf(const emscripten_fetch_t* fetch) { return reinterpret_cast<std::uintptr_t>(fetch->userData); }

HttpResponse TooLarge(const Transfer& transfer) {
  return {HttpResult::TooLarge, 0, {},
          "The answer is larger than " + std::to_string(transfer.request.maxBodyBytes) + " bytes"};
}

// An answer that announces or reaches more than the bound ends as too large at once; the browser's
// transfer is left to finish and is only closed then.
void Progressed(emscripten_fetch_t* fetch) {
  const auto found = InFlight().find(IdOf(fetch));
  if (found == InFlight().end()) return;
  Transfer& transfer = *found->second;
  const std::uint64_t bound = transfer.request.maxBodyBytes;
  if (fetch->totalBytes > bound || fetch->dataOffset + fetch->numBytes > bound) {
    transfer.response = TooLarge(transfer);
    transfer.complete = true;
    InFlight().erase(found);
  }
}

// "Name: value" lines, by lower-case name; a repeated header keeps its last value.
std::map<std::string, std::string, std::less<>> HeadersOf(emscripten_fetch_t* fetch) {
  std::string raw(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
  raw.resize(emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size()));
  std::map<std::string, std::string, std::less<>> headers;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    std::string_view line(raw.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string name(line.substr(0, colon));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      headers[name] = std::string(value);
    }
    start = end + 1;
  }
  return headers;
}

// Success and failure alike: the status tells them apart.
void Finished(emscripten_fetch_t* fetch) {
  const auto found = InFlight().find(IdOf(fetch));
  if (found != InFlight().end()) {
    Transfer& transfer = *found->second;
    HttpResponse& response = transfer.response;
    response.status = fetch->status;
    if (fetch->numBytes > transfer.request.maxBodyBytes) {
      response = TooLarge(transfer);
    } else if (fetch->status == 0) {
      response.result = HttpResult::ConnectionError;
      response.error = kConnectError;
    } else {
      response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      response.headers = HeadersOf(fetch);
      if (fetch->status >= 400) {
        response.result = HttpResult::ProtocolError;
        response.error = "HTTP error " + std::to_string(fetch->status);
      } else {
        response.result = HttpResult::Success;
      }
    }
    transfer.complete = true;
    InFlight().erase(found);
  }
  emscripten_fetch_close(fetch);
}


}  // namespace

struct HttpClient::Impl {
  Impl(Runtime& runtimeRef, Options optionsValue) : runtime(runtimeRef), options(std::move(optionsValue)) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    for (const auto& transfer : requests.active) Stop(*transfer);
  }

  void Step();
  void Start(std::unique_ptr<Transfer> transfer);
  // The browser finishes the fetch anyway; its answer finds no transfer and is only closed.
  static void Stop(const Transfer& transfer) { InFlight().erase(transfer.id); }

  Runtime& runtime;
  Options options;
  int frameCallbackId = 0;
  HttpQueue<Transfer> requests;
};

void HttpClient::Impl::Step() {
  requests.DropDeadOwners(&Stop);
  const double now = emscripten_get_now();
  for (auto it = requests.active.begin(); it != requests.active.end();) {
    Transfer& transfer = **it;
    const double timeoutMs = std::max(1.0, transfer.request.timeoutSeconds * 1000.0);
    if (!transfer.complete && now - transfer.startedMs > timeoutMs) {
      transfer.response = {HttpResult::TimedOut, 0, {}, kTimeoutError};
      transfer.complete = true;
    }
    if (!transfer.complete) {
      ++it;
      continue;
    }
    Stop(transfer);
    HttpResponse response = std::move(transfer.response);
    requests.Finish(it, std::move(response));
    it = requests.active.begin();
  }
  requests.StartQueued(options.maxTransfers, [this](std::unique_ptr<Transfer> transfer) { Start(std::move(transfer)); });
  requests.Deliver(runtime);
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> transfer) {
  // Only web addresses, as the native client allows.
  const std::string& url = transfer->request.url;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    requests.Finish(std::move(transfer), {HttpResult::ConnectionError, 0, {}, "Unsupported protocol"});
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Finished;
  attr.onerror = &Finished;
  attr.onprogress = &Progressed;
  attr.userData = Tag(transfer->id);
  // Name, value, ..., null: fetch copies them while it starts the request.
  std::vector<const char*> headers;
  for (const auto& [name, value] : transfer->request.headers) {
    headers.push_back(name.c_str());
    headers.push_back(value.c_str());
  }
  headers.push_back(nullptr);
  attr.requestHeaders = headers.data();
  transfer->startedMs = emscripten_get_now();
  InFlight()[transfer->id] = transfer.get();
  emscripten_fetch(&attr, url.c_str());
  requests.Activate(std::move(transfer));
}

HttpClient::HttpClient(Runtime& runtime) : HttpClient(runtime, Options{}) {}

HttpClient::HttpClient(Runtime& runtime, Options options) {
  impl_ = std::make_unique<Impl>(runtime, std::move(options));
  Impl* impl = impl_.get();
  impl_->frameCallbackId =
      runtime.AddFrameCallback([impl] { impl->Step(); }, [impl] { return impl->requests.FrameDueIn(); });
}

HttpClient::~HttpClient() { impl_->runtime.RemoveFrameCallback(impl_->frameCallbackId); }

HttpRequestId HttpClient::Get(HttpRequest request, HttpCallback done) {
  return impl_->requests.Add(NextId(), std::move(request), std::move(done));
}

void HttpClient::Cancel(HttpRequestId id) { impl_->requests.Cancel(id, &Impl::Stop); }

bool HttpClient::CancelQueued(HttpRequestId id) { return impl_->requests.CancelQueued(id); }

// The browser's HTTP cache: a request header of the app's own (If-None-Match) would make every
// cross-origin tile request wait for a CORS preflight.
bool HttpClient::KeepsOwnCache() const { return true; }

int HttpClient::PendingCount() const { return impl_->requests.PendingCount(); }

int HttpClient::InFlightCount() const { return impl_->requests.InFlightCount(); }

}  // namespace engine
