#include "mapview/tile_decoder.h"

#include <algorithm>
#include <utility>

namespace mapview {

TileDecoder::TileDecoder(Decode decode, bool onWorker) : decode_(std::move(decode)), onWorker_(onWorker) {}

TileDecoder::~TileDecoder() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

TileDecoder::JobId TileDecoder::Submit(std::vector<std::uint8_t> bytes) {
  if (!onWorker_) {
    std::shared_ptr<engine::Sprite> sprite = decode_(bytes);
    const std::lock_guard<std::mutex> lock(mutex_);
    const JobId id = ++lastJob_;
    finished_.push_back({id, std::move(bytes), std::move(sprite)});
    return id;
  }
  JobId id = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    id = ++lastJob_;
    queue_.push_back({id, std::move(bytes)});
    if (!worker_.joinable()) worker_ = std::thread(&TileDecoder::Work, this);
  }
  wake_.notify_one();
  return id;
}

void TileDecoder::Drop(JobId job) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(queue_, [job](const Job& queued) { return queued.id == job; });
  std::erase_if(finished_, [job](const Result& result) { return result.job == job; });
  if (running_ == job) runningDropped_ = true;
}

std::vector<TileDecoder::Result> TileDecoder::TakeFinished() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(finished_, {});
}

void TileDecoder::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    running_ = job.id;
    runningDropped_ = false;
    lock.unlock();
    std::shared_ptr<engine::Sprite> sprite = decode_(job.bytes);
    lock.lock();
    if (!runningDropped_ && !stopping_) finished_.push_back({job.id, std::move(job.bytes), std::move(sprite)});
    running_ = 0;
  }
}

}  // namespace mapview
