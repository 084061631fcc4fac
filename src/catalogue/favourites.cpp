/*
 * Keeps a list of name and position pairs in memory and mirrors it to a JSON file. The constructor
 * reads the file once; after that, queries look only at the list, and each toggle changes the list
 * first and then rewrites the whole file. Read and write failures that are detected here go to the
 * log, so a toggle still counts for the rest of the run when the save fails.
 */
#include "catalogue/favourites.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/stored_file.h"

namespace catalogue {

namespace {

constexpr const char* kFileName = "favourites.json";

}  // namespace

Favourites::Favourites(const engine::Platform& platform) {
  if (platform.dataFolder == nullptr) throw engine::MissingReferenceError("Favourites needs the data folder");
  path_ = (platform.dataFolder->Path() / kFileName).string();
  engine::RemoveStaleTemporaryFile(path_);
  Load();
}

bool Favourites::Same(const Entry& entry, const API::Docks& dock) {
  // The name must match exactly, and each axis is tested on its own: offsets of 0.0005 and 0.0008
  // are the same place, 0.0005 and 0.002 are not.
  return entry.name == dock.name && std::abs(entry.position.x - dock.coordinatesGPS.x) <= kSamePlaceDegrees &&
         std::abs(entry.position.y - dock.coordinatesGPS.y) <= kSamePlaceDegrees;
}

bool Favourites::Contains(const API::Docks& dock) const {
  return std::any_of(entries_.begin(), entries_.end(), [&dock](const Entry& entry) { return Same(entry, dock); });
}

void Favourites::Toggle(const API::Docks& dock) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&dock](const Entry& entry) { return Same(entry, dock); });
  if (found != entries_.end()) {
    entries_.erase(found);
  } else {
    entries_.push_back({dock.name, dock.coordinatesGPS});
  }
  Save();
}

void Favourites::Load() {
  const engine::StoredFile file = engine::ReadStoredFile(path_, kMaxFileBytes);
  // No file means nothing was saved yet, so the list stays empty and nothing is logged.
  if (file.status == engine::StoredFileStatus::Missing) return;
  try {
    if (file.status != engine::StoredFileStatus::Read)
      throw std::runtime_error(std::string(engine::Describe(file.status)));
    const nlohmann::json json = nlohmann::json::parse(file.bytes);
    if (!json.is_array()) throw std::runtime_error("not a JSON array");
    // Filled aside and moved in only after every item has parsed, so one bad item cannot leave a
    // half-read list.
    std::vector<Entry> entries;
    for (const nlohmann::json& item : json) {
      entries.push_back({item.at("name").get<std::string>(), {item.at("x").get<float>(), item.at("y").get<float>()}});
    }
    entries_ = std::move(entries);
  } catch (const std::exception& failure) {
    engine::Log::Error(fmt::format("Cannot read the favourites file \"{}\": {}", path_, failure.what()));
  }
}

void Favourites::Save() const {
  nlohmann::json json = nlohmann::json::array();
  for (const Entry& entry : entries_)
    json.push_back({{"name", entry.name}, {"x", entry.position.x}, {"y", entry.position.y}});
  // With the replace handler, invalid UTF-8 in a name is written as U+FFFD; the default handler
  // would throw out of Toggle.
  const engine::FileWriteResult result = engine::WriteFileAtomically(
      path_, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), engine::Durability::Durable);
  if (!result.written) {
    engine::Log::Error(fmt::format("Cannot save the favourites file \"{}\": {}", path_, result.problem));
  }
}

}  // namespace catalogue
