/*
 * Takes a permission request from the first test to the final answer and reports it through an
 * accept or a deny callback. On Android VerifyPermition stores both callbacks and the later steps
 * read them from the component, so it tracks one request at a time. GoToAskPermission tests the
 * grant; if it is missing, the AskPermission routine asks the system, waits and hands over to
 * CheckPermission, which either accepts or shows the popup. Its ACCEPT button leads through
 * AcceptAgain back to GoToAskPermission, so the cycle can repeat while the system is still willing
 * to ask.
 */
#include "services/permissions.h"

#include <optional>
#include <utility>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/runtime.h"

namespace services {

namespace {

struct PermissionRequest {
  const char* questionKey;
  const char* androidPermission;
};

// Both camera kinds ask for the same Android permission and differ only in the question shown.
std::optional<PermissionRequest> RequestOf(PermissionAndroid permission) {
  switch (permission) {
    case PermissionAndroid::Location:
      return PermissionRequest{"QUESTION_LOCATION_PERMISSION", "android.permission.ACCESS_FINE_LOCATION"};
    case PermissionAndroid::Album:
      return PermissionRequest{"QUESTION_ALBUM_PERMISSION", "android.permission.READ_EXTERNAL_STORAGE"};
    case PermissionAndroid::CameraToPhoto:
      return PermissionRequest{"QUESTION_CAMERA_TO_PHOTO_PERMISSION", "android.permission.CAMERA"};
    case PermissionAndroid::CameraToQR:
      return PermissionRequest{"QUESTION_CAMERA_TO_QR_PERMISSION", "android.permission.CAMERA"};
    case PermissionAndroid::SaveLocalFiles:
      return PermissionRequest{"QUESTION_SAVE_LOCAL_PERMISSION", "android.permission.WRITE_EXTERNAL_STORAGE"};
    case PermissionAndroid::None:
      break;
  }
  return std::nullopt;
}

// A runtime without a device counts as the desktop.
bool RunsOn(const engine::Runtime& runtime, engine::RuntimePlatform platform) {
  const engine::IDevice* device = runtime.GetPlatform().device;
  return device != nullptr && device->Platform() == platform;
}

void RunIfSet(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// --- PermitionsAndroid -----------------------------------------------------------------------------

void PermitionsAndroid::VerifyPermition(PermissionAndroid permission, std::function<void()> accept,
                                        std::function<void()> deny) {
  if (!RunsOn(GetRuntime(), engine::RuntimePlatform::Android)) {
    RunIfSet(accept);
    return;
  }
  // Stored before anything is asked, since GoToAskPermission may run onPermissionAccept before it
  // returns. A second call while a routine is waiting replaces the callbacks that routine will
  // use.
  onPermissionAccept = std::move(accept);
  onPermissionDeny = std::move(deny);
  const std::optional<PermissionRequest> request = RequestOf(permission);
  if (!request) {
    engine::Log::Warning("WrongPermission");
    return;
  }
  GoToAskPermission(request->questionKey, request->androidPermission);
}

void PermitionsAndroid::GoToAskPermission(const std::string& warningPopUp, const std::string& permission) {
  if (Android().HasUserAuthorizedPermission(permission)) {
    RunIfSet(onPermissionAccept);
    return;
  }
  StartRoutine(AskPermission(warningPopUp, permission));
}

// The strings are taken by value so that the coroutine frame owns them: VerifyPermition passes
// temporaries that are gone before the wait ends.
engine::Routine PermitionsAndroid::AskPermission(std::string warningPopUp, std::string permission) {
  // The system shows its own dialog and returns at once; its answer is seen by testing again.
  Android().RequestUserPermission(permission);
  co_await engine::Seconds{kAskWaitSeconds};
  CheckPermission(warningPopUp, permission);
}

void PermitionsAndroid::CheckPermission(const std::string& warningPopUp, const std::string& permission) {
  if (Android().HasUserAuthorizedPermission(permission)) {
    RunIfSet(onPermissionAccept);
    return;
  }
  // Tested only once the popup is needed, so a missing popUp goes unnoticed as long as permissions
  // are granted.
  if (popUp == nullptr) throw engine::MissingReferenceError("PermitionsAndroid of " + GetNode().Name() + " has no popUp");
  // The lambda copies both strings because the routine that owns them ends without waiting for the
  // tap; this is captured as a plain pointer and must still be alive when the button is pressed.
  popUp->ShowTwoButtonsPopUp(warningPopUp, "SKIP", "ACCEPT", onPermissionDeny,
                             [this, warningPopUp, permission] { AcceptAgain(warningPopUp, permission); });
}

void PermitionsAndroid::AcceptAgain(const std::string& warningPopUp, const std::string& permission) {
  // Asking a system that will not ask again would bring the same question back for ever: say where
  // the permission can be given, and go on as without it.
  if (!Android().HasUserAuthorizedPermission(permission) && !Android().CanRequestPermission(permission)) {
    StartRoutine(ExplainBlocked());
    return;
  }
  // Also reached when the grant arrived while the popup was open; GoToAskPermission then accepts
  // without asking the system again.
  GoToAskPermission(warningPopUp, permission);
}

engine::Routine PermitionsAndroid::ExplainBlocked() {
  // The same rhythm as a request: the popup closes after the tap, and the answer comes a second later.
  co_await engine::Seconds{kAskWaitSeconds};
  popUp->ShowTwoButtonsPopUp(kBlockedKey, "SKIP", "ACCEPT", onPermissionDeny, onPermissionDeny);
}

void PermitionsAndroid::GoTo_PermissionSettings() { Android().OpenAppSettings(); }

// The null test matters for GoTo_PermissionSettings, which does no platform test of its own.
engine::IAndroidOperations& PermitionsAndroid::Android() const {
  engine::IAndroidOperations* android = GetRuntime().GetPlatform().android;
  if (android == nullptr) throw engine::MissingReferenceError("The platform has no Android operations");
  return *android;
}

// --- PermitionsiOS ---------------------------------------------------------------------------------

void PermitionsiOS::VerifyCameraPermition(std::function<void()> accept, std::function<void()> deny, bool cameraQR) {
  if (!RunsOn(GetRuntime(), engine::RuntimePlatform::IPhonePlayer)) {
    RunIfSet(accept);
    return;
  }
  onPermissionAccept = std::move(accept);
  onPermissionDeny = std::move(deny);
  isCameraQR = cameraQR;
}

}  // namespace services
