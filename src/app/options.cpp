/*
 * Turns the command-line arguments into an AppOptions and finds the installed share folder on
 * disk. ParseOptions walks the arguments once, left to right, and hands the size, position and
 * clock texts to helpers that either fill in their part of the options or throw UsageError, which
 * main turns into the usage text and its own exit code. FindShareFolder has to run before
 * ParseOptions, because the default configuration path comes from the folder it finds. The folder
 * lookups report a miss through an empty result instead of throwing.
 */
#include "app/options.h"

#include "engine/config/config.h"
#include "sea/forecast.h"

#include <charconv>

namespace app {
namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// Succeeds only if the number takes up the whole text: "450px" stops at the "p", so ptr falls
// short of end. An empty text, a leading space or plus sign, and a value too large for T are
// refused as well.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

void ParseSize(const std::string& text, AppOptions& options) {
  const size_t x = text.find('x');
  int width = 0;
  int height = 0;
  // The npos test must come first: without an "x", both substr calls would give the whole text,
  // and "450" would pass as 450 by 450. "450x800x2" fails because its second part is "800x2".
  if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), width) ||
      !ParseNumber(std::string_view(text).substr(x + 1), height)) {
    throw UsageError("--size expects WIDTHxHEIGHT in pixels, e.g. 450x800, not \"" + text + "\"");
  }
  // Both bounds are inclusive. Negative numbers get through ParseNumber and are stopped here.
  if (width < kMinWindowSide || height < kMinWindowSide || width > kMaxWindowSide || height > kMaxWindowSide) {
    throw UsageError("--size: each side must lie between " + std::to_string(kMinWindowSide) + " and " +
                     std::to_string(kMaxWindowSide) + " pixels");
  }
  // The screens are laid out for a phone held upright; a wider-than-tall window would give the
  // header a third of the height.
  if (width > height) {
    // The example swaps the sides given, so 800x450 suggests 450x800. A square window is accepted.
    throw UsageError("--size " + text + " is landscape: the window is portrait, its width at most its height, e.g. " +
                     std::to_string(height) + "x" + std::to_string(width));
  }
  options.width = width;
  options.height = height;
}

void ParsePosition(const std::string& text, AppOptions& options) {
  options.position = engine::ParseLonLat(text);
  if (!options.position) {
    throw UsageError("--position expects LON,LAT in decimal degrees within -180..180 and -90..90, e.g. "
                     "-16.927,32.658, not \"" + text + "\"");
  }
}

void ParseClock(const std::string& text, AppOptions& options) {
  std::int64_t seconds = 0;
  if (!sea::ParseHour(text, seconds))
    throw UsageError("--clock expects a UTC time as YYYY-MM-DDTHH:MM, e.g. 2026-06-15T10:00, not \"" + text + "\"");
  options.clock = seconds;
}

}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& arguments, std::filesystem::path defaultConfig) {
  AppOptions options;
  options.config = std::move(defaultConfig);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Takes the next argument whatever it looks like, and advances i so that the loop does not
    // read it again as an option.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError(option + " needs a value");
      return arguments[++i];
    };
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--help" || option == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still throws.
      options.help = true;
    } else if (option == "--size") {
      ParseSize(value(), options);
    } else if (option == "--screenshot") {
      options.screenshot = value();
    } else if (option == "--walk") {
      options.walk = value();
    } else if (option == "--position") {
      ParsePosition(value(), options);
    } else if (option == "--config") {
      options.config = value();
    } else if (option == "--clock") {
      ParseClock(value(), options);
    } else if (option == "--catalogue") {
      options.catalogue = value();
    } else if (option == "--pick-destination") {
      options.pickDestination = true;
    } else {
      throw UsageError("unknown option \"" + option + "\"");
    }
  }
  return options;
}

std::string ShareFolder::LicenceIndexUrl() const {
  // parent_path works on the path's text alone, so it relies on root having no ".." or trailing
  // slash: /usr/share/brelmo gives /usr/share/doc.
  const std::filesystem::path docs = root.parent_path() / "doc";
  for (const std::filesystem::path& index : {docs / "Brelmo" / "licences" / "index.html",
                                             docs / "brelmo" / "licences" / "index.html", docs / "licences" / "index.html"}) {
    // With an error_code, an unreadable candidate counts as absent and the next one is tried.
    std::error_code error;
    if (std::filesystem::is_regular_file(index, error)) {
      return "file://" + std::filesystem::weakly_canonical(index, error).string();
    }
  }
  return {};
}

std::optional<ShareFolder> FindShareFolder(const std::filesystem::path& executableFolder) {
  for (const std::filesystem::path& root :
       {executableFolder / "share" / "brelmo", executableFolder / ".." / "share" / "brelmo"}) {
    std::error_code error;
    // Testing for the data subfolder passes over an unrelated or empty share/brelmo.
    if (std::filesystem::is_directory(root / "data", error)) {
      // Resolves the ".." of the second candidate: /usr/bin/../share/brelmo becomes
      // /usr/share/brelmo.
      return ShareFolder{std::filesystem::weakly_canonical(root, error)};
    }
  }
  return std::nullopt;
}

// The 4 seconds quoted here repeat kScreenshotAfterSeconds in main.cpp, so the two must change
// together.
std::string Usage() {
  return "Usage: brelmo [options]\n"
         "  --size WxH          window size in pixels, portrait (default 450x800)\n"
         "  --headless          render offscreen, without a display; URLs are printed as \"open-url: <url>\"\n"
         "  --screenshot FILE   write the frame as a PNG: after the walk, or after the first 4 seconds\n"
         "  --walk FILE         run a scripted walk (see README.md)\n"
         "  --position LON,LAT  the user's position on the map, in decimal degrees\n"
         "  --config FILE       the configuration file (default: the app's share/brelmo/config/brelmo.json)\n"
         "  --clock TIME        the wall clock stands at this UTC time, YYYY-MM-DDTHH:MM (for walks)\n"
         "  --catalogue FILE    the catalogue edition to show (default: the shipped data/catalogue.json;\n"
         "                      data/demo/catalogue.json is a demo with every field filled)\n"
         "  --pick-destination  open the destination picker over the map; the selection is printed as\n"
         "                      \"destination: LON,LAT TEXT\"\n"
         "  --help              this text\n";
}

}  // namespace app
