// The engine's own UTF-8 stepping and its floating-point text, which stand in for a Unicode
// library and for the floating-point <charconv> on every toolchain.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "engine/utf8.h"

namespace {

using engine::utf8::CodePoint;
using engine::utf8::DecodeAt;
using engine::utf8::DecodeBefore;

TEST(Utf8, DecodesWellFormedAndRejectsIllFormedSequences) {
  // For an ill-formed sequence the value is U+FFFD and the length is how many bytes a caller must
  // skip before decoding again.
  struct Case {
    std::string text;
    char32_t value;
    std::size_t length;
    bool valid;
  };
  // Lengths of bad input follow how far the bytes could still have begun a good sequence. E2 82 is
  // a proper start of a three-byte character, so both bytes go together; in E0 80 AF the second
  // byte is already impossible, so only the first is skipped.
  const Case cases[] = {
      {"a", U'a', 1, true},
      {"\xC3\xA7", U'\u00E7', 2, true},              // ç
      {"\xE2\x82\xAC", U'\u20AC', 3, true},          // €
      {"\xF0\x9F\x9A\xA2", U'\U0001F6A2', 4, true},  // a ship
      {"\x80", 0xFFFD, 1, false},                    // a stray continuation byte
      {"\xC0\xAF", 0xFFFD, 1, false},                // an overlong "/"
      {"\xE0\x80\xAF", 0xFFFD, 1, false},            // overlong in three bytes
      {"\xED\xA0\x80", 0xFFFD, 1, false},            // a surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1, false},        // past U+10FFFF
      {"\xE2\x82", 0xFFFD, 2, false},                // cut off
      {"\xE2\x82z", 0xFFFD, 2, false},               // broken by an ASCII byte
  };
  for (const Case& c : cases) {
    const CodePoint decoded = DecodeAt(c.text, 0);
    // The text is printed with each failure, since the loop gives no other sign of which case it
    // was at.
    EXPECT_EQ(decoded.value, c.value) << c.text;
    EXPECT_EQ(decoded.length, c.length) << c.text;
    EXPECT_EQ(decoded.valid, c.valid) << c.text;
  }
}

TEST(Utf8, StepsBackOverWholeCodePointsOnly) {
  const std::string text = "a\xC3\xA7\xF0\x9F\x9A\xA2";
  // The seven bytes are "a" (0), ç (1 and 2) and the ship (3 to 6). Stepping back from 7 must
  // therefore pass three continuation bytes to reach the lead byte at 3.
  const CodePoint ship = DecodeBefore(text, text.size());
  EXPECT_TRUE(ship.valid);
  EXPECT_EQ(ship.value, U'\U0001F6A2');
  // Offset 3 is the end of ç; the bytes of the ship after it must not be looked at.
  EXPECT_EQ(DecodeBefore(text, 3).value, U'\u00E7');
  // A lone continuation byte at the end is one bad byte, not part of what precedes it.
  const CodePoint broken = DecodeBefore("\xC3\xA7\xA7", 3);
  EXPECT_FALSE(broken.valid);
  EXPECT_EQ(broken.length, 1U);
}

TEST(Utf8, CountsUtf16UnitsAndKnowsUnicodeWhiteSpace) {
  EXPECT_EQ(engine::utf8::Utf16Length(""), 0);
  // Seven letters but eight bytes in UTF-8, so counting bytes would give the wrong answer.
  EXPECT_EQ(engine::utf8::Utf16Length("Caniçal"), 7);
  // The ship lies above U+FFFF and takes a surrogate pair: two units, plus one for "!".
  EXPECT_EQ(engine::utf8::Utf16Length("\xF0\x9F\x9A\xA2!"), 3);
  // A byte that cannot be decoded counts as one unit, the same as the U+FFFD that replaces it.
  EXPECT_EQ(engine::utf8::Utf16Length("\xFF"), 1);
  for (const char32_t space : {U' ', U'\t', U'\n', U'\u00A0', U'\u2003', U'\u3000', U'\u202F'}) {
    EXPECT_TRUE(engine::utf8::IsWhiteSpace(space)) << static_cast<unsigned>(space);
  }
  // U+200B and U+FEFF are invisible, and one is even called a space, but Unicode does not give
  // them the White_Space property.
  for (const char32_t other : {U'a', U'\u200B', U'\uFEFF', U'_'}) {
    EXPECT_FALSE(engine::utf8::IsWhiteSpace(other)) << static_cast<unsigned>(other);
  }
}

TEST(NumberText, ReadsWholeNumbersTheWayFromCharsDoes) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The whole text must be the number: surrounding spaces, a leading plus, a hexadecimal prefix, a
  // decimal comma or trailing letters each give no value. So does 1e999, which is refused and not
  // turned into infinity.
  const Case cases[] = {
      {"32.6465", 32.6465}, {"-16.9086", -16.9086}, {"1e3", 1000.0}, {".5", 0.5}, {"7", 7.0},
      {"", std::nullopt},   {" 1", std::nullopt},   {"1 ", std::nullopt}, {"+1", std::nullopt},
      {"0x10", std::nullopt}, {"1,5", std::nullopt}, {"12abc", std::nullopt}, {"1e999", std::nullopt},
  };
  // The comparison is exact, so the parser must give the same double as the compiler does for the
  // literal.
  for (const Case& c : cases) EXPECT_EQ(engine::ParseDouble(c.text), c.value) << c.text;
  EXPECT_EQ(engine::ParseFloat("32.64512"), 32.64512F);
  // 1e39 fits a double but is beyond the largest float, about 3.4e38, so the range has to be
  // checked for the narrower type.
  EXPECT_FALSE(engine::ParseFloat("1e39"));
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
  const float values[] = {32.64512F, -16.90774F, 0.1F, 1.0F / 3.0F, 1e-5F, 123456792.0F, std::numeric_limits<float>::min()};
  for (const float value : values) {
    EXPECT_EQ(engine::ParseFloat(engine::ShortestText(value)), value) << engine::ShortestText(value);
  }
  EXPECT_EQ(engine::ShortestText(32.64512F), "32.64512");
  EXPECT_EQ(engine::ShortestText(-16.90774F), "-16.90774");
  EXPECT_EQ(engine::ShortestText(1e-5F), "1e-05");
  EXPECT_EQ(engine::ShortestText(3.0F), "3");
  EXPECT_EQ(engine::ShortestText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(engine::ShortestText(-0.0F), "-0");
}

// Next to a power of two the nearest decimal of a digit count can miss the float while its
// neighbour reads back: the count is what matters, checked against the standard library's
// shortest form over floats of every magnitude.
TEST(NumberText, TheShortestTextHasNoMoreDigitsThanNeeded) {
  EXPECT_EQ(engine::ShortestText(std::ldexp(1.0F, -96)), "1.2621775e-29");
#ifndef __EMSCRIPTEN__  // the browser build's standard library has no floating-point to_chars
  const auto digits = [](std::string_view text) {
    text = text.substr(0, text.find_first_of("eE"));
    std::string kept;
    for (const char c : text) {
      if (c >= '0' && c <= '9') kept += c;
    }
    const auto first = kept.find_first_not_of('0');
    if (first == std::string::npos) return std::size_t{1};
    return kept.find_last_not_of('0') - first + 1;
  };
  for (std::uint32_t bits = 0x00000001U; bits < 0x7f800000U; bits += 0x00012345U) {
    float value = 0.0F;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = engine::ShortestText(value);
    ASSERT_EQ(engine::ParseFloat(text), value) << text;
    char reference[64];
    const auto written = std::to_chars(reference, reference + sizeof reference, value, std::chars_format::scientific);
    ASSERT_EQ(digits(text), digits({reference, written.ptr}))
        << text << " against " << std::string_view(reference, written.ptr);
  }
#endif
}

}  // namespace
