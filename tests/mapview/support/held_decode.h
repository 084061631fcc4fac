// A tile decode a test can hold: each call records its thread and the first byte it was given,
// waits while the gate is shut, then decodes with the function it wraps and keeps a weak hold on
// the picture, so a test can tell that every picture made was freed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "mapview/tile_decoder.h"

namespace mapview::testing {

class HeldDecode {
 public:
  explicit HeldDecode(TileDecoder::Decode inner, bool open = false) : inner_(std::move(inner)), open_(open) {}

  // The decode to give the decoder; this object must outlive it.
  TileDecoder::Decode Function() {
    return [this](std::span<const std::uint8_t> bytes) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        seen_.push_back(bytes.empty() ? 0 : bytes[0]);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
      }
      std::shared_ptr<engine::Sprite> sprite = inner_(bytes);
      const std::lock_guard<std::mutex> lock(mutex_);
      made_.push_back(sprite);
      return sprite;
    };
  }
  void Open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until that many decodes have begun.
  bool WaitForCalls(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return seen_.size() >= count; });
  }
  std::size_t Calls() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return seen_.size();
  }
  std::vector<std::uint8_t> Seen() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  std::set<std::thread::id> Threads() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }
  // Whether every picture made so far has been freed.
  bool AllFreed() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& sprite : made_) {
      if (!sprite.expired()) return false;
    }
    return true;
  }

 private:
  TileDecoder::Decode inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_;
  std::vector<std::uint8_t> seen_;
  std::set<std::thread::id> threads_;
  std::vector<std::weak_ptr<engine::Sprite>> made_;
};

}  // namespace mapview::testing
