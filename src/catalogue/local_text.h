// A catalogue text in the app's languages: {"pt": "...", "en": "...", "de": "..."}. The catalogue's
// translatable texts (its note on the contents, a dock's status and notes) are all of this kind.
// A language without a text of its own shows the English one, then the Portuguese one.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace catalogue {

// The languages the app speaks, by ISO 639 code: the interface's (localisation/app_languages.h,
// which this layer may not include; a test holds the two lists equal). Every text must be written
// in the first two; a text missing in another is allowed (it falls back) and the checker warns.
inline constexpr std::array<std::string_view, 5> kAppLanguages{"pt", "en", "de", "fr", "es"};
inline constexpr std::array<std::string_view, 2> kRequiredLanguages{"pt", "en"};

[[nodiscard]] bool IsAppLanguage(std::string_view code);

struct LocalText {
  std::map<std::string, std::string, std::less<>> byLanguage;

  // The text in that language, else in English, else in Portuguese; empty when none is written.
  [[nodiscard]] std::string In(std::string_view language) const;
  [[nodiscard]] bool Has(std::string_view language) const { return byLanguage.contains(language); }
  [[nodiscard]] bool empty() const { return byLanguage.empty(); }
};

}  // namespace catalogue
