#include "mapview/tile_disk_cache.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/stored_file.h"

namespace mapview {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMetaSuffix = ".meta";
// ETag, Last-Modified and the expiry time; anything longer is not ours.
constexpr std::uintmax_t kMaxMetaBytes = 16U * 1024U;

fs::path MetaPath(const fs::path& tile) {
  fs::path meta = tile;
  meta += kMetaSuffix;
  return meta;
}

// One fact a line: the ETag, Last-Modified and the expiry time. Header values hold no line breaks.
std::string MetaText(const TileFreshness& freshness) {
  return freshness.etag + "\n" + freshness.lastModified + "\n" + std::to_string(freshness.expires) + "\n";
}

}  // namespace

TileDiskCache::TileDiskCache(fs::path folder, std::uintmax_t maxBytes) : folder_(std::move(folder)), index_(maxBytes) {
  std::error_code error;
  fs::create_directories(folder_, error);
  struct Found {
    std::string name;
    std::uintmax_t size;
    fs::file_time_type time;
  };
  std::vector<Found> found;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::error_code fileError;
    const fs::path& path = it->path();
    // Left by a write that was killed, or put there: removed whatever it is, or it stops the next write.
    if (path.extension() == engine::kTemporarySuffix) {
      fs::remove_all(path, fileError);
      continue;
    }
    if (!it->is_regular_file(fileError)) continue;
    // Facts live beside their tile and go when it has gone.
    if (path.extension() == kMetaSuffix) {
      if (!fs::exists(path.parent_path() / path.stem(), fileError)) fs::remove(path, fileError);
      continue;
    }
    const std::uintmax_t size = it->file_size(fileError);
    const fs::file_time_type time = fileError ? fs::file_time_type{} : it->last_write_time(fileError);
    if (!fileError) found.push_back({path.filename().string(), size, time});
  }
  // Oldest first, so the newest end up the most recently used and the oldest go first.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
  for (const Found& file : found) RemoveFiles(index_.Put(file.name, {}, file.size));
}

std::optional<std::vector<std::uint8_t>> TileDiskCache::Load(const std::string& name) {
  if (!index_.Contains(name)) return std::nullopt;
  const fs::path path = folder_ / name;
  const engine::StoredFile file = engine::ReadStoredFile(path, kMaxTileBytes);
  if (file.status != engine::StoredFileStatus::Read) {
    // Gone or unreadable behind the cache's back, or larger than any tile: forget it.
    Remove(name);
    return std::nullopt;
  }
  (void)index_.Find(name);
  std::error_code error;
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);
  return std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end());
}

void TileDiskCache::Store(const std::string& name, std::span<const std::uint8_t> bytes,
                          const TileFreshness& freshness) {
  const fs::path path = folder_ / name;
  // A tile lost to a power cut is only downloaded again: no need to wait for the disk.
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const engine::FileWriteResult result = engine::WriteFileAtomically(path, content, engine::Durability::AtomicOnly);
  if (!result.written) {
    engine::Log::Warning("The tile cache could not write " + path.string() + ": " + result.problem);
    return;
  }
  RemoveFiles(index_.Put(name, {}, bytes.size()));
  SetFreshness(name, freshness);
}

TileFreshness TileDiskCache::Freshness(const std::string& name) const {
  if (!index_.Contains(name)) return {};
  const engine::StoredFile file = engine::ReadStoredFile(MetaPath(folder_ / name), kMaxMetaBytes);
  if (file.status != engine::StoredFileStatus::Read) return {};
  std::istringstream lines(file.bytes);
  TileFreshness freshness;
  std::string expires;
  if (!std::getline(lines, freshness.etag) || !std::getline(lines, freshness.lastModified) ||
      !std::getline(lines, expires)) {
    return {};
  }
  freshness.expires = std::strtoll(expires.c_str(), nullptr, 10);
  return freshness;
}

void TileDiskCache::SetFreshness(const std::string& name, const TileFreshness& freshness) {
  if (!index_.Contains(name)) return;
  const engine::FileWriteResult result =
      engine::WriteFileAtomically(MetaPath(folder_ / name), MetaText(freshness), engine::Durability::AtomicOnly);
  if (!result.written) engine::Log::Warning("The tile cache could not write the facts of " + name + ": " + result.problem);
}

void TileDiskCache::Remove(const std::string& name) {
  if (index_.Erase(name)) RemoveFiles({name});
}

void TileDiskCache::RemoveFiles(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    std::error_code error;
    fs::remove(folder_ / name, error);
    fs::remove(MetaPath(folder_ / name), error);
  }
}

}  // namespace mapview
