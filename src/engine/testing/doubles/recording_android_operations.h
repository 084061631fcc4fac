// The Android operations as a test scripts them, with every call recorded. A permission starts
// not granted (unless SetGranted says otherwise); each request answers as SetAnswer scripted it
// (Grant by default): Grant grants at the first ask, Deny never grants, GrantOnSecondAsk grants at
// the second. LaunchApp succeeds only for packages marked installed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace engine::testing {

enum class PermissionAnswer { Grant, Deny, GrantOnSecondAsk };

class RecordingAndroidOperations final : public IAndroidOperations {
 public:
  struct Call {
    std::string operation;  // the operation's name, e.g. "RequestUserPermission"
    std::string argument;   // its argument, empty when it takes none
    bool operator==(const Call&) const = default;
  };

  void SetGranted(const std::string& permission, bool granted);
  void SetAnswer(const std::string& permission, PermissionAnswer answer) { answers_[permission] = answer; }
  void SetInstalled(const std::string& packageName) { installed_.insert(packageName); }
  // A permission the system will not ask for again (as a browser's blocked site setting).
  void SetBlocked(const std::string& permission) { blocked_.insert(permission); }

  void MoveTaskToBack() override;
  [[nodiscard]] bool HasUserAuthorizedPermission(const std::string& permission) const override;
  void RequestUserPermission(const std::string& permission) override;
  [[nodiscard]] bool CanRequestPermission(const std::string& permission) const override {
    return !blocked_.contains(permission);
  }
  void OpenAppSettings() override;
  bool LaunchApp(const std::string& packageName) override;

  [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
  [[nodiscard]] int CountOf(std::string_view operation) const;

 private:
  std::set<std::string> granted_;
  std::map<std::string, PermissionAnswer> answers_;
  std::map<std::string, int> asks_;
  std::set<std::string> installed_;
  std::set<std::string> blocked_;
  mutable std::vector<Call> calls_;
};

}  // namespace engine::testing
