// The culture service on ICU, for the native builds.
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/plurrule.h>
#include <unicode/regex.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/platform.h"

namespace engine {
namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
  // The length is passed along, so the view needs no terminating zero; ICU counts in int32_t,
  // hence the cast.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  // toUTF8String appends to its target, which is why out starts empty.
  text.toUTF8String(out);
  return out;
}

icu::Locale LocaleOf(std::string_view tag) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::StringPiece name(tag.data(), static_cast<int32_t>(tag.size()));
  icu::Locale locale = icu::Locale::forLanguageTag(name, status);
  // A tag ICU cannot parse gives the root locale, so callers get a usable locale and are not told
  // of the failure.
  return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

// The first literal between two fields of a date or time pattern ("dd.MM.yy" gives ".").
std::string FirstSeparator(const icu::UnicodeString& pattern) {
  // Quoted letters are literal text, not fields: "d 'de' MMMM" sees the field d, gathers " de "
  // and stops at the first M.
  icu::UnicodeString separator;
  bool seenField = false;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    const char16_t c = pattern.charAt(i);
    // A quote mark only switches the state and is not kept, so a doubled one switches twice and
    // adds nothing.
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    const bool letter = !quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
    if (letter) {
      // The second d of "dd" finds the separator still empty and goes on; a literal ahead of the
      // first field is skipped because seenField is still false.
      if (!separator.isEmpty()) break;
      seenField = true;
    } else if (seenField) {
      separator.append(c);
    }
  }
  return ToUtf8(separator);
}

std::string PatternSeparator(std::unique_ptr<icu::DateFormat> format, const char* fallback) {
  // Only SimpleDateFormat can give its pattern. The cast yields null both for another class and
  // for a factory that returned null, so one test covers both.
  const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
  if (simple == nullptr) return fallback;
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  const std::string separator = FirstSeparator(pattern);
  return separator.empty() ? fallback : separator;
}

// Formats a wall-clock time: the value is formatted as if it were in GMT, with a GMT formatter.
std::string FormatWith(std::int64_t localSeconds, icu::DateFormat& format) {
  // localSeconds already holds the local offset; any other zone on the formatter would shift the
  // time a second time. The caller's formatter keeps the GMT setting.
  format.setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString text;
  // UDate is in milliseconds: 86400 becomes 86400000.0, midnight at the start of 2 January 1970.
  format.format(static_cast<UDate>(localSeconds) * 1000.0, text);
  return ToUtf8(text);
}

// Methods that take a tag resolve it through LocaleOf on each use and do not depend on ICU's
// default locale. SetCurrent and Current are the pair that write and read that default, which is
// shared by the whole process.
class IcuCulture final : public ICulture {
 public:
  void SetCurrent(std::string_view tag) override {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(LocaleOf(tag), status);
  }

  [[nodiscard]] std::string Current() const override {
    // Asked for every number a list row formats: the tag is worked out again only when the default
    // locale is another one (its name is ICU's own, cheap to read and compare).
    thread_local std::string name;
    // One copy per thread, so no thread rewrites a tag that another is reading.
    thread_local std::string tag;
    const icu::Locale& current = icu::Locale::getDefault();
    if (name != current.getName()) {
      UErrorCode status = U_ZERO_ERROR;
      const std::string made = current.toLanguageTag<std::string>(status);
      // A failed conversion leaves an empty tag, and the name is stored all the same, so it is not
      // tried again until the default locale changes.
      tag = U_SUCCESS(status) ? made : std::string{};
      name = current.getName();
    }
    return tag;
  }

  [[nodiscard]] std::string ToLower(std::string_view text, std::string_view tag) const override {
    // The culture matters: "I" becomes a dotless "ı" under "tr" but "i" under "en".
    return ToUtf8(FromUtf8(text).toLower(LocaleOf(tag)));
  }

  [[nodiscard]] std::string ToUpper(std::string_view text, std::string_view tag) const override {
    // The result can be longer than the input, as "ß" becomes "SS".
    return ToUtf8(FromUtf8(text).toUpper(LocaleOf(tag)));
  }

