// HttpClient on the browser's fetch (emscripten_fetch): the same queue, owners, time-outs and error
// texts as the libcurl client. The browser finishes transfers between frames; a frame hands the
// finished ones to their callbacks and never waits.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/http/http_client.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// libcurl's texts for the failures fetch can tell apart, so both clients say the same.
constexpr const char* kConnectError = "Couldn't connect to server";
constexpr const char* kTimeoutError = "Timeout was reached";

struct Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  HttpCallback done;
  double startedMs = 0.0;
  bool complete = false;
  HttpResponse response;
  bool cancelled = false;

  [[nodiscard]] bool OwnerGone() const { return request.owner && !*request.owner; }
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

// Success and failure alike: the status tells them apart.
void Finished(emscripten_fetch_t* fetch) {
  const auto found = InFlight().find(IdOf(fetch));
  if (found != InFlight().end()) {
    Transfer& transfer = *found->second;
    HttpResponse& response = transfer.response;
    response.status = fetch->status;
    if (fetch->status == 0) {
      response.result = HttpResult::ConnectionError;
      response.error = kConnectError;
    } else {
      response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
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
    for (const auto& transfer : active) InFlight().erase(transfer->id);
  }

  void Step();
  void Start(std::unique_ptr<Transfer> transfer);
  void Drop(std::vector<std::unique_ptr<Transfer>>::iterator it) {
    InFlight().erase((*it)->id);
    active.erase(it);
  }

  Runtime& runtime;
  Options options;
  int frameCallbackId = 0;
  std::deque<std::unique_ptr<Transfer>> queued;
  std::vector<std::unique_ptr<Transfer>> active;
  std::vector<std::unique_ptr<Transfer>> finished;
};

void HttpClient::Impl::Step() {
  std::erase_if(queued, [](const std::unique_ptr<Transfer>& transfer) { return transfer->OwnerGone(); });
  const double now = emscripten_get_now();
  for (auto it = active.begin(); it != active.end();) {
    Transfer& transfer = **it;
    if (transfer.OwnerGone()) {
      Drop(it);
      continue;
    }
    const double timeoutMs = std::max(1.0, transfer.request.timeoutSeconds * 1000.0);
    if (!transfer.complete && now - transfer.startedMs > timeoutMs) {
      transfer.response = {HttpResult::TimedOut, 0, {}, kTimeoutError};
      transfer.complete = true;
    }
    if (transfer.complete) {
      InFlight().erase(transfer.id);
      finished.push_back(std::move(*it));
      it = active.erase(it);
    } else {
      ++it;
    }
  }
  const auto limit = static_cast<std::size_t>(std::max(1, options.maxTransfers));
  while (!queued.empty() && active.size() < limit) {
    std::unique_ptr<Transfer> transfer = std::move(queued.front());
    queued.pop_front();
    Start(std::move(transfer));
  }
  // Callbacks may queue or cancel requests: the lists are consistent before the first one runs.
  for (std::size_t i = 0; i < finished.size(); ++i) {
    Transfer& transfer = *finished[i];
    if (transfer.cancelled || transfer.OwnerGone() || !transfer.done) continue;
    runtime.Guard([&transfer] { transfer.done(transfer.response); });
  }
  finished.clear();
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> transfer) {
  // Only web addresses, as the native client allows.
  const std::string& url = transfer->request.url;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    transfer->response = {HttpResult::ConnectionError, 0, {}, "Unsupported protocol"};
    finished.push_back(std::move(transfer));
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Finished;
  attr.onerror = &Finished;
  attr.userData = Tag(transfer->id);
  transfer->startedMs = emscripten_get_now();
  InFlight()[transfer->id] = transfer.get();
  emscripten_fetch(&attr, url.c_str());
  active.push_back(std::move(transfer));
}

HttpClient::HttpClient(Runtime& runtime) : HttpClient(runtime, Options{}) {}

HttpClient::HttpClient(Runtime& runtime, Options options) {
  impl_ = std::make_unique<Impl>(runtime, std::move(options));
  Impl* impl = impl_.get();
  impl_->frameCallbackId = runtime.AddFrameCallback([impl] { impl->Step(); });
}

HttpClient::~HttpClient() { impl_->runtime.RemoveFrameCallback(impl_->frameCallbackId); }

HttpRequestId HttpClient::Get(HttpRequest request, HttpCallback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = NextId();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  const HttpRequestId id = transfer->id;
  impl_->queued.push_back(std::move(transfer));
  return id;
}

void HttpClient::Cancel(HttpRequestId id) {
  const auto matches = [id](const std::unique_ptr<Transfer>& transfer) { return transfer->id == id; };
  std::erase_if(impl_->queued, matches);
  const auto active = std::find_if(impl_->active.begin(), impl_->active.end(), matches);
  if (active != impl_->active.end()) impl_->Drop(active);
  for (auto& transfer : impl_->finished) {
    if (transfer->id == id) transfer->cancelled = true;
  }
}

int HttpClient::PendingCount() const { return static_cast<int>(impl_->queued.size() + impl_->active.size()); }

int HttpClient::InFlightCount() const { return static_cast<int>(impl_->active.size()); }

}  // namespace engine
