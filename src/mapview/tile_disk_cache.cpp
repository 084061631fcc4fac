#include "mapview/tile_disk_cache.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace mapview {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartSuffix = ".part";
constexpr std::string_view kMetaSuffix = ".meta";

fs::path MetaPath(const fs::path& tile) {
  fs::path meta = tile;
  meta += kMetaSuffix;
  return meta;
}

// Writes under a temporary name and renames over the file, so readers see the old or the new whole.
bool WriteWhole(const fs::path& path, std::span<const char> bytes) {
  fs::path part = path;
  part += kPartSuffix;
  std::error_code error;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
      fs::remove(part, error);
      return false;
    }
  }
  fs::rename(part, path, error);
  if (error) fs::remove(part, error);
  return !error;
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
    if (!it->is_regular_file(fileError)) continue;
    const fs::path& path = it->path();
    if (path.extension() == kPartSuffix) {
      fs::remove(path, fileError);
      continue;
    }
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
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Gone or unreadable behind the cache's back: forget it.
  if (!in.is_open() || in.bad()) {
    index_.Erase(name);
    return std::nullopt;
  }
  (void)index_.Find(name);
  std::error_code error;
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);
  return bytes;
}

void TileDiskCache::Store(const std::string& name, std::span<const std::uint8_t> bytes,
                          const TileFreshness& freshness) {
  const fs::path path = folder_ / name;
  if (!WriteWhole(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
    engine::Log::Warning("The tile cache could not write " + path.string());
    return;
  }
  RemoveFiles(index_.Put(name, {}, bytes.size()));
  SetFreshness(name, freshness);
}

TileFreshness TileDiskCache::Freshness(const std::string& name) const {
  TileFreshness freshness;
  if (!index_.Contains(name)) return freshness;
  std::ifstream in(MetaPath(folder_ / name));
  std::string expires;
  if (std::getline(in, freshness.etag) && std::getline(in, freshness.lastModified) && std::getline(in, expires)) {
    freshness.expires = std::strtoll(expires.c_str(), nullptr, 10);
    return freshness;
  }
  return {};
}

void TileDiskCache::SetFreshness(const std::string& name, const TileFreshness& freshness) {
  if (!index_.Contains(name)) return;
  const std::string text = MetaText(freshness);
  if (!WriteWhole(MetaPath(folder_ / name), {text.data(), text.size()})) {
    engine::Log::Warning("The tile cache could not write the facts of " + name);
  }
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
