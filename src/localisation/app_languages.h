// The app's interface languages, in the order the picker shows them. New ones go at the end; the
// stored setting holds a language's SystemLanguage number, never its place here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "localisation/system_language.h"

namespace localisation {

struct AppLanguage {
  SystemLanguage language;
  // Its ISO 639-1 code, as the catalogue's texts are keyed.
  std::string_view code;
  // The culture its dates and numbers follow when the device speaks another language.
  std::string_view culture;
  // Its name in itself: what a screen reader says for its flag.
  std::string_view ownName;
};

inline constexpr std::array<AppLanguage, 5> kAppLanguages{{
    {SystemLanguage::Portuguese, "pt", "pt-PT", "Português"},
    {SystemLanguage::English, "en", "en-US", "English"},
    {SystemLanguage::German, "de", "de-DE", "Deutsch"},
    {SystemLanguage::French, "fr", "fr-FR", "Français"},
    {SystemLanguage::Spanish, "es", "es-ES", "Español"},
}};

// The entry of an app language; nothing for any other language.
[[nodiscard]] constexpr std::optional<AppLanguage> FindAppLanguage(SystemLanguage language) {
  for (const AppLanguage& entry : kAppLanguages) {
    if (entry.language == language) return entry;
  }
  return std::nullopt;
}

// The culture texts follow in a language: the device's own when it speaks that language (an
// English device in Australia keeps its dates), else the language's.
[[nodiscard]] std::string CultureFor(SystemLanguage language, std::string_view deviceLocale);

}  // namespace localisation
