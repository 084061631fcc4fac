// Stepping through UTF-8 text one code point at a time, and Unicode's white space, without a
// Unicode library: the app's own text helpers need no more than this.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// A code point read from text: its value and the bytes it took. An ill-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence) is
// not valid and takes the bytes up to where it went wrong, at least one.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
  bool valid = false;
};

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at the byte; at must be below text.size().
[[nodiscard]] CodePoint DecodeAt(std::string_view text, std::size_t at);
// The code point that ends just before the byte; end must be above 0.
[[nodiscard]] CodePoint DecodeBefore(std::string_view text, std::size_t end);

// The code point's length in UTF-16 units (an ill-formed sequence counts as U+FFFD).
[[nodiscard]] inline int Utf16Units(const CodePoint& c) { return c.value >= 0x10000 ? 2 : 1; }
// The text's length in UTF-16 units.
[[nodiscard]] int Utf16Length(std::string_view text);

// Unicode's White_Space property.
[[nodiscard]] bool IsWhiteSpace(char32_t c);

}  // namespace engine::utf8
