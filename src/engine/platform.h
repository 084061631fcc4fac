// The platform services the system uses, each behind a small interface. The desktop implementations
// live in engine/sdl; the recording test doubles in engine/testing. The app hands one Platform to
// the Runtime, and the system reaches the services through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
  // Opens the app's page in the system settings.
  virtual void OpenAppSettings() = 0;
  // Launches the app with the given package name; false when it is not installed.
  virtual bool LaunchApp(const std::string& packageName) = 0;
};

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
  IWallClock* clock = nullptr;
  IShareSheet* share = nullptr;
};

}  // namespace engine
