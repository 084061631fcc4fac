// The text functions of Utils that the searches use. Culture tags as in culture_text.h (empty: the
// current culture).
#pragma once

#include <string>
#include <string_view>

namespace catalogue::Utils {

// True when the lower-cased text contains the lower-cased word as an exact substring: no trimming,
// no accent folding (an empty word is contained in every text).
[[nodiscard]] bool ContainsString(std::string_view text, std::string_view word, std::string_view culture = {});

// Title-cases a name word by word: pieces between spaces are lower-cased with their first character
// upper-cased and joined by one space; leading, trailing and repeated spaces disappear.
[[nodiscard]] std::string GetCorrectName(std::string_view name, std::string_view culture = {});

}  // namespace catalogue::Utils
