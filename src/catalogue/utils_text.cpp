#include "catalogue/utils_text.h"

#include <algorithm>

#include "catalogue/culture_text.h"
#include "engine/utf8.h"

namespace catalogue::Utils {
namespace {

// The lower-cased piece with its first code point upper-cased.
std::string CapitalisedPiece(std::string_view piece, std::string_view culture) {
  const std::string lower = culture::ToLower(piece, culture);
  const std::size_t split = lower.empty() ? 0 : engine::utf8::DecodeAt(lower, 0).length;
  return culture::ToUpper(std::string_view(lower).substr(0, split), culture) + lower.substr(split);
}

}  // namespace

bool ContainsString(std::string_view text, std::string_view word, std::string_view culture) {
  // Both sides are valid UTF-8 after lowering, so a byte-wise search finds exactly the ordinal
  // substring matches of the code point sequences.
  return culture::ToLower(text, culture).find(culture::ToLower(word, culture)) != std::string::npos;
}

std::string GetCorrectName(std::string_view name, std::string_view culture) {
  std::string result;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find(' ', start), name.size());
    if (end > start) {
      if (!result.empty()) result.push_back(' ');
      result += CapitalisedPiece(name.substr(start, end - start), culture);
    }
    start = end + 1;
  }
  return result;
}

}  // namespace catalogue::Utils
