/*
 * Keeps the marked docks in a list in memory and mirrors it in a JSON file. The constructor loads
 * the file once; after that Contains reads only the list, while Toggle changes the list and
 * rewrites the whole file from it. Same decides for both what counts as the same dock. Valid
 * guards both ways into the list, from the file and from a dock, so a saved position passes the
 * next load.
 */
#include "catalogue/favourites.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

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

// The name must match exactly and each axis is compared apart: an entry kept at x 8.650 matches a
// dock at 8.6505 but not one at 8.652. The entry keeps its first position, so small moves over
// several catalogues add up.
bool Favourites::Same(const Entry& entry, const API::Docks& dock) {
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
  } else if (Valid(dock.coordinatesGPS.x, dock.coordinatesGPS.y)) {
    entries_.push_back({dock.name, dock.coordinatesGPS});
  } else {
    // The file holds only positions it can read back.
    engine::Log::Warning(fmt::format("The dock \"{}\" has no position to keep it by; it is not marked", dock.name));
    // Nothing changed, so the file is not rewritten.
    return;
  }
  Save();
}

void Favourites::Load() {
  const engine::StoredFile file = engine::ReadStoredFile(path_, kMaxFileBytes);
  // Normal until the first dock is marked, so nothing is logged.
  if (file.status == engine::StoredFileStatus::Missing) return;
  nlohmann::json json;
  std::string problem;
  if (file.status != engine::StoredFileStatus::Read) {
    problem = std::string(engine::Describe(file.status));
  } else {
    // With exceptions off, a syntax error gives a discarded value instead of a throw and joins the
    // other problems handled below.
    json = nlohmann::json::parse(file.bytes, nullptr, false);
    if (json.is_discarded()) {
      problem = "not JSON";
    } else if (!json.is_array()) {
      problem = "not a JSON array";
    }
  }
  if (!problem.empty()) {
    // The next change would write a file without whatever it held: it is moved aside first.
    std::error_code error;
    // The overload with an error code does not throw: a failed move still lets the app start, and
    // the log names the kept file only when the move worked.
    std::filesystem::rename(path_, KeptPath(), error);
    engine::Log::Error(fmt::format("Cannot read the favourites file \"{}\": {}; the app starts without favourites{}",
                                   path_, problem, error ? "" : ", and the file is kept as \"" + KeptPath() + "\""));
    return;
  }
  std::size_t skipped = 0;
  for (const nlohmann::json& item : json) {
    if (const std::optional<Entry> entry = EntryOf(item)) {
      entries_.push_back(*entry);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    // Kept whole beside the file, since the next change writes only the entries that read.
    std::error_code error;
    // A copy, not a move: the entries that did read must still be in the file at the next start if
    // nothing is toggled before then.
    std::filesystem::copy_file(path_, KeptPath(), std::filesystem::copy_options::overwrite_existing, error);
    engine::Log::Warning(fmt::format("{} of the favourites in \"{}\" cannot be read and are left out{}", skipped, path_,
                                     error ? "" : "; the file is kept as \"" + KeptPath() + "\""));
  }
}

std::optional<Favourites::Entry> Favourites::EntryOf(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto name = item.find("name");
  const auto x = item.find("x");
  const auto y = item.find("y");
  // The types are checked before get, which throws on a mismatch; one bad entry would otherwise
  // end the whole load.
  if (name == item.end() || x == item.end() || y == item.end() || !name->is_string() || !x->is_number() ||
      !y->is_number()) {
    return std::nullopt;
  }
  // As doubles first: a number out of a float's range is not narrowed to infinity.
  const double longitude = x->get<double>();
  const double latitude = y->get<double>();
  if (!Valid(longitude, latitude)) return std::nullopt;
  return Entry{name->get<std::string>(), {static_cast<float>(longitude), static_cast<float>(latitude)}};
}

// The limits themselves pass: a longitude of 180 is kept, 180.5 is refused.
bool Favourites::Valid(double longitude, double latitude) {
  return std::isfinite(longitude) && std::isfinite(latitude) && std::abs(longitude) <= 180.0 &&
         std::abs(latitude) <= 90.0;
}

std::string Favourites::KeptPath() const { return path_ + std::string(kDamagedSuffix); }

void Favourites::Save() const {
  nlohmann::json json = nlohmann::json::array();
  for (const Entry& entry : entries_)
    json.push_back({{"name", entry.name}, {"x", entry.position.x}, {"y", entry.position.y}});
  // The replace handler writes U+FFFD for bytes of a name that are not UTF-8, where the default
  // one would make dump throw.
  const engine::FileWriteResult result = engine::WriteFileAtomically(
      path_, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), engine::Durability::Durable);
  // The list keeps the change after a failed write, so the next save that works includes it.
  if (!result.written) {
    engine::Log::Error(fmt::format("Cannot save the favourites file \"{}\": {}", path_, result.problem));
  }
}

}  // namespace catalogue
