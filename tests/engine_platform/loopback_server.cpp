/*
 * Runs a small HTTP server inside the test process and steps an engine runtime while a test waits
 * for an answer. The constructor registers the routes, binds a port, starts the listening thread
 * and returns once the server runs, so a URL can be used at once. Requests to "/slow" wait on a
 * condition variable whose state and counters are guarded by one mutex, until Release() or the
 * destructor lets them go.
 */
#include "loopback_server.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/runtime.h"

namespace brelmo_test {

const std::string& TwoByTwoPng() {
  static const std::uint8_t bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
      0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
      0x1f, 0x0c, 0x81, 0x74, 0xc3, 0xff, 0xff, 0xff, 0x19, 0x00, 0x46, 0x4e, 0x08, 0x79, 0xb3, 0xa2,
      0x43, 0xde, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is passed because the picture contains zero bytes; built from a plain char pointer,
  // the string would end at the first of them.
  static const std::string png(reinterpret_cast<const char*>(bytes), sizeof bytes);
  return png;
}

LoopbackServer::LoopbackServer() {
  server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("hello", "text/plain");
  });
  server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("no such page", "text/plain");
  });
  server_.Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(TwoByTwoPng(), "image/png");
  });
  server_.Get("/not-an-image", [](const httplib::Request&, httplib::Response& response) {
    // The type claims a PNG on purpose, so a client has to notice the bad picture from its bytes
    // and not from the header.
    response.set_content("this is not a picture", "image/png");
  });
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    // Waiting gives the mutex up, so several requests can be held here together and the counters
    // can be read meanwhile.
    std::unique_lock lock(mutex_);
    ++held_;
    mostHeld_ = std::max(mostHeld_, held_);
    changed_.notify_all();
    // The limit of ten seconds keeps a test that forgets Release() from hanging. The predicate is
    // tested before waiting, so requests that arrive after a release are answered straight away.
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    --held_;
    response.set_content("slow answer", "text/plain");
  });
  // Binding comes before the thread starts, so the port is already known and Url() never needs to
  // wait for the listener.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server found no port");
  // Listening blocks until the server is stopped, hence the thread of its own.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // The order matters: held requests are let go first, or the server could not finish for up to
  // ten seconds; then stop() ends the listening call, and only then can the join return.
  Release();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Release() {
  const std::lock_guard lock(mutex_);
  // Set under the mutex, so a request between testing the flag and going to sleep cannot miss the
  // wake-up. The flag is not set back: one release lasts for the server's life.
  released_ = true;
  changed_.notify_all();
}

int LoopbackServer::SlowHeld() const {
  const std::lock_guard lock(mutex_);
  return held_;
}

int LoopbackServer::MostSlowHeldAtOnce() const {
  const std::lock_guard lock(mutex_);
  return mostHeld_;
}

// The condition is tested before the deadline, so one that already holds returns true without a
// step, even with a limit of zero.
bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Each step advances the runtime by its own frame time, whatever the real time passed; the
    // short sleep after it gives network threads a chance to work.
    runtime.Step(runtime.FrameTime());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace brelmo_test
