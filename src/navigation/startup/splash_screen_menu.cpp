/*
 * Runs the splash as a chain: the timer set in OnStart calls CheckPermition, and both of its
 * answers lead to GoToMainMenu, so a refusal cannot hold up the start.
 */
#include "navigation/startup/splash_screen_menu.h"

namespace navigation {

void SplashScreenMenu::OnStart() { Invoke("CheckPermition", kCheckAfterSeconds, [this] { CheckPermition(); }); }

void SplashScreenMenu::CheckPermition() {
  permissionAndroid->VerifyPermition(
      services::PermissionAndroid::Location, [this] { GoToMainMenu(); }, [this] { GoToMainMenu(); });
}

void SplashScreenMenu::GoToMainMenu() {
  OpenMenu(*mainMenu);
}

}  // namespace navigation
