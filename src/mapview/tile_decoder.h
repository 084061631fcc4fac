// Makes tile pictures on worker threads of its own, so no frame waits while one is unpacked (about
// a millisecond for a 256-pixel PNG) or drawn: a job is a picture's bytes, decoded with the
// decoder's function, or a function of its own that makes the picture (an offline tile drawn).
// Jobs start in the order they came; the main thread collects the finished ones once a frame,
// with the bytes they were made from. A job dropped before it runs is never made; one dropped
// while it runs is finished and thrown away. Workers start as jobs find none idle, up to the
// number given, and end with the decoder, which waits for the jobs in hand. Where the process has
// one processor and may have no threads at all (a browser page), jobs are made inside Submit
// instead and handed out the same way.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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
  using Make = std::function<std::shared_ptr<engine::Sprite>()>;
  using JobId = std::uint64_t;

  struct Result {
    JobId job = 0;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<engine::Sprite> sprite;  // nullptr: not a picture
  };

  explicit TileDecoder(Decode decode, bool onWorker = std::thread::hardware_concurrency() != 1, int threads = 1);
  ~TileDecoder();
  TileDecoder(const TileDecoder&) = delete;
  TileDecoder& operator=(const TileDecoder&) = delete;

  JobId Submit(std::vector<std::uint8_t> bytes);
  JobId Submit(Make make);
  // Forgets the job: it is taken off the queue, or its result is not handed out.
  void Drop(JobId job);
  // The jobs finished since the last call, in the order they finished.
  [[nodiscard]] std::vector<Result> TakeFinished();

 private:
  struct Job {
    JobId id = 0;
    std::vector<std::uint8_t> bytes;
    Make make;  // empty: the bytes are decoded
  };

  JobId Queue(Job job);
  [[nodiscard]] std::shared_ptr<engine::Sprite> Run(const Job& job) const;
  void Work();

  const Decode decode_;
  const bool onWorker_;
  const std::size_t threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<Result> finished_;
  std::map<JobId, bool> running_;  // the jobs workers have in hand, and whether each was dropped
  std::size_t idle_ = 0;           // workers waiting for a job
  JobId lastJob_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace mapview
