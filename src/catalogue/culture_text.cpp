#include "catalogue/culture_text.h"

#include "catalogue/icu_text.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <limits>
#include <map>
#include <string>
#include <utility>

namespace culture {

icu::Locale LocaleOf(std::string_view tag) {
  if (tag.empty()) return icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  const icu::StringPiece name(tag.data(), static_cast<int32_t>(tag.size()));
  icu::Locale locale = icu::Locale::forLanguageTag(name, status);
  return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

void SetCurrent(std::string_view tag) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(LocaleOf(tag), status);
}

std::string Current() {
  UErrorCode status = U_ZERO_ERROR;
  const std::string tag = icu::Locale::getDefault().toLanguageTag<std::string>(status);
  return U_SUCCESS(status) ? tag : std::string{};
}

std::string ToLower(std::string_view text, std::string_view tag) {
  return ToUtf8(FromUtf8(text).toLower(LocaleOf(tag)));
}

std::string ToUpper(std::string_view text, std::string_view tag) {
  return ToUtf8(FromUtf8(text).toUpper(LocaleOf(tag)));
}

namespace {

// Building a number formatter costs far more than formatting with it (a list formats a number or
// two per row): each thread keeps the ones it built, by locale and precision.
constexpr int kGeneral = std::numeric_limits<int>::min();  // up to seven significant digits

std::string Format(double value, std::string_view tag, int decimals) {
  const icu::Locale locale = LocaleOf(tag);
  thread_local std::map<std::pair<std::string, int>, icu::number::LocalizedNumberFormatter> formatters;
  auto [it, added] = formatters.try_emplace({locale.getName(), decimals});
  if (added) {
    const icu::number::Precision precision = decimals == kGeneral
                                                 ? icu::number::Precision::maxSignificantDigits(7)
                                                 : icu::number::Precision::fixedFraction(decimals);
    it->second = icu::number::NumberFormatter::withLocale(locale).precision(precision).grouping(UNUM_GROUPING_OFF);
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = it->second.formatDouble(value, status).toString(status);
  return U_SUCCESS(status) ? ToUtf8(text) : std::string{};
}

}  // namespace

std::string GeneralNumber(double value, std::string_view tag) { return Format(value, tag, kGeneral); }

std::string FixedNumber(double value, int decimals, std::string_view tag) { return Format(value, tag, decimals); }

}  // namespace culture
