// The parts of a culture that the extensions read, taken from the culture service once per culture
// and kept. Private to the extensions' sources.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services::Extensions::detail {

// ICU's en_US_POSIX: English names, "/" and ":" as separators, a decimal point.
inline constexpr std::string_view kInvariantCulture = "en-US-u-va-posix";

struct CultureFormat {
  std::string tag;
  bool invariant = false;
  std::string timeSeparator;
  std::string dateSeparator;
  std::string amDesignator;
  std::string pmDesignator;
};

// The culture service's current culture.
[[nodiscard]] const CultureFormat& CurrentCulture();
// A culture by name ("pt-PT"); the empty name is the invariant culture.
[[nodiscard]] const CultureFormat& CultureNamed(std::string_view name);

// The whole text (surrounding white space allowed) as a number of the culture, or nothing.
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text, const CultureFormat& culture);

}  // namespace services::Extensions::detail
