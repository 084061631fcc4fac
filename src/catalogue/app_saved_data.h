// The app's settings file: the map style and a language text, kept in
// <data folder>/<fileName>.data as one MS-NRBF string record holding compact JSON,
// {"language":"pt-PT","isSatellite":true}, followed by the dock list's choices once they are made.
// A file that cannot be read (damaged, or larger than a settings file can be) leaves an error in the
// log and the values as they were; the app runs on.
// Saving replaces the file durably and atomically (engine/stored_file.h), so a crash mid-write never
// leaves half a file; the temporary file of a write that was killed is removed at the start.
#pragma once

#include <string>

#include "engine/platform.h"

namespace catalogue {

class AppSavedData {
 public:
  // Sets the path from the platform's data folder, then reads the file over the defaults.
  explicit AppSavedData(const engine::Platform& platform, std::string name = "AppSavedData");

  // Overwrites the fields the file's JSON names; no file, nothing happens.
  void LoadData();
  void SaveData() const;
  void DeleteData() const;
  // Back to the defaults in memory; the file is not touched.
  void Erase();

  std::string language = "pt-PT";
  bool isSatellite = true;
  // The dock list: distances in nautical miles instead of kilometres, and the nearest dock first
  // instead of the catalogue's order.
  bool listInNauticalMiles = false;
  bool listNearestFirst = false;
  std::string fileName;
  std::string dataFullPath;
};

}  // namespace catalogue
