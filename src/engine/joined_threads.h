// Threads that are joined however the scope that started them ends, so an error on the starting
// thread cannot leave a joinable thread behind (std::jthread's guarantee, on std::thread, which
// every standard library the app builds with has).
#pragma once

#include <thread>
#include <utility>
#include <vector>

namespace engine {

class JoinedThreads {
 public:
  JoinedThreads() = default;
  JoinedThreads(const JoinedThreads&) = delete;
  JoinedThreads& operator=(const JoinedThreads&) = delete;
  ~JoinedThreads() {
    for (std::thread& thread : threads_) thread.join();
  }
  template <typename... Args>
  void Start(Args&&... args) {
    threads_.emplace_back(std::forward<Args>(args)...);
  }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace engine
