// Runtime permissions. PermitionsAndroid asks Android for a permission the app's way: a granted
// permission succeeds at once; otherwise the system asks the user and, one second later, the grant
// is tested again; when it is still refused the app's own popup explains why it is needed, with
// "SKIP" (the deny callback) and "ACCEPT" (ask again). Off Android the check succeeds at once.
// PermitionsiOS is the iOS counterpart for the camera; it asks nothing yet.
//
// Both are components of a screen's template; the request routine belongs to the component and
// stops when its screen is hidden or destroyed, so the popup is an overlay that leaves the screen
// under it visible. The popup is reached through IPermissionQuestion, which the template sets.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/platform.h"
#include "engine/routine.h"
#include "services/permission_question.h"

namespace services {

enum class PermissionAndroid { None = 0, Location = 1, Album = 2, CameraToPhoto = 3, CameraToQR = 4, SaveLocalFiles = 5 };

class PermitionsAndroid : public engine::Behaviour {
 public:
  // How long after a system request the grant is tested again.
  static constexpr double kAskWaitSeconds = 1.0;

  // --- Authored values ------------------------------------------------------------------------------
  // The explanation popup, opened from the screen this component is on.
  IPermissionQuestion* popUp = nullptr;

  // The callbacks of the last VerifyPermition on Android; may be empty.
  std::function<void()> onPermissionAccept;
  std::function<void()> onPermissionDeny;

  // Runs accept when the permission is, or becomes, granted; deny is what the popup's "SKIP" runs.
  // On Android both are kept as onPermissionAccept and onPermissionDeny. Kind None (or any unknown value) warns "WrongPermission" and runs nothing.
  void VerifyPermition(PermissionAndroid permission, std::function<void()> accept, std::function<void()> deny);
  // Succeeds when granted, otherwise starts AskPermission.
  void GoToAskPermission(const std::string& warningPopUp, const std::string& permission);
  // The system request, the wait, and the test after it.
  engine::Routine AskPermission(std::string warningPopUp, std::string permission);
  // Succeeds when granted, otherwise opens the explanation popup.
  void CheckPermission(const std::string& warningPopUp, const std::string& permission);
  // The popup's "ACCEPT": asks again, or, where the system will not ask again (a browser whose site
  // settings block it), explains where to allow it (kBlockedKey) and either button goes on as "SKIP".
  void AcceptAgain(const std::string& warningPopUp, const std::string& permission);
  static constexpr const char* kBlockedKey = "LOCATION_DENIED_IN_BROWSER";
  engine::Routine ExplainBlocked();
  // Opens the app's page in the system settings; for a template's button.
  void GoTo_PermissionSettings();

 private:
  [[nodiscard]] engine::IAndroidOperations& Android() const;
};

class PermitionsiOS : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  IPermissionQuestion* popUp = nullptr;

  std::function<void()> onPermissionAccept;
  std::function<void()> onPermissionDeny;
  bool isCameraQR = false;

  // On iOS only remembers the three values (the camera is not asked for yet); elsewhere runs the
  // accept callback at once.
  void VerifyCameraPermition(std::function<void()> accept, std::function<void()> deny, bool cameraQR);
  // Where an iOS camera request would start; there is none yet.
  void GetCameraPermition() {}
};

}  // namespace services
