#include "navigation/startup/splash_screen_menu.h"

#include "engine/errors.h"

namespace navigation {

void SplashScreenMenu::OnStart() { Invoke("CheckPermition", kCheckAfterSeconds, [this] { CheckPermition(); }); }

void SplashScreenMenu::CheckPermition() {
  if (permissionAndroid == nullptr) throw engine::MissingReferenceError("SplashScreenMenu has no permissionAndroid");
  permissionAndroid->VerifyPermition(PermissionAndroid::Location, [this] { GoToMainMenu(); },
                                     [this] { GoToMainMenu(); });
}

void SplashScreenMenu::GoToMainMenu() {
  if (mainMenu == nullptr) throw engine::MissingReferenceError("SplashScreenMenu has no mainMenu");
  OpenMenu(*mainMenu);
}

}  // namespace navigation
