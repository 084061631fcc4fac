// The platform services the system uses, each behind a small interface. The desktop implementations
// live in engine/sdl, the browser's in engine/web, and only the app names them; the recording test
// doubles are in engine/testing/doubles, for tests alone. The app hands one Platform to the
// Runtime, and the system reaches the services through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/accessibility.h"

namespace engine {

// Stored key-value settings that survive a restart (one file in the data folder).
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
  [[nodiscard]] virtual std::optional<int> GetInt(const std::string& key) const = 0;
  [[nodiscard]] virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Writes pending changes; implementations write after every change as well.
  virtual void Save() = 0;
};

// The app's persistent data folder.
class IDataFolder {
 public:
  virtual ~IDataFolder() = default;
  [[nodiscard]] virtual std::filesystem::path Path() const = 0;
};

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the device the app runs on.
class IDevice {
 public:
  virtual ~IDevice() = default;
  // The preferred locale of the device, as "pt-PT", "en", "fr-FR" (language, optional country).
  [[nodiscard]] virtual std::string PreferredLocale() const = 0;
  [[nodiscard]] virtual std::string AppVersion() const = 0;
  [[nodiscard]] virtual RuntimePlatform Platform() const = 0;
  // Width divided by height of the main camera's view.
  [[nodiscard]] virtual float MainCameraAspect() const = 0;
  [[nodiscard]] virtual NetworkReachability InternetReachability() const = 0;
};

// Hands a URL to the system (dialler, mail app, browser, maps app, store).
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

// The calls into Android's native layer. Desktop gives each its local meaning.
class IAndroidOperations {
 public:
  virtual ~IAndroidOperations() = default;
  // moveTaskToBack(true) on the current activity; on desktop the window is minimised.
  virtual void MoveTaskToBack() = 0;
  [[nodiscard]] virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
  // Shows the system permission dialog; the answer is seen through HasUserAuthorizedPermission.
  virtual void RequestUserPermission(const std::string& permission) = 0;
  // False where asking again cannot show a dialog: a browser whose site settings block the
  // permission never asks again, only those settings can allow it.
  [[nodiscard]] virtual bool CanRequestPermission(const std::string& /*permission*/) const { return true; }
  // Opens the app's page in the system settings.
  virtual void OpenAppSettings() = 0;
  // Launches the app with the given package name; false when it is not installed.
  virtual bool LaunchApp(const std::string& packageName) = 0;
};

// The app's bundled, read-only files, by a name relative to the bundle's data folder
// ("catalogue.json", "images/ui/Back.png"): a folder beside the binary on the desktop, the
// preloaded bundle in the browser, a phone's packaged assets later.
class IAssets {
 public:
  virtual ~IAssets() = default;
  // The whole file; nothing when the bundle has no such file or it cannot be read.
  [[nodiscard]] virtual std::optional<std::string> Read(std::string_view name) const = 0;
  // Where the named file is, for messages.
  [[nodiscard]] virtual std::string Where(std::string_view name) const = 0;
  // Asks for a file that may not be here yet (the browser fetches pictures when first needed).
  // True when Read finds the bytes now; false while they are on the way (ask again later). A
  // file that failed to arrive reads as missing. A folder on disk is always ready.
  [[nodiscard]] virtual bool Request([[maybe_unused]] std::string_view name) const { return true; }
  // The width and height of a picture on the way, when the bundle knows them before its bytes
  // (the browser's site lists them), so a screen can lay it out at its size meanwhile.
  [[nodiscard]] virtual std::optional<std::pair<int, int>> PendingSize([[maybe_unused]] std::string_view name) const {
    return std::nullopt;
  }
};

// A fix of the device's position receiver, in decimal degrees.
struct GeoFix {
  double longitude = 0.0;
  double latitude = 0.0;
  bool operator==(const GeoFix&) const = default;
};

// The device's position receiver, where it has one (the desktop has none: its position is
// emulated from the configuration).
class ILocationReceiver {
 public:
  virtual ~ILocationReceiver() = default;
  // The latest fix; nothing before the first or while the user has not allowed it.
  [[nodiscard]] virtual std::optional<GeoFix> LastFix() const = 0;
};

