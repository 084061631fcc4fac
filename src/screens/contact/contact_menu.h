// ContactMenu: the app's settings and contact screen, opened from the header's settings button. The
// user picks the interface language by tapping a flag (Portuguese or English: a chosen flag shows
// in full with the selection line under it, the other is dimmed by its overlay), reads the version,
// asks again for the location permission, and reaches the sponsoring trade association (web site,
// e-mail, phone) and the maker's disclaimer page, all build settings.
#pragma once

#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "localisation/system_language.h"
#include "navigation/fix_background.h"
#include "navigation/menu.h"
#include "services/permissions.h"

namespace catalogue {
class Docks;
}  // namespace catalogue

namespace engine {
struct Config;
}  // namespace engine

namespace screens {

class ContactMenu : public navigation::Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // Each flag and the overlay that dims it. Only the Portuguese and English flags can be chosen;
  // the others are left as the template places them (this template places none).
  engine::Node* frenchForeground = nullptr;
  engine::Node* frenchFlag = nullptr;
  engine::Node* spanishForeground = nullptr;
  engine::Node* spanishFlag = nullptr;
  engine::Node* ukForeground = nullptr;
  engine::Node* ukFlag = nullptr;
  engine::Node* portugueseForeground = nullptr;
  engine::Node* portugueseFlag = nullptr;
  engine::Node* germanForeground = nullptr;
  engine::Node* germanFlag = nullptr;
  // Shown under the chosen flag.
  engine::Node* selectLineLanguage = nullptr;
  engine::Text* version = nullptr;
  // A translated label of the template.
  engine::Text* titleLanguage = nullptr;
  services::PermitionsAndroid* permitionsAndroid = nullptr;
  // The toast that tells a desktop user there is no permission to give.
  const navigation::MenuLinker* toastPopUp = nullptr;
  navigation::FixBackground* fixBackground = nullptr;
  // The version text, the sponsor's contacts and the disclaimer page.
  const engine::Config* config = nullptr;
  // The page of licences and credits, over the screen while open.
  engine::Node* creditsPanel = nullptr;
  // The state ("On"/"Off") of the map's online tiles; the template makes their switch only when a
  // tile URL template is configured.
  engine::Text* onlineTilesState = nullptr;
  // The catalogue's own note on its contents, in the active language.
  engine::Text* catalogueAbout = nullptr;
  const catalogue::Docks* docks = nullptr;
  // The permission flow, the overlay and the configuration, checked when the screen is built; the other widgets may be
  // absent.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- Buttons --------------------------------------------------------------------------------------
  void SetLanguageToEnglish();
  void SetLanguageToPortuguese();
  // Asks for the fine location permission again, explaining why when it is refused.
  void GPS_Permission();
  void Sorvic_Site();
  void Sorvic_Email();
  void Sorvic_Phone();
  void Disclaimer();
  // Switches the map's online tiles on or off, saves the choice and applies it to the map at once.
  void PressOnlineTiles();
  void OpenCredits();
  void CloseCredits();
  void GoToBack();

  // Re-applies the active language (the flags and the line follow it) and writes the version line.
  void StartContactMenu();
  void SetLanguage(localisation::SystemLanguage language);

  // Closes the credits page when it is open; otherwise covers the screen, then closes it.
  void OnBackPressed() override;

 protected:
  void OnShow() override;

 private:
  void DrawVersion();
  void DrawOnlineTiles();
  void DrawCatalogueAbout(localisation::SystemLanguage language);
  // Moves the selection line horizontally under the flag, keeping its height.
  void MoveSelectLine(const engine::Node& flag);
};

}  // namespace screens
