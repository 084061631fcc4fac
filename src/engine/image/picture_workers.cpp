/*
 * Hands textures to one worker thread that reads their pixels. The asking side, the worker loop
 * and the destructor share the queue, the pending set and the stop flag under one mutex, and queue
 * entries hold weak pointers, so waiting in line keeps no texture alive.
 */
#include "engine/image/picture_workers.h"

namespace engine {

PictureWorkers::~PictureWorkers() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureWorkers::Queue(const std::shared_ptr<const Texture>& texture) {
  if (!onWorker_) {
    (void)texture->Pixels();
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The address stays in the set until the read is over, so asking again during the decode adds
    // nothing either.
    if (!pending_.insert(texture.get()).second) return;
    queue_.push_back({texture.get(), texture});
    if (!worker_.joinable()) worker_ = std::thread(&PictureWorkers::Work, this);
  }
  wake_.notify_one();
}

std::size_t PictureWorkers::Pending() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

void PictureWorkers::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const Entry entry = std::move(queue_.front());
    queue_.pop_front();
    const std::shared_ptr<const Texture> texture = entry.texture.lock();
    // Decoding runs unlocked, so Queue and Pending need not wait for it.
    lock.unlock();
    if (texture) (void)texture->Pixels();
    lock.lock();
    // Read, or gone before its turn (its address may be another texture's by now, which is then
    // asked for again).
    pending_.erase(entry.key);
  }
}

}  // namespace engine