// How a number is written: either at most maxSignificant significant digits (when above 0) or
// between minFraction and maxFraction decimals; grouped in thousands or not.
struct NumberStyle {
  int minFraction = 0;
  int maxFraction = 0;
  int maxSignificant = 0;
  bool grouping = false;
};

// The separators and day-period names of a culture's short date and time.
struct DateSymbols {
  std::string dateSeparator;
  std::string timeSeparator;
  std::string am;
  std::string pm;
};

// The texts of a date a culture writes itself: its full date, its medium time, the month's and the
// weekday's names.
enum class DateText { FullDate, MediumTime, MonthName, WeekdayName };

// What depends on the culture: case mapping, numbers, dates and the Unicode regular expressions.
// A culture is a language tag ("pt-PT", "en-US"); an unknown tag behaves as the root culture.
// Natively ICU answers, in the browser its Intl (ICU underneath), so the bundle carries no ICU.
// Main thread only.
class ICulture {
 public:
  virtual ~ICulture() = default;
  // The culture the empty tag means in the callers; set at start from the device's locale.
  virtual void SetCurrent(std::string_view tag) = 0;
  [[nodiscard]] virtual std::string Current() const = 0;
  // Full Unicode case mapping with the culture's rules.
  [[nodiscard]] virtual std::string ToLower(std::string_view text, std::string_view tag) const = 0;
  [[nodiscard]] virtual std::string ToUpper(std::string_view text, std::string_view tag) const = 0;
  [[nodiscard]] virtual std::string FormatNumber(double value, const NumberStyle& style, std::string_view tag) const = 0;
  // The whole text as a number written in the culture, or nothing.
  [[nodiscard]] virtual std::optional<double> ParseNumber(std::string_view text, std::string_view tag) const = 0;
  [[nodiscard]] virtual DateSymbols Symbols(std::string_view tag) const = 0;
  // A wall-clock time (seconds since 1970-01-01 00:00, no time zone) as the culture writes it.
  [[nodiscard]] virtual std::string FormatDate(std::int64_t localSeconds, DateText text, std::string_view tag) const = 0;
  // The offset from UTC, in minutes, of a tz database zone ("Atlantic/Madeira") at an instant
  // (seconds since the Unix epoch), summer time included; 0 for an unknown zone.
  [[nodiscard]] virtual int UtcOffsetMinutes(std::int64_t unixSeconds, std::string_view zone) const = 0;
  // Whether the pattern matches all of the text; \w is any Unicode word character.
  [[nodiscard]] virtual bool MatchesWhole(std::string_view pattern, std::string_view text) const = 0;
  // Whether the code point is one that \w matches in MatchesWhole's patterns.
  [[nodiscard]] virtual bool IsWordCharacter(char32_t c) const = 0;
  // The culture's plural category of a count: "zero", "one", "two", "few", "many" or "other".
  [[nodiscard]] virtual std::string PluralCategory(double count, std::string_view tag) const = 0;
};

// The process's culture service: ICU natively, Intl in the browser (the build links one of them).
[[nodiscard]] ICulture& SystemCulture();

// The wall clock: the instant now, as whole seconds since 1970-01-01 00:00 UTC. Local times are
// the caller's business: a region's time is not the device's zone.
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  [[nodiscard]] virtual std::int64_t UnixSeconds() const = 0;
};

// Hands a text to the system for the user to pass on: a share sheet on a phone, the clipboard on
// the desktop. True when the system took it.
class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  virtual bool ShareText(const std::string& text) = 0;
};

// The set of services one run uses. Non-owning: the app or the test owns the implementations.
struct Platform {
  ISettingsStore* settings = nullptr;
  IDataFolder* dataFolder = nullptr;
  IDevice* device = nullptr;
  IUrlOpener* urlOpener = nullptr;
  IAndroidOperations* android = nullptr;
  ILocationReceiver* location = nullptr;
  IWallClock* clock = nullptr;
  IShareSheet* share = nullptr;
  // Where the platform has a screen reader to feed; nothing elsewhere.
  IAccessibilityBridge* accessibility = nullptr;
};

}  // namespace engine
