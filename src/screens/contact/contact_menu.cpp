#include "screens/contact/contact_menu.h"

#include "catalogue/docks.h"
#include "engine/config/config.h"
#include "engine/runtime.h"
#include "localisation/pp.h"
#include "localisation/translate.h"
#include "map/map.h"
#include "navigation/toast_pop_up.h"
#include "mapview/tile_map.h"
#include "services/utils.h"
#include "screens/common/screen_exit.h"

namespace screens {

using localisation::PP;
using localisation::SystemLanguage;
using localisation::Translate;
namespace Utils = services::Utils;

namespace {

constexpr float kToastFromBottom = 240.0F;
constexpr float kToastSeconds = 3.0F;

void SetActive(engine::Node* node, bool active) {
  if (node != nullptr) node->SetActive(active);
}

// The screen point of the node's pivot.
engine::Vec2 PivotInWorld(const engine::Node& node) { return node.LocalToWorld(node.Size().Scaled(node.Pivot())); }

}  // namespace

void ContactMenu::RequireLinks(engine::LinkCheck& check) const {
  check.Require("permitionsAndroid", permitionsAndroid)
      .Require("fixBackground", fixBackground)
      .Require("config", config);
}

void ContactMenu::OnShow() {
  CloseCredits();
  if (fixBackground != nullptr) fixBackground->Hide();
  StartContactMenu();
}

void ContactMenu::OnBackPressed() {
  if (creditsPanel != nullptr && creditsPanel->ActiveSelf()) {
    CloseCredits();
    return;
  }
  GoBackBehindOverlay(nullptr, *fixBackground, [this] { GoToBack(); });
}

void ContactMenu::GoToBack() { Menu::OnBackPressed(); }

void ContactMenu::StartContactMenu() {
  SetLanguage(Translate::instance()->activeLanguage());
  DrawVersion();
}

void ContactMenu::SetLanguageToEnglish() { SetLanguage(SystemLanguage::English); }

void ContactMenu::SetLanguageToPortuguese() { SetLanguage(SystemLanguage::Portuguese); }

void ContactMenu::SetLanguage(SystemLanguage language) {
  Translate::instance()->SetLanguage(language);
  SetActive(ukForeground, true);
  SetActive(portugueseForeground, true);
  if (language == SystemLanguage::Portuguese) {
    SetActive(portugueseForeground, false);
    if (portugueseFlag != nullptr) MoveSelectLine(*portugueseFlag);
  } else if (language == SystemLanguage::English) {
    SetActive(ukForeground, false);
    if (ukFlag != nullptr) MoveSelectLine(*ukFlag);
  }
  DrawVersion();
  DrawOnlineTiles();
  DrawCatalogueAbout(language);
}

void ContactMenu::DrawCatalogueAbout(SystemLanguage language) {
  if (catalogueAbout == nullptr || docks == nullptr) return;
  catalogueAbout->SetText(docks->edition.About(language == SystemLanguage::Portuguese ? "pt" : "en"));
}

void ContactMenu::MoveSelectLine(const engine::Node& flag) {
  if (selectLineLanguage == nullptr) return;
  const float worldShift = PivotInWorld(flag).x - PivotInWorld(*selectLineLanguage).x;
  const float parentScale =
      selectLineLanguage->Parent() != nullptr ? selectLineLanguage->Parent()->WorldScale().x : 1.0F;
  const engine::Vec2 position = selectLineLanguage->AnchoredPosition();
  selectLineLanguage->SetAnchoredPosition({position.x + worldShift / parentScale, position.y});
}

void ContactMenu::PressOnlineTiles() {
  engine::ISettingsStore* settings = GetRuntime().GetPlatform().settings;
  const bool enabled = !PP::OnlineTiles(settings);
  if (settings != nullptr) settings->SetInt(PP::kOnlineTiles, enabled ? 1 : 0);
  if (map::Map* map = map::Map::Instance(); map != nullptr && map->map != nullptr) map->map->SetOnlineTiles(enabled);
  DrawOnlineTiles();
}

void ContactMenu::DrawOnlineTiles() {
  if (onlineTilesState == nullptr) return;
  onlineTilesState->SetText(
      Translate::This(PP::OnlineTiles(GetRuntime().GetPlatform().settings) ? "CONTACT_MENU_ON" : "CONTACT_MENU_OFF"));
}

void ContactMenu::DrawVersion() {
  if (version != nullptr) version->SetText(Translate::This("CONTACT_MENU_VERSION", {config->version}));
}

void ContactMenu::GPS_Permission() {
  const engine::IDevice* device = GetRuntime().GetPlatform().device;
  if (device != nullptr && device->Platform() == engine::RuntimePlatform::Android) {
    permitionsAndroid->VerifyPermition(services::PermissionAndroid::Location, {}, {});
    return;
  }
  // Elsewhere there is nothing to ask for: the button says so rather than doing nothing.
  if (toastPopUp == nullptr) return;
  OpenMenuOfType<navigation::ToastPopUp>(*toastPopUp)
      .ShowMessage(Translate::This("CONTACT_MENU_LOCATION_NOTHING_TO_ALLOW"), kToastFromBottom, kToastSeconds, {});
}

void ContactMenu::Sorvic_Site() { Utils::OpenURL(GetRuntime().GetPlatform(), config->sponsorSite); }

void ContactMenu::Sorvic_Email() {
  Utils::SendEmail(GetRuntime().GetPlatform(), config->sponsorEmail, config->version, "", "");
}

void ContactMenu::Sorvic_Phone() { Utils::CallPhone(GetRuntime().GetPlatform(), config->sponsorPhone); }

void ContactMenu::OpenCredits() {
  if (creditsPanel != nullptr) creditsPanel->SetActive(true);
}

void ContactMenu::CloseCredits() {
  if (creditsPanel != nullptr) creditsPanel->SetActive(false);
}

void ContactMenu::Disclaimer() { Utils::OpenURL(GetRuntime().GetPlatform(), config->disclaimerUrl); }

}  // namespace screens
