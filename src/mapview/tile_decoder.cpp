/*
 * Turns encoded bytes, or a callback that makes a sprite, into finished results, either on the
 * calling thread or on a small pool of workers. A job moves from queue_ through running_ to
 * finished_, where it stays until TakeFinished collects it. One mutex guards these containers and
 * the counters, and is released while a job runs, so slow decoding does not block callers.
 */
#include "mapview/tile_decoder.h"

#include <algorithm>
#include <utility>

namespace mapview {

TileDecoder::TileDecoder(Decode decode, bool onWorker, int threads)
    : decode_(std::move(decode)), onWorker_(onWorker), threads_(static_cast<std::size_t>(std::max(1, threads))) {}

TileDecoder::~TileDecoder() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so a worker about to sleep cannot miss it. A job already running is not
    // interrupted: join waits for it, and its result is discarded.
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// The 0 is a placeholder; Queue assigns the id.
TileDecoder::JobId TileDecoder::Submit(std::vector<std::uint8_t> bytes) { return Queue({0, std::move(bytes), {}}); }

TileDecoder::JobId TileDecoder::Submit(Make make) { return Queue({0, {}, std::move(make)}); }

std::shared_ptr<engine::Sprite> TileDecoder::Run(const Job& job) const { return job.make ? job.make() : decode_(job.bytes); }

TileDecoder::JobId TileDecoder::Queue(Job job) {
  // Without workers the job runs before Submit returns, yet its result is still collected through
  // TakeFinished.
  if (!onWorker_) {
    std::shared_ptr<engine::Sprite> sprite = Run(job);
    const std::lock_guard<std::mutex> lock(mutex_);
    const JobId id = ++lastJob_;
    finished_.push_back({id, std::move(job.bytes), std::move(sprite)});
    return id;
  }
  JobId id = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    id = ++lastJob_;
    job.id = id;
    queue_.push_back(std::move(job));
    // Threads start on demand, only when no worker is idle and the limit is not reached. A new
    // worker tests the queue before it sleeps, so it needs no wake-up.
    if (idle_ == 0 && workers_.size() < threads_) workers_.emplace_back(&TileDecoder::Work, this);
  }
  wake_.notify_one();
  return id;
}

void TileDecoder::Drop(JobId job) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(queue_, [job](const Job& queued) { return queued.id == job; });
  std::erase_if(finished_, [job](const Result& result) { return result.job == job; });
  // A running job cannot be stopped, so it is marked and Work throws its result away.
  if (const auto running = running_.find(job); running != running_.end()) running->second = true;
}

std::vector<TileDecoder::Result> TileDecoder::TakeFinished() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(finished_, {});
}

void TileDecoder::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --idle_;
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Entered under the same lock as the pop, so Drop finds the job either queued or running, with
    // no gap between.
    running_[job.id] = false;
    lock.unlock();
    std::shared_ptr<engine::Sprite> sprite = Run(job);
    lock.lock();
    const auto running = running_.find(job.id);
    if (!running->second && !stopping_) finished_.push_back({job.id, std::move(job.bytes), std::move(sprite)});
    running_.erase(running);
  }
}

}  // namespace mapview
