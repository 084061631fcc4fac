/*
 * Fills in the version when the start screen is shown and answers its button with a short toast.
 */
#include "app/start_screen.h"

#include "engine/errors.h"
#include "engine/platform.h"
#include "engine/runtime.h"
#include "navigation/toast_pop_up.h"

namespace app {
namespace {

// Above the button, clear of the quit toast.
constexpr float kToastYFromBottom = 480.0F;
constexpr float kToastSeconds = 3.0F;

}  // namespace

void StartScreen::OnShow() {
  Menu::OnShow();
  // The version label is optional, but the toast linker is not: Press_Explore throws without it.
  if (versionText == nullptr) return;
  const engine::IDevice* device = GetRuntime().GetPlatform().device;
  // Without a device service the label is left empty.
  versionText->SetText(device != nullptr ? "Version " + device->AppVersion() : "");
}

void StartScreen::Press_Explore() {
  if (toastPopUp == nullptr) throw engine::MissingReferenceError("StartScreen has no toastPopUp");
  auto& toast = OpenMenuOfType<navigation::ToastPopUp>(*toastPopUp);
  toast.ShowMessage(kExploreMessage, kToastYFromBottom, kToastSeconds, {});
}

}  // namespace app
