/*
 * Converts between SystemLanguage values, their names and locale codes by linear search through
 * two constant tables. A locale is lowercased and cut at its first separator, and the leading code
 * is looked up; Chinese alone needs the remaining parts as well, which ChineseOf examines. The way
 * back, from language to code, reads the same code table in the other direction, so the order of
 * its rows matters.
 */
#include "localisation/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace localisation {

namespace {

using Entry = std::pair<SystemLanguage, std::string_view>;
using L = SystemLanguage;

// Keep the size equal to the number of rows: with a larger one, the spare entries would be
// value-initialised to Afrikaans (0) with an empty name.
constexpr std::array<Entry, 43> kNames{{
    {L::Afrikaans, "Afrikaans"},   {L::Arabic, "Arabic"},
    {L::Basque, "Basque"},         {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"},   {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"},       {L::Czech, "Czech"},
    {L::Danish, "Danish"},         {L::Dutch, "Dutch"},
    {L::English, "English"},       {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"},       {L::Finnish, "Finnish"},
    {L::French, "French"},         {L::German, "German"},
    {L::Greek, "Greek"},           {L::Hebrew, "Hebrew"},
    {L::Hungarian, "Hungarian"},   {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"}, {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},     {L::Korean, "Korean"},
    {L::Latvian, "Latvian"},       {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"},   {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"}, {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},       {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"},         {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"},       {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},             {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},   {L::Vietnamese, "Vietnamese"},
    {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"},
    {L::Unknown, "Unknown"},
}};

// ISO 639 language codes (with their older aliases) of the list's languages.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 47> kCodes{{
    {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},     {"en", L::English},    {"et", L::Estonian},      {"fo", L::Faroese},
    {"fi", L::Finnish},   {"fr", L::French},     {"de", L::German},        {"el", L::Greek},
    {"he", L::Hebrew},    {"iw", L::Hebrew},     {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},      {"ja", L::Japanese},
    {"ko", L::Korean},    {"lv", L::Latvian},    {"lt", L::Lithuanian},    {"no", L::Norwegian},
    {"nb", L::Norwegian}, {"nn", L::Norwegian},  {"pl", L::Polish},        {"pt", L::Portuguese},
    {"ro", L::Romanian},  {"ru", L::Russian},    {"sh", L::SerboCroatian}, {"hr", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak}, {"sl", L::Slovenian},
    {"es", L::Spanish},   {"sv", L::Swedish},    {"th", L::Thai},          {"tr", L::Turkish},
    {"uk", L::Ukrainian}, {"vi", L::Vietnamese}, {"zh", L::ChineseSimplified},
}};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
  // above 127 can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Chinese is told apart by its script, or else by its region.
SystemLanguage ChineseOf(const std::string& rest) {
  for (const std::string_view traditional : {"hant", "tw", "hk", "mo"}) {
    for (size_t start = 0; start < rest.size();) {
      // Without a further separator find_first_of returns npos, which min turns into the end of
      // the string.
      const size_t end = std::min(rest.find_first_of("-_", start), rest.size());
      // Compares whole parts, so "mo" does not match inside a longer one. For "-hant-tw" the first
      // part is empty, as the text starts with a separator, and the second matches.
      if (std::string_view(rest).substr(start, end - start) == traditional) return L::ChineseTraditional;
      start = end + 1;
    }
  }
  return L::ChineseSimplified;
}

}  // namespace

// The argument's value is ignored; its type selects the overload. The span views a constant table,
// so it stays valid for the whole run.
std::span<const Entry> EnumeratorNames(SystemLanguage) { return kNames; }

std::string_view LanguageName(SystemLanguage language) {
  const auto it = std::find_if(kNames.begin(), kNames.end(), [&](const Entry& e) { return e.first == language; });
  // A stored number cast to the enum may lie outside the list, hence the fallback.
  return it != kNames.end() ? it->second : std::string_view("Unknown");
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  const std::string lower = Lower(locale);
  const size_t cut = std::min(lower.find_first_of("-_."), lower.size());
  // The code is a view into lower, which must stay alive while it is used. "en_US" gives "en", and
  // "fr", with no separator, is taken whole.
  const std::string_view code = std::string_view(lower).substr(0, cut);
  const auto it = std::find_if(kCodes.begin(), kCodes.end(), [&](const auto& c) { return c.first == code; });
  // An empty locale ends here too, since no row has an empty code.
  if (it == kCodes.end()) return L::Unknown;
  // The "zh" row stands for both scripts; "zh-Hant-TW" passes "-hant-tw" on to decide between
  // them.
  if (it->second == L::ChineseSimplified) return ChineseOf(lower.substr(cut));
  return it->second;
}

std::string LanguageCode(SystemLanguage language) {
  // Both scripts are answered before the search, because the table's plain "zh" would lose the
  // script.
  if (language == L::ChineseSimplified) return "zh-Hans";
  if (language == L::ChineseTraditional) return "zh-Hant";
  // The first row wins where a language has several codes: Hebrew gives "he" rather than "iw",
  // Norwegian "no", SerboCroatian "sh". Reordering those rows changes the result. The plain
  // Chinese value has no row and gives an empty string, as Unknown does.
  const auto it = std::find_if(kCodes.begin(), kCodes.end(), [&](const auto& c) { return c.second == language; });
  return it != kCodes.end() ? std::string(it->first) : std::string();
}

}  // namespace localisation
