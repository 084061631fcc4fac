// The command line of the app.
//
//   brelmo [--size WxH] [--headless] [--screenshot FILE] [--walk FILE] [--position LON,LAT]
//          [--config FILE] [--catalogue FILE] [--pick-destination] [--help]
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"

namespace app {

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

struct AppOptions {
  int width = 450;
  int height = 800;
  bool headless = false;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> walk;
  // Where the map puts the user when given (the desktop has no position fix of its own).
  std::optional<engine::Vec2> position;  // (longitude, latitude)
  std::filesystem::path config;
  // Another catalogue edition than the shipped one (e.g. data/demo/catalogue.json).
  std::optional<std::filesystem::path> catalogue;
  // Opens the destination picker over the map and prints the selection on standard output.
  bool pickDestination = false;
  // The instant the wall clock stands at (seconds since the epoch), for walks that must read the
  // same times on every run; none: the system clock.
  std::optional<std::int64_t> clock;
  bool help = false;
};

// Parses the arguments after the program name; throws UsageError naming the bad one.
AppOptions ParseOptions(const std::vector<std::string>& arguments, std::filesystem::path defaultConfig);
// The app's exit codes, natively and for a walk in the browser.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadConfig = 2;
inline constexpr int kExitUsage = 64;

// The help text.
std::string Usage();

// Where the app's shipped files are: share/brelmo, holding data/ (catalogue, translations,
// coastline, credits, pictures), config/brelmo.json and fonts/. The app looks next to its own
// binary (the build tree lays the folder out there) and then under the prefix it was installed to
// (bin/brelmo -> share/brelmo); nothing of the source tree is compiled in. None when neither holds it.
struct ShareFolder {
  std::filesystem::path root;

  [[nodiscard]] std::filesystem::path Data() const { return root / "data"; }
  [[nodiscard]] std::filesystem::path Config() const { return root / "config" / "brelmo.json"; }
  [[nodiscard]] std::filesystem::path Fonts() const { return root / "fonts"; }
  // The licence texts' index as a file:// address: installed under share/doc (the project's folder,
  // or Debian's), or made by the build beside share/brelmo. Empty when none is there.
  [[nodiscard]] std::string LicenceIndexUrl() const;
};
[[nodiscard]] std::optional<ShareFolder> FindShareFolder(const std::filesystem::path& executableFolder);

}  // namespace app