  [[nodiscard]] std::string FormatNumber(double value, const NumberStyle& style, std::string_view tag) const override {
    // Building a number formatter costs far more than formatting with it (a list formats a number
    // or two per row): each thread keeps the ones it built, by culture and style.
    using Key = std::tuple<std::string, int, int, int, bool>;
    thread_local std::map<Key, icu::number::LocalizedNumberFormatter> formatters;
    // try_emplace puts in an unconfigured formatter when the key is new, and added says that it
    // still has to be set up below. Anything new that affects the output must join the key, or two
    // styles would share one formatter.
    auto [it, added] = formatters.try_emplace(
        Key{std::string(tag), style.minFraction, style.maxFraction, style.maxSignificant, style.grouping});
    if (added) {
      // A positive maxSignificant wins and the fraction limits are then ignored: with 3, 1234.56
      // is rounded to 1230. With 0 and fractions 0 to 2, 1234.5 keeps its one decimal.
      const icu::number::Precision precision =
          style.maxSignificant > 0 ? icu::number::Precision::maxSignificantDigits(style.maxSignificant)
                                   : icu::number::Precision::minMaxFraction(style.minFraction, style.maxFraction);
      // ON_ALIGNED groups from 1000 upwards even in cultures whose own data leaves four-digit
      // numbers ungrouped.
      it->second = icu::number::NumberFormatter::withLocale(LocaleOf(tag))
                       .precision(precision)
                       .grouping(style.grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF);
    }
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once status holds a failure, so the single check below covers both
    // formatting and conversion to text.
    const icu::UnicodeString text = it->second.formatDouble(value, status).toString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::string{};
  }

  [[nodiscard]] std::optional<double> ParseNumber(std::string_view text, std::string_view tag) const override {
    const icu::UnicodeString input = FromUtf8(text).trim();
    if (input.isEmpty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The culture's own separators apply: "1,5" is 1.5 under "de".
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(LocaleOf(tag), status));
    if (U_FAILURE(status)) return std::nullopt;
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(input, result, position);
    // The whole input must be used up: "12abc" stops at index 2 of 6 or less, so it is refused
    // rather than read as 12.
    if (position.getIndex() != input.length() || position.getErrorIndex() >= 0) return std::nullopt;
    status = U_ZERO_ERROR;
    // Whole numbers are parsed into an integer kind; getDouble converts those as well, so "12"
    // comes out as 12.0.
    const double value = result.getDouble(status);
    return U_SUCCESS(status) ? std::optional<double>(value) : std::nullopt;
  }

