#include "services/extensions_culture.h"

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <memory>

namespace Extensions::detail {
namespace {

const char* const kInvariantLocale = "en_US_POSIX";

// The first literal between two fields of a date or time pattern ("dd.MM.yy" gives ".").
std::string FirstSeparator(const icu::UnicodeString& pattern) {
  icu::UnicodeString separator;
  bool seenField = false;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    const char16_t c = pattern.charAt(i);
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    const bool letter = !quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
    if (letter) {
      if (!separator.isEmpty()) break;
      seenField = true;
    } else if (seenField) {
      separator.append(c);
    }
  }
  return ToUtf8(separator);
}

std::string PatternSeparator(std::unique_ptr<icu::DateFormat> format, const char* fallback) {
  const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
  if (simple == nullptr) return fallback;
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  const std::string separator = FirstSeparator(pattern);
  return separator.empty() ? fallback : separator;
}

CultureFormat Build(const icu::Locale& locale) {
  CultureFormat culture;
  culture.locale = locale;
  culture.invariant = std::string_view(locale.getName()) == kInvariantLocale;
  culture.dateSeparator =
      PatternSeparator(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)), "/");
  culture.timeSeparator =
      PatternSeparator(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)), ":");
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(locale, status);
  int32_t count = 0;
  const icu::UnicodeString* amPm = U_SUCCESS(status) ? symbols.getAmPmStrings(count) : nullptr;
  culture.amDesignator = count >= 2 ? ToUtf8(amPm[0]) : "AM";
  culture.pmDesignator = count >= 2 ? ToUtf8(amPm[1]) : "PM";
  return culture;
}

const CultureFormat& Cached(const icu::Locale& locale) {
  static std::map<std::string, CultureFormat> cultures;
  const std::string key = locale.getName();
  auto found = cultures.find(key);
  if (found == cultures.end()) found = cultures.emplace(key, Build(locale)).first;
  return found->second;
}

}  // namespace

const CultureFormat& CurrentCulture() { return Cached(icu::Locale::getDefault()); }

const CultureFormat& CultureNamed(std::string_view name) {
  if (name.empty()) return Cached(icu::Locale(kInvariantLocale));
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale =
      icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
  return Cached(U_SUCCESS(status) ? locale : icu::Locale(kInvariantLocale));
}

std::optional<double> ParseNumber(std::string_view text, const CultureFormat& culture) {
  const icu::UnicodeString input = FromUtf8(text).trim();
  if (input.isEmpty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(culture.locale, status));
  if (U_FAILURE(status)) return std::nullopt;
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(input, result, position);
  if (position.getIndex() != input.length() || position.getErrorIndex() >= 0) return std::nullopt;
  status = U_ZERO_ERROR;
  const double value = result.getDouble(status);
  return U_SUCCESS(status) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace Extensions::detail
