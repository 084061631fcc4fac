// Reads pictures' pixels on a worker thread, so no frame waits while a photo is decoded: a texture
// asked for is queued once, however often it is asked for until it has been read, and read on the
// worker (engine::Texture::Pixels, which decodes it from its file). Where the process has one
// processor and may have no threads at all (a browser page), it is read at once on the asking
// thread instead. The workers end with this object, after the picture in hand; the rest are
// dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/texture.h"

namespace engine {

class PictureWorkers {
 public:
  explicit PictureWorkers(bool onWorker = std::thread::hardware_concurrency() != 1) : onWorker_(onWorker) {}
  ~PictureWorkers();
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  void Queue(const std::shared_ptr<const Texture>& texture);
  // Textures queued or being read.
  [[nodiscard]] std::size_t Pending() const;

 private:
  void Work();

  const bool onWorker_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  struct Entry {
    const Texture* key = nullptr;
    std::weak_ptr<const Texture> texture;
  };
  std::deque<Entry> queue_;
  std::set<const Texture*> pending_;
  bool stopping_ = false;
  std::thread worker_;  // started with the first picture
};

}  // namespace engine