  [[nodiscard]] DateSymbols Symbols(std::string_view tag) const override {
    const icu::Locale locale = LocaleOf(tag);
    DateSymbols symbols;
    // The separators are taken from the culture's short patterns; "/" and ":" stand in when a
    // pattern has none or cannot be had.
    symbols.dateSeparator = PatternSeparator(
        std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)), "/");
    symbols.timeSeparator = PatternSeparator(
        std::unique_ptr<icu::DateFormat>(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)), ":");
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols names(locale, status);
    int32_t count = 0;
    // When the symbols fail to load, count stays 0, so the array is not read and "AM" and "PM" are
    // used. The array belongs to names and is copied out before names goes away.
    const icu::UnicodeString* amPm = U_SUCCESS(status) ? names.getAmPmStrings(count) : nullptr;
    symbols.am = count >= 2 ? ToUtf8(amPm[0]) : "AM";
    symbols.pm = count >= 2 ? ToUtf8(amPm[1]) : "PM";
    return symbols;
  }

  [[nodiscard]] std::string FormatDate(std::int64_t localSeconds, DateText text, std::string_view tag) const override {
    const icu::Locale locale = LocaleOf(tag);
    std::unique_ptr<icu::DateFormat> format;
    UErrorCode status = U_ZERO_ERROR;
    switch (text) {
      case DateText::FullDate:
        format.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
        break;
      case DateText::MediumTime:
        format.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
        break;
      case DateText::MonthName:
        // These two cases report failure through status, while the factory calls above report it
        // by returning null; the check after the switch needs both tests.
        format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"MMMM"), locale, status);
        break;
      case DateText::WeekdayName:
        format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"EEEE"), locale, status);
        break;
    }
    if (!format || U_FAILURE(status)) return {};
    return FormatWith(localSeconds, *format);
  }

  [[nodiscard]] int UtcOffsetMinutes(std::int64_t unixSeconds, std::string_view zone) const override {
    // For a zone name it does not know, ICU returns a zone that behaves as GMT, not null, so the
    // offset is then 0.
    const std::unique_ptr<icu::TimeZone> timeZone(icu::TimeZone::createTimeZone(FromUtf8(zone)));
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t raw = 0;
    std::int32_t summer = 0;
    // The false says that the time is UTC, not local wall time. Both offsets come in milliseconds:
    // 3600000 + 3600000 gives 120 minutes.
    timeZone->getOffset(static_cast<UDate>(unixSeconds) * 1000.0, false, raw, summer, status);
    return U_SUCCESS(status) ? (raw + summer) / 60000 : 0;
  }

  [[nodiscard]] bool MatchesWhole(std::string_view pattern, std::string_view text) const override {
    const icu::RegexPattern* compiled = Compiled(pattern);
    // A pattern that does not compile matches nothing; no error reaches the caller.
    if (compiled == nullptr) return false;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string without copying it, so it has to be a named variable
    // declared before the matcher and destroyed after it.
    const icu::UnicodeString input = FromUtf8(text);
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status)) return false;
    // matches() demands the entire input: "a+" accepts "aa" but not "aab".
    const bool matches = matcher->matches(status) != 0;
    return U_SUCCESS(status) && matches;
  }

  // The set ICU's regular expressions take for \w.
  [[nodiscard]] bool IsWordCharacter(char32_t c) const override {
    const auto point = static_cast<UChar32>(c);
    // Marks, decimal digits and connector punctuation such as "_" are added to the alphabetic
    // characters. The two joiners, U+200C and U+200D, are in none of these classes and are
    // compared by value.
    constexpr std::uint32_t kClasses = U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
    return u_hasBinaryProperty(point, UCHAR_ALPHABETIC) != 0 || (U_GET_GC_MASK(point) & kClasses) != 0 || c == 0x200C ||
           c == 0x200D;
  }

  [[nodiscard]] std::string PluralCategory(double count, std::string_view tag) const override {
    auto found = pluralRules_.find(std::string(tag));
    if (found == pluralRules_.end()) {
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(LocaleOf(tag), status));
      // A failure is stored as null, so later calls for the same tag go straight to "other"
      // without another attempt.
      if (U_FAILURE(status)) rules.reset();
      found = pluralRules_.emplace(std::string(tag), std::move(rules)).first;
    }
    // Under "en", 1 gives "one" and 5 gives "other".
    return found->second != nullptr ? ToUtf8(found->second->select(count)) : "other";
  }

 private:
  // Patterns are few and fixed, so each is compiled once.
  const icu::RegexPattern* Compiled(std::string_view pattern) const {
    // The returned pointer stays good for the life of the culture: entries are not erased, and the
    // map does not move them when it grows. Null is kept for a pattern that failed to compile, so
    // it is not compiled again.
    auto found = patterns_.find(std::string(pattern));
    if (found == patterns_.end()) {
      UParseError error{};
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(FromUtf8(pattern), 0, error, status));
      if (U_FAILURE(status)) compiled.reset();
      found = patterns_.emplace(std::string(pattern), std::move(compiled)).first;
    }
    return found->second.get();
  }

  mutable std::map<std::string, std::unique_ptr<icu::RegexPattern>, std::less<>> patterns_;
  // The rules of each culture asked for, built once.
  mutable std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> pluralRules_;
};

}  // namespace

ICulture& SystemCulture() {
  // Built on the first call and shared by all callers, who must not delete it.
  static IcuCulture culture;
  return culture;
}

}  // namespace engine
