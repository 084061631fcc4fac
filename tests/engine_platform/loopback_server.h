// An HTTP server on 127.0.0.1 and an ephemeral port, run by the test itself, with the answers the
// client's tests need. "/slow" holds its answer until Release() (or the server's end), and counts
// how many such requests it held at once.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class Runtime;
}

namespace brelmo_test {

class LoopbackServer {
 public:
  // Routes: /hello (200 "hello"), /missing (404 "no such page"), /slow, /image.png (a 2 x 2 PNG),
  // /not-an-image (200, a text body).
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const;
  [[nodiscard]] int Port() const { return port_; }

  void Release();
  [[nodiscard]] int SlowHeld() const;
  [[nodiscard]] int MostSlowHeldAtOnce() const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool released_ = false;
  int held_ = 0;
  int mostHeld_ = 0;
};

// The PNG that /image.png serves: row 0 red, green; row 1 half-transparent blue, transparent white.
const std::string& TwoByTwoPng();

// Steps frames, in real time, until the condition holds or the limit passes.
bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace brelmo_test
