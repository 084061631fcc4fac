#include "engine/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The C library reads a number from a terminated copy; the checks keep to what from_chars takes.
template <class T, class Convert>
std::optional<T> Parse(std::string_view text, Convert convert) {
  if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\r\f\v") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const T value = convert(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE && (std::isinf(value) || value == T{0})) return std::nullopt;
  return value;
}

// The fewest significant digits that read back as the value (a float needs at most 9). At each
// count the correctly rounded decimal is not always the one that reads back: where the float's
// interval is lopsided (next to a power of two) a neighbour one unit away in the last digit can be
// inside it when the nearest is not (2^-96: "1.2621775e-29", not "1.26217745e-29"). Of the
// candidates that read back, the nearest to the value is written.
std::string Shortest(float value) {
  if (value == 0.0F) return std::signbit(value) ? "-0" : "0";
  const double exact = static_cast<double>(value);
  char text[64];
  for (int precision = 1; precision < 9; ++precision) {
    // "d.ddde±x": the digits as one whole number and the power of ten of its last digit.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, exact);
    const std::string_view rounded(text);
    const std::size_t e = rounded.find('e');
    std::string digits(rounded.substr(0, e));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const long long whole = std::strtoll(digits.c_str(), nullptr, 10);
    const int power = std::atoi(text + e + 1) - (precision - 1);
    std::optional<double> best;
    for (const long long candidate : {whole, whole - 1, whole + 1}) {
      char decimal[64];
      std::snprintf(decimal, sizeof decimal, "%llde%d", candidate, power);
      const double read = std::strtod(decimal, nullptr);
      if (std::strtof(decimal, nullptr) != value) continue;
      if (!best || std::fabs(read - exact) < std::fabs(*best - exact)) best = read;
    }
    if (best) {
      // The nearest double to a decimal of this many digits prints as that decimal again.
      std::snprintf(text, sizeof text, "%.*g", precision, *best);
      return text;
    }
  }
  std::snprintf(text, sizeof text, "%.9g", exact);
  return text;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
  return Parse<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::optional<float> ParseFloat(std::string_view text) {
  return Parse<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::string ShortestText(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  return Shortest(value);
}

}  // namespace engine
