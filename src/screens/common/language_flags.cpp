/*
 * Maps a language to its flag through one switch, so a further language shows the default picture
 * until it gets a case here.
 */
#include "screens/common/language_flags.h"

namespace screens {

skin::SpriteSheet LanguageFlag(localisation::SystemLanguage language) {
  using localisation::SystemLanguage;
  using skin::SpriteSheet;
  switch (language) {
    case SystemLanguage::Portuguese:
      return SpriteSheet::FlagPortugal;
    case SystemLanguage::English:
      return SpriteSheet::FlagUK;
    case SystemLanguage::German:
      return SpriteSheet::FlagGermany;
    case SystemLanguage::French:
      return SpriteSheet::FlagFrance;
    case SystemLanguage::Spanish:
      return SpriteSheet::FlagSpain;
    default:
      return SpriteSheet::Default;
  }
}

}  // namespace screens
