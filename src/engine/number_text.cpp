#include "engine/number_text.h"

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

// The fewest significant digits that read back as the value (a float needs at most 9).
std::string Shortest(float value) {
  char text[64];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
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
