// What the two HTTP clients (libcurl natively, the browser's fetch) share: requests wait in order,
// at most a number are in flight (and a number per host, where the client asks for that), a
// request whose owner is gone or that is cancelled is dropped without a callback, and the
// callbacks of the requests a frame finished run after the lists are consistent, each guarded
// like any step of the system. A client's transfer type derives from
// HttpTransfer and adds its transport's state; the client starts and stops the transport.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/http_client.h"
#include "engine/runtime.h"

namespace engine {

struct HttpTransfer {
  HttpRequestId id = 0;
  HttpRequest request;
  std::string host;  // what a per-host limit counts: scheme, host and port

  HttpCallback done;
  HttpResponse response;
  bool cancelled = false;

  [[nodiscard]] bool OwnerGone() const { return request.owner && !*request.owner; }
};

template <class Transfer>
class HttpQueue {
 public:
  using Owned = std::unique_ptr<Transfer>;

  HttpRequestId Add(HttpRequestId id, HttpRequest request, HttpCallback done, std::string host = {}) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->host = std::move(host);
    queued.push_back(std::move(transfer));
    return id;
  }

  // Drops the requests whose owner is gone; stop(transfer) ends an active one's transport.
  template <class Stop>
  void DropDeadOwners(Stop stop) {
    std::erase_if(queued, [](const Owned& transfer) { return transfer->OwnerGone(); });
    std::erase_if(active, [&stop](const Owned& transfer) {
      if (!transfer->OwnerGone()) return false;
      stop(*transfer);
      return true;
    });
  }

  // Hands waiting requests, in order, to start(owned transfer) while fewer than maxTransfers are in
  // flight, passing over those whose host already has maxPerHost in flight; start keeps the
  // transfer with Activate or ends it with Finish.
  template <class Start>
  void StartQueued(int maxTransfers, int maxPerHost, Start start) {
    const auto limit = static_cast<std::size_t>(std::max(1, maxTransfers));
    const auto perHost = static_cast<std::ptrdiff_t>(std::max(1, maxPerHost));
    for (auto it = queued.begin(); it != queued.end() && active.size() < limit;) {
      const std::string& host = (*it)->host;
      const auto busy =
          std::count_if(active.begin(), active.end(), [&host](const Owned& transfer) { return transfer->host == host; });
      if (busy >= perHost) {
        ++it;
        continue;
      }
      Owned transfer = std::move(*it);
      it = queued.erase(it);
      start(std::move(transfer));
    }
  }
  // Without a per-host limit: the browser keeps its own.
  template <class Start>
  void StartQueued(int maxTransfers, Start start) {
    StartQueued(maxTransfers, std::numeric_limits<int>::max(), std::move(start));
  }

  void Activate(Owned transfer) { active.push_back(std::move(transfer)); }

  void Finish(Owned transfer, HttpResponse response) {
    transfer->response = std::move(response);
    finished.push_back(std::move(transfer));
  }

  // Moves the active transfer out of the active ones and finishes it.
  void Finish(typename std::vector<Owned>::iterator activeTransfer, HttpResponse response) {
    Owned transfer = std::move(*activeTransfer);
    active.erase(activeTransfer);
    Finish(std::move(transfer), std::move(response));
  }

  template <class Stop>
  void Cancel(HttpRequestId id, Stop stop) {
    const auto matches = [id](const Owned& transfer) { return transfer->id == id; };
    std::erase_if(queued, matches);
    const auto found = std::find_if(active.begin(), active.end(), matches);
    if (found != active.end()) {
      stop(**found);
      active.erase(found);
    }
    for (auto& transfer : finished) {
      if (transfer->id == id) transfer->cancelled = true;
    }
  }

  // Drops the request only while it waits; true when it did.
  bool CancelQueued(HttpRequestId id) {
    return std::erase_if(queued, [id](const Owned& transfer) { return transfer->id == id; }) != 0;
  }

  // Callbacks may queue or cancel requests: the lists are consistent before the first one runs.
  void Deliver(Runtime& runtime) {
    for (std::size_t i = 0; i < finished.size(); ++i) {
      Transfer& transfer = *finished[i];
      if (transfer.cancelled || transfer.OwnerGone() || !transfer.done) continue;
      runtime.Guard([&transfer] { transfer.done(transfer.response); });
    }
    finished.clear();
  }

  [[nodiscard]] int PendingCount() const { return static_cast<int>(queued.size() + active.size()); }
  [[nodiscard]] int InFlightCount() const { return static_cast<int>(active.size()); }
  // A client steps its transfers every frame while it has any (see Runtime::NextFrameDueIn).
  [[nodiscard]] double FrameDueIn() const {
    return queued.empty() && active.empty() && finished.empty() ? kNever : 0.0;
  }

  std::deque<Owned> queued;
  std::vector<Owned> active;
  // Finished this frame, waiting for their callbacks; a callback may still cancel the others.
  std::vector<Owned> finished;
};

}  // namespace engine
