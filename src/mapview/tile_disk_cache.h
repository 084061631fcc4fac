// Downloaded tiles on disk: one file per tile in a folder of the app's data folder, bounded in
// bytes, the least recently used out. The order of use survives a restart through the files'
// modification times, which a hit refreshes. Files are written under a temporary name and renamed,
// so a crash leaves no half tile, and temporary files a killed write left behind go when the cache
// opens. A file larger than any tile (kMaxTileBytes) counts as damaged and is removed. A cache that
// cannot write (full disk, no folder) stays empty and the map carries on with the network and the
// offline basemap.
//
// Beside each tile, "<name>.meta" keeps what the server said of it (ETag, Last-Modified, until when
// it is fresh), written after the tile: a crash between the two leaves the tile with older or no
// facts, which only makes it be revalidated sooner. A tile without them counts as stale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mapview/lru_cache.h"
#include "mapview/tile_freshness.h"

namespace mapview {

// The most bytes a tile may take, downloaded or cached; a 512 x 512 picture is far smaller.
inline constexpr std::size_t kMaxTileBytes = std::size_t{1} << 20U;

class TileDiskCache {
 public:
  // Reads the index of the files already in the folder, dropping the oldest past the bound.
  TileDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes);

  // Names are file names made of letters, digits, '_', '-' and '.'.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> Load(const std::string& name);
  void Store(const std::string& name, std::span<const std::uint8_t> bytes, const TileFreshness& freshness = {});
  void Remove(const std::string& name);
  // What the server said of the stored tile; stale when nothing was kept.
  [[nodiscard]] TileFreshness Freshness(const std::string& name) const;
  // After a revalidation (304): the same tile, with the server's new facts.
  void SetFreshness(const std::string& name, const TileFreshness& freshness);

  [[nodiscard]] bool Contains(const std::string& name) const { return index_.Contains(name); }
  [[nodiscard]] std::uintmax_t Bytes() const { return index_.TotalCost(); }
  [[nodiscard]] std::size_t Count() const { return index_.Count(); }

 private:
  struct Stored {};

  void RemoveFiles(const std::vector<std::string>& names) const;

  std::filesystem::path folder_;
  LruCache<Stored> index_;
};

}  // namespace mapview
