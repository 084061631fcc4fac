// An offline tile drawing a test can hold: each call records its thread and tile, waits while the
// gate is shut, then draws with the basemap. A call still held after a minute goes on and is
// noted, so a frame that waited for a drawing shows as a failure instead of a hung test.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "mapview/offline_basemap.h"
#include "mapview/tile_source.h"

namespace mapview::testing {

class HeldDraw {
 public:
  explicit HeldDraw(std::shared_ptr<const OfflineBasemap> basemap) : basemap_(std::move(basemap)) {}

  // The drawing to give the tile source; this object must outlive it.
  TileSource::DrawTile Function() {
    return [this](TileId tile, std::string_view style) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        tiles_.push_back(tile);
        if (!changed_.wait_for(lock, std::chrono::minutes(1), [this] { return open_; })) timedOut_ = true;
      }
      return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(basemap_->RenderTile(tile, style)));
    };
  }
  void Shut() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  void Open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<TileId> Tiles() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return tiles_;
  }
  std::set<std::thread::id> Threads() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }
  // Whether a drawing was held past the limit: someone waited for it with the gate shut.
  bool TimedOut() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return timedOut_;
  }

 private:
  std::shared_ptr<const OfflineBasemap> basemap_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  bool timedOut_ = false;
  std::vector<TileId> tiles_;
  std::set<std::thread::id> threads_;
};

}  // namespace mapview::testing
