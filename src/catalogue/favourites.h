// The docks the user marked as favourites, kept in <data folder>/favourites.json. A favourite is
// known by the dock's name and position, not by its id, so it survives a catalogue update that
// renumbers or reorders the docks; a dock moved by up to kSamePlaceDegrees on each axis is still
// the same dock. The file is a JSON array of {"name", "x", "y"} (x the longitude, y the latitude),
// read up to kMaxFileBytes and replaced durably and atomically on every change (engine/stored_file).
// A damaged file leaves an error in the log and no favourites, and is kept until the next change.
#pragma once

#include <string>
#include <vector>

#include "catalogue/api.h"
#include "engine/platform.h"

namespace catalogue {

class Favourites {
 public:
  static constexpr float kSamePlaceDegrees = 0.001F;
  static constexpr std::uintmax_t kMaxFileBytes = 256U * 1024U;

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
  void Load();
  void Save() const;

  std::string path_;
  std::vector<Entry> entries_;
};

}  // namespace catalogue
