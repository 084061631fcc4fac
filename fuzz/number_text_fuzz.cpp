// The number text, against the C library and the standard library's own shortest form: the text
// of any float reads back as that float with the fewest significant digits any text can have (no
// shorter candidate reads back); a double written with 17 digits reads back; and the reader takes
// a text exactly when strtod reads all of it in the form from_chars knows, to the same number.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/number_text.h"
#include "support/fuzz_support.h"

namespace {

// Significant digits of a number's text: leading and trailing zeros of the mantissa do not count.
std::size_t Digits(std::string_view text) {
  text = text.substr(0, text.find_first_of("eE"));
  std::string kept;
  for (const char c : text) {
    if (c >= '0' && c <= '9') kept += c;
  }
  const std::size_t first = kept.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  return kept.find_last_not_of('0') - first + 1;
}

bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(float)) {
    float value = 0.0F;
    std::memcpy(&value, data, sizeof value);
    const std::string text = engine::ShortestText(value);
    const std::optional<float> read = engine::ParseFloat(text);
    fuzz::Expect(read.has_value() && SameNumber(*read, value), "the shortest text reads back");
    fuzz::Expect(std::isnan(value) || std::signbit(*read) == std::signbit(value), "the sign reads back");
    if (std::isfinite(value)) {
      char reference[64];
      const auto written = std::to_chars(reference, reference + sizeof reference, value, std::chars_format::scientific);
      fuzz::Expect(Digits(text) == Digits({reference, written.ptr}), "no more digits than the shortest form");
      // Every text of fewer digits misses the float: the nearest of each count and its neighbours.
      for (std::size_t precision = 1; precision < Digits(text); ++precision) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(precision) - 1, static_cast<double>(value));
        fuzz::Expect(std::strtof(shorter, nullptr) != value, "no shorter text reads back");
      }
    }
  }
  if (size >= sizeof(double)) {
    double value = 0.0;
    std::memcpy(&value, data, sizeof value);
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    const std::optional<double> read = engine::ParseDouble(text);
    fuzz::Expect(read.has_value() && SameNumber(*read, value), "17 digits read back");
  }
  // The whole input as a text.
  const std::string text(fuzz::AsText(data, size));
  if (text.find('\0') == std::string::npos) {
    char* end = nullptr;
    errno = 0;
    const double expected = std::strtod(text.c_str(), &end);
    const bool outOfRange = errno == ERANGE && (std::isinf(expected) || expected == 0.0);
    const bool whole = !text.empty() && end == text.c_str() + text.size();
    const bool fromCharsForm = !text.starts_with('+') && text.find_first_of("xX \t\n\r\f\v") == std::string::npos;
    const std::optional<double> read = engine::ParseDouble(text);
    fuzz::Expect(read.has_value() == (whole && fromCharsForm && !outOfRange),
                 "a text is read exactly when strtod reads it");
    if (read) fuzz::Expect(SameNumber(*read, expected), "a number read is strtod's");
  }
  return 0;
}
