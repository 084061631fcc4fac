/*
 * Strict UTF-8 decoding over a string_view. DecodeAt holds the rules for a well-formed sequence,
 * and both DecodeBefore and Utf16Length are built on it. An ill-formed stretch comes back as
 * U+FFFD with a length of at least one, which is what lets a loop that adds the length reach the
 * end of the text.
 */
#include "engine/utf8.h"

namespace engine::utf8 {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

CodePoint DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80U) return {lead, 1, true};
  std::size_t length = 0;
  char32_t value = 0;
  // The smallest value each length may carry, and the second byte's range that keeps the value
  // in bounds (no overlong forms, no surrogates, nothing past U+10FFFF).
  unsigned char low = 0x80U;
  unsigned char high = 0xBFU;
  // C0 and C1 could only begin overlong forms of ASCII, so they fall through to the ill-formed
  // case.
  if (lead >= 0xC2U && lead <= 0xDFU) {
    length = 2;
    value = lead & 0x1FU;
  } else if (lead >= 0xE0U && lead <= 0xEFU) {
    length = 3;
    value = lead & 0x0FU;
    // E0 A0 80 is U+0800, the first value that needs three bytes; ED 9F BF is U+D7FF, the last
    // before the surrogates.
    if (lead == 0xE0U) low = 0xA0U;
    if (lead == 0xEDU) high = 0x9FU;
  } else if (lead >= 0xF0U && lead <= 0xF4U) {
    length = 4;
    value = lead & 0x07U;
    if (lead == 0xF0U) low = 0x90U;
    if (lead == 0xF4U) high = 0x8FU;
  } else {
    return {kReplacement, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return {kReplacement, i, false};
    const auto byte = static_cast<unsigned char>(text[at + i]);
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
    // The offending byte is not consumed, since it may start the next character: E2 82 41 gives a
    // replacement of length 2, then 'A'.
    if (!inRange) return {kReplacement, i, false};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6U) | (byte & 0x3FU);
  }
  return {value, length, true};
}

CodePoint DecodeBefore(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  const CodePoint found = DecodeAt(text, start);
  // The sequence must end exactly at end. For 'A' followed by a stray 80, the scan stops at 'A',
  // whose length 1 falls short, so the stray byte is reported alone.
  if (found.valid && start + found.length == end) return found;
  return {kReplacement, 1, false};
}

int Utf16Length(std::string_view text) {
  int units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const CodePoint c = DecodeAt(text, at);
    units += Utf16Units(c);
    at += c.length;
  }
  return units;
}

bool IsWhiteSpace(char32_t c) {
  if (c >= 0x09 && c <= 0x0D) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  switch (c) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return false;
  }
}

}  // namespace engine::utf8
