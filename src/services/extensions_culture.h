// The parts of a culture that the extensions read, taken from ICU once per culture and kept.
// Private to the extensions' sources.
#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/icu_text.h"

namespace Extensions::detail {

struct CultureFormat {
  icu::Locale locale;
  bool invariant = false;
  std::string timeSeparator;
  std::string dateSeparator;
  std::string amDesignator;
  std::string pmDesignator;
};

// The ICU default locale.
[[nodiscard]] const CultureFormat& CurrentCulture();
// A culture by name ("pt-PT"); the empty name is the invariant culture.
[[nodiscard]] const CultureFormat& CultureNamed(std::string_view name);

// The whole text (surrounding white space allowed) as a number of the culture, or nothing.
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text, const CultureFormat& culture);

using culture::FromUtf8;
using culture::ToUtf8;

}  // namespace Extensions::detail
