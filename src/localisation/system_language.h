// The platform's list of languages. The numbers are what the stored settings hold (key
// PP::LANGUAGE), so they never change; the names are what the translation file's header writes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace localisation {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// Every enumerator with its name ("Portuguese"), in value order. Found by argument-dependent
// look-up, so Extensions::ToEnum<SystemLanguage> can parse names.
[[nodiscard]] std::span<const std::pair<SystemLanguage, std::string_view>> EnumeratorNames(SystemLanguage);

// "Portuguese" for SystemLanguage::Portuguese; "Unknown" for a number outside the list.
[[nodiscard]] std::string_view LanguageName(SystemLanguage language);

// The language of a locale as the device reports it ("pt-PT", "en_US", "fr", "zh-Hant-TW");
// Unknown when it is not in the list.
[[nodiscard]] SystemLanguage LanguageFromLocale(std::string_view locale);

// The language's code as a page's lang writes it ("pt", "zh-Hant"); empty for Unknown.
[[nodiscard]] std::string LanguageCode(SystemLanguage language);

}  // namespace localisation
