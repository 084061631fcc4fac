/*
 * Chooses the culture for a language: German on an "en-AU" device gives "de-DE", while Italian,
 * which has no entry, leaves "en-AU".
 */
#include "localisation/app_languages.h"

#include <string>

namespace localisation {

std::string CultureFor(SystemLanguage language, std::string_view deviceLocale) {
  if (!deviceLocale.empty() && LanguageFromLocale(deviceLocale) == language) return std::string(deviceLocale);
  const std::optional<AppLanguage> entry = FindAppLanguage(language);
  return entry ? std::string(entry->culture) : std::string(deviceLocale);
}

}  // namespace localisation
