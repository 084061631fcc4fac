// Decodes tile pictures on a worker thread of its own, so no frame waits while one is unpacked
// (about a millisecond for a 256-pixel PNG). Jobs run in the order they came; the main thread
// collects the finished ones once a frame, with the bytes they were made from. A job dropped
// before it runs is never decoded; one dropped while it runs is finished and thrown away. The
// worker starts with the first job and ends with the decoder, which waits for the job in hand.
// Where the process has one processor and may have no threads at all (a browser page), jobs are
// decoded inside Submit instead and handed out the same way.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/texture.h"

namespace mapview {

class TileDecoder {
 public:
  // Turns a picture's bytes into a sprite, or nullptr when they are not a picture it takes. Run
  // on the worker, so it must touch nothing the main thread uses.
  using Decode = std::function<std::shared_ptr<engine::Sprite>(std::span<const std::uint8_t>)>;
  using JobId = std::uint64_t;

  struct Result {
    JobId job = 0;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<engine::Sprite> sprite;  // nullptr: not a picture
  };

  explicit TileDecoder(Decode decode, bool onWorker = std::thread::hardware_concurrency() != 1);
  ~TileDecoder();
  TileDecoder(const TileDecoder&) = delete;
  TileDecoder& operator=(const TileDecoder&) = delete;

  JobId Submit(std::vector<std::uint8_t> bytes);
  // Forgets the job: it is taken off the queue, or its result is not handed out.
  void Drop(JobId job);
  // The jobs finished since the last call, in the order they finished.
  [[nodiscard]] std::vector<Result> TakeFinished();

 private:
  struct Job {
    JobId id = 0;
    std::vector<std::uint8_t> bytes;
  };

  void Work();

  const Decode decode_;
  const bool onWorker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<Result> finished_;
  JobId running_ = 0;  // the job the worker has in hand, 0 for none
  bool runningDropped_ = false;
  JobId lastJob_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace mapview
