/*
 * Answers permission and app queries from scripted state and logs each operation in one list, in
 * call order. A request is settled inside the call itself, so the next permission query already
 * sees the outcome. SetGranted changes the state without leaving a log entry.
 */
#include "engine/testing/doubles/recording_android_operations.h"

#include <algorithm>

namespace engine::testing {

void RecordingAndroidOperations::SetGranted(const std::string& permission, bool granted) {
  if (granted) {
    granted_.insert(permission);
  } else {
    granted_.erase(permission);
  }
}

void RecordingAndroidOperations::MoveTaskToBack() { calls_.push_back({"MoveTaskToBack", {}}); }

bool RecordingAndroidOperations::HasUserAuthorizedPermission(const std::string& permission) const {
  calls_.push_back({"HasUserAuthorizedPermission", permission});
  return granted_.contains(permission);
}

void RecordingAndroidOperations::RequestUserPermission(const std::string& permission) {
  calls_.push_back({"RequestUserPermission", permission});
  // A permission not asked for before starts at 0, so its first ask is number 1. Permissions count
  // separately.
  const int ask = ++asks_[permission];
  const auto scripted = answers_.find(permission);
  const PermissionAnswer answer = scripted == answers_.end() ? PermissionAnswer::Grant : scripted->second;
  // With GrantOnSecondAsk, ask 1 gives false and ask 2 gives true. A refusal removes nothing, so a
  // permission already granted stays granted even under Deny.
  const bool grants = answer == PermissionAnswer::Grant || (answer == PermissionAnswer::GrantOnSecondAsk && ask >= 2);
  if (grants) granted_.insert(permission);
}

void RecordingAndroidOperations::OpenAppSettings() { calls_.push_back({"OpenAppSettings", {}}); }

bool RecordingAndroidOperations::LaunchApp(const std::string& packageName) {
  calls_.push_back({"LaunchApp", packageName});
  return installed_.contains(packageName);
}

int RecordingAndroidOperations::CountOf(std::string_view operation) const {
  const auto named = [operation](const Call& call) { return call.operation == operation; };
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), named));
}

}  // namespace engine::testing
