// The flag picture of each app language.
#pragma once

#include "localisation/system_language.h"
#include "skin/ui_data.h"

namespace screens {

// The language's flag; the default picture for a language the app does not speak.
[[nodiscard]] skin::SpriteSheet LanguageFlag(localisation::SystemLanguage language);

}  // namespace screens
