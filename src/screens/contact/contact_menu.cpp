/*
 * Runs the settings and contact screen over widgets that its template creates and links. Showing
 * the screen closes the credits, hides the overlay and goes through SetLanguage, which redraws the
 * flags, selection line, version, tiles state, text size and catalogue note together. The tiles
 * and text size buttons change their setting first and then redraw the label from it, so the label
 * follows the setting and not the tap.
 */
#include "screens/contact/contact_menu.h"

#include <algorithm>
#include <string>

#include "catalogue/docks.h"
#include "engine/accessible.h"
#include "engine/config/config.h"
#include "engine/runtime.h"
#include "localisation/pp.h"
#include "localisation/translate.h"
#include "map/map.h"
#include "mapview/tile_map.h"
#include "navigation/toast_pop_up.h"
#include "screens/common/screen_exit.h"
#include "screens/common/sourced_text.h"
#include "services/extensions.h"
#include "services/utils.h"
#include "skin/text_size.h"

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

}  // namespace

void ContactMenu::RequireLinks(engine::LinkCheck& check) const {
  // Of the linked fields, these three are used below without a null test in at least one place. A
  // new field used that way belongs in this list.
  check.Require("permitionsAndroid", permitionsAndroid)
      .Require("fixBackground", fixBackground)
      .Require("config", config);
}

void ContactMenu::OnShow() {
  // The page's active state outlasts a visit, so credits left open would otherwise cover the
  // screen again.
  CloseCredits();
  if (fixBackground != nullptr) fixBackground->Hide();
  StartContactMenu();
}

void ContactMenu::OnBackPressed() {
  // While the credits are open, the first press closes just them and a second one leaves the
  // screen.
  if (creditsPanel != nullptr && creditsPanel->ActiveSelf()) {
    CloseCredits();
    return;
  }
  GoBackBehindOverlay(nullptr, *fixBackground, [this] { GoToBack(); });
}

// The qualified call reaches the base class. A plain OnBackPressed() would enter the override
// above, whose callback leads back here.
void ContactMenu::GoToBack() { Menu::OnBackPressed(); }

void ContactMenu::StartContactMenu() {
  SetLanguage(Translate::instance()->activeLanguage());
  DrawVersion();
}

void ContactMenu::SetLanguage(SystemLanguage language) {
  // The language is set before anything is drawn, because the texts written below are translated
  // into the active one.
  Translate::instance()->SetLanguage(language);
  // A language without a flag here leaves every flag dimmed and the line where it is.
  for (const LanguageFlag& entry : languageFlags) {
    SetActive(entry.foreground, entry.language != language);
    // The chosen flag is the pressed one of a row of toggles.
    if (entry.flag != nullptr) engine::Describe(*entry.flag).pressed = entry.language == language;
  }
  if (const LanguageFlag* chosen = FlagOf(language); chosen != nullptr && chosen->flag != nullptr) {
    MoveSelectLine(*chosen->flag);
  }
  DrawVersion();
  DrawOnlineTiles();
  DrawTextSize();
  DrawCatalogueAbout();
}

const ContactMenu::LanguageFlag* ContactMenu::FlagOf(SystemLanguage language) const {
  const auto found = std::find_if(languageFlags.begin(), languageFlags.end(),
                                  [language](const LanguageFlag& entry) { return entry.language == language; });
  // The pointer leads into languageFlags, so it is good only until that vector grows or is
  // refilled.
  return found != languageFlags.end() ? &*found : nullptr;
}

void ContactMenu::DrawCatalogueAbout() {
  if (catalogueAbout == nullptr || docks == nullptr) return;
  const catalogue::CatalogueEdition& edition = docks->edition;
  std::string text = edition.About(sourced::InterfaceLanguage());
  // When the catalogue was last updated, as its edition says, in the culture's date form (the
  // loader took only a real YYYY-MM-DD day).
  if (!edition.date.empty()) {
    const std::string date = services::Extensions::GetDate(services::Extensions::ConvertToDateTime(edition.date));
    // Without a note the date stands on the first line; with one it starts a new line.
    text += (text.empty() ? "" : "\n") + Translate::This("CATALOGUE_UPDATED", {date});
  }
  catalogueAbout->SetText(text);
}

void ContactMenu::MoveSelectLine(const engine::Node& flag) {
  if (selectLineLanguage == nullptr) return;
  // The line's top centre goes to the gap under the flag's bottom centre.
  const engine::Vec2 target = flag.LocalToWorld({flag.Size().x * 0.5F, flag.Size().y + kSelectLineGap});
  const engine::Vec2 now = selectLineLanguage->LocalToWorld({selectLineLanguage->Size().x * 0.5F, 0.0F});
  // The two points are in world units and the anchored position is in the parent's, so the
  // difference is divided by the parent's scale: at a scale of 0.5, a target 30 to the right adds
  // 60 to x. Moving by a difference works whatever the line's anchors are.
  const engine::Vec2 parentScale =
      selectLineLanguage->Parent() != nullptr ? selectLineLanguage->Parent()->WorldScale() : engine::Vec2{1.0F, 1.0F};
  const engine::Vec2 position = selectLineLanguage->AnchoredPosition();
  selectLineLanguage->SetAnchoredPosition(
      {position.x + (target.x - now.x) / parentScale.x, position.y + (target.y - now.y) / parentScale.y});
}

void ContactMenu::PressOnlineTiles() {
  engine::ISettingsStore* settings = GetRuntime().GetPlatform().settings;
  // The new state is worked out once, before the write, and used for both the store and the map.
  // Reading the setting again after SetInt would flip it back.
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

void ContactMenu::PressTextSize(int direction) {
  if (textSize == nullptr) return;
  textSize->Step(direction);
  DrawTextSize();
}

void ContactMenu::DrawTextSize() {
  if (textSize == nullptr || textSizeValue == nullptr) return;
  const int percent = textSize->Percent();
  textSizeValue->SetText(Translate::This("CONTACT_MENU_TEXT_SIZE_VALUE", {std::to_string(percent)}));
  // At the smallest size the smaller button stops responding, at the largest the larger one; in
  // between both work.
  if (smallerText != nullptr) smallerText->interactable = percent > skin::kTextSizeMin;
  if (largerText != nullptr) largerText->interactable = percent < skin::kTextSizeMax;
}

void ContactMenu::DrawVersion() {
  if (version != nullptr) version->SetText(Translate::This("CONTACT_MENU_VERSION", {config->version}));
}

void ContactMenu::GPS_Permission() {
  const engine::IDevice* device = GetRuntime().GetPlatform().device;
  // Without a device object the press ends in the toast, as on other platforms.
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

void ContactMenu::OpenLicences(const std::string& url) {
  // Without a URL opener the press does nothing.
  if (engine::IUrlOpener* opener = GetRuntime().GetPlatform().urlOpener) opener->OpenURL(url);
}

void ContactMenu::CloseCredits() {
  if (creditsPanel != nullptr) creditsPanel->SetActive(false);
}

void ContactMenu::Disclaimer() { Utils::OpenURL(GetRuntime().GetPlatform(), config->disclaimerUrl); }

}  // namespace screens
