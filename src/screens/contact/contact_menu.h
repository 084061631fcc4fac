// ContactMenu: the app's settings and contact screen, opened from the header's settings button. The
// user picks the interface language by tapping one of the app languages' flags (the chosen flag
// shows in full with the selection line under it, the others are dimmed by their overlays), reads the version,
// asks again for the location permission, and reaches the sponsoring trade association (web site,
// e-mail, phone) and the maker's disclaimer page, all build settings.
#pragma once

#include <string>
#include <vector>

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

namespace skin {
class TextSize;
}  // namespace skin

namespace screens {

class ContactMenu : public navigation::Menu {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  // An app language's flag (its button), the overlay that dims it while another is chosen, and
  // the language's name in itself, which a screen reader says for the flag.
  struct LanguageFlag {
    localisation::SystemLanguage language;
    engine::Node* flag = nullptr;
    engine::Node* foreground = nullptr;
    std::string spokenName;
  };
  // One per app language, in the app's order.
  std::vector<LanguageFlag> languageFlags;
  // Shown under the chosen flag, this far below it.
  engine::Node* selectLineLanguage = nullptr;
  static constexpr float kSelectLineGap = 22.0F;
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
  // The reader's text size: the setting, its value label and the buttons that step it.
  skin::TextSize* textSize = nullptr;
  engine::Text* textSizeValue = nullptr;
  engine::Button* smallerText = nullptr;
  engine::Button* largerText = nullptr;
  // The permission flow, the overlay and the configuration, checked when the screen is built; the other widgets may be
  // absent.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- Buttons --------------------------------------------------------------------------------------
  // Asks for the fine location permission again, explaining why when it is refused.
  void GPS_Permission();
  void Sorvic_Site();
  void Sorvic_Email();
  void Sorvic_Phone();
  void Disclaimer();
  // Switches the map's online tiles on or off, saves the choice and applies it to the map at once.
  void PressOnlineTiles();
  // One step larger (+1) or smaller (-1); every text of the app follows at once.
  void PressTextSize(int direction);
  void OpenCredits();
  void CloseCredits();
  // Opens the licence texts' index the app was given (an address the app made, not the catalogue's).
  void OpenLicences(const std::string& url);
  void GoToBack();

  // Re-applies the active language (the flags and the line follow it) and writes the version line.
  void StartContactMenu();
  void SetLanguage(localisation::SystemLanguage language);
  // The flag of an app language; nullptr for any other.
  [[nodiscard]] const LanguageFlag* FlagOf(localisation::SystemLanguage language) const;

  // Closes the credits page when it is open; otherwise covers the screen, then closes it.
  void OnBackPressed() override;

 protected:
  void OnShow() override;

 private:
  void DrawVersion();
  void DrawOnlineTiles();
  void DrawTextSize();
  void DrawCatalogueAbout();
  // Moves the selection line under the flag.
  void MoveSelectLine(const engine::Node& flag);
};

}  // namespace screens
