#include "loopback_server.h"

#include <algorithm>
#include <cctype>

#include <stdexcept>
#include <utility>

#include "engine/runtime.h"

namespace brelmo_test {

namespace {

LoopbackServer::HeaderResponder IgnoringHeaders(LoopbackServer::Responder responder) {
  return [responder = std::move(responder)](const std::string& target, const RequestHeaders&) {
    return responder(target);
  };
}

}  // namespace

LoopbackServer::LoopbackServer(Responder responder) : responder_(IgnoringHeaders(std::move(responder))) {
  server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Answer answer;
    {
      std::unique_lock lock(mutex_);
      RequestHeaders headers;
      for (const auto& [name, value] : request.headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        headers[lower] = value;
      }
      requests_.push_back(request.target);
      headers_.push_back(headers);
      ++answering_;
      mostAnswering_ = std::max(mostAnswering_, answering_);
      answer = responder_(request.target, headers);
      if (answer.held) {
        ++held_;
        mostHeld_ = std::max(mostHeld_, held_);
        released_.wait_for(lock, std::chrono::seconds(10), [this] { return releasedAll_; });
        --held_;
      }
    }
    if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
    {
      const std::lock_guard lock(mutex_);
      --answering_;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (!answer.chunked) {
      response.set_content(answer.body, answer.contentType);
      return;
    }
    response.set_chunked_content_provider(
        answer.contentType, [this, body = std::move(answer.body)](std::size_t offset, httplib::DataSink& sink) {
          constexpr std::size_t kPiece = 64 * 1024;
          if (offset >= body.size()) {
            sink.done();
            return true;
          }
          const std::size_t length = std::min(kPiece, body.size() - offset);
          if (!sink.write(body.data() + offset, length)) return false;
          const std::lock_guard lock(mutex_);
          chunkedBytesSent_ += length;
          return true;
        });
  });
  // One request per connection: a client's kept-alive connections would hold the server's end.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server found no port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // Held handlers are let go first, or shutting down would have to wait for them.
  Release();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// The wrapper returns a HeaderResponder, so this calls the other overload and not itself.
void LoopbackServer::SetResponder(Responder responder) { SetResponder(IgnoringHeaders(std::move(responder))); }

void LoopbackServer::SetResponder(HeaderResponder responder) {
  const std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

std::vector<RequestHeaders> LoopbackServer::Headers() const {
  const std::lock_guard lock(mutex_);
  return headers_;
}

std::vector<std::string> LoopbackServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackServer::Held() const {
  const std::lock_guard lock(mutex_);
  return held_;
}

int LoopbackServer::MostHeldAtOnce() const {
  const std::lock_guard lock(mutex_);
  return mostHeld_;
}

int LoopbackServer::MostAnsweringAtOnce() const {
  const std::lock_guard lock(mutex_);
  return mostAnswering_;
}

std::size_t LoopbackServer::ChunkedBytesSent() const {
  const std::lock_guard lock(mutex_);
  return chunkedBytesSent_;
}

void LoopbackServer::Release() {
  const std::lock_guard lock(mutex_);
  releasedAll_ = true;
  released_.notify_all();
}

bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    // The condition is tested before the limit, so one that already holds returns true without a
    // step.
    if (std::chrono::steady_clock::now() > deadline) return false;
    runtime.Step(runtime.FrameTime());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void PumpFor(engine::Runtime& runtime, std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < deadline) {
    runtime.Step(runtime.FrameTime());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace brelmo_test
