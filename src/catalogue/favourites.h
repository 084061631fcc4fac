// The docks the user marked as favourites, kept in <data folder>/favourites.json. A favourite is
// known by the dock's name and position, not by its id, so it survives a catalogue update that
// renumbers or reorders the docks; a dock moved by up to kSamePlaceDegrees on each axis is still
// the same dock. The file is a JSON array of {"name", "x", "y"} (x the longitude, y the latitude),
// read up to kMaxFileBytes and replaced durably and atomically on every change (engine/stored_file).
// Entries are read one by one: one that cannot be read (a missing field, a position that is not a
// finite longitude and latitude) is left out with a warning, and the file is copied whole to
// favourites.json.bad, since the next change writes only the rest. A file that cannot be read at
// all leaves an error in the log and no favourites, and is moved aside as favourites.json.bad
// before anything replaces it. No position that does not read back is ever written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/api.h"
#include "engine/platform.h"

namespace catalogue {

class Favourites {
 public:
  static constexpr float kSamePlaceDegrees = 0.001F;
  static constexpr std::uintmax_t kMaxFileBytes = 256U * 1024U;
  static constexpr std::string_view kDamagedSuffix = ".bad";

  // Reads the file of the platform's data folder.
  explicit Favourites(const engine::Platform& platform);

  [[nodiscard]] bool Contains(const API::Docks& dock) const;
  // Marks or unmarks the dock and saves at once.
  void Toggle(const API::Docks& dock);

 private:
  struct Entry {
    std::string name;
    engine::Vec2 position;
  };
  [[nodiscard]] static bool Same(const Entry& entry, const API::Docks& dock);
  [[nodiscard]] static std::optional<Entry> EntryOf(const nlohmann::json& item);
  [[nodiscard]] static bool Valid(double longitude, double latitude);
  [[nodiscard]] std::string KeptPath() const;
  void Load();
  void Save() const;

  std::string path_;
  std::vector<Entry> entries_;
};

}  // namespace catalogue
