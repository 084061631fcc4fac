// The culture service on the browser's Intl (culture_library.js), so the bundle carries no ICU.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform.h"

extern "C" {
// Each char* result goes to Taken, which releases it with free, so the library must allocate it
// with malloc.
char* brelmo_culture_default();
char* brelmo_culture_lower(const char* text, const char* tag);
char* brelmo_culture_upper(const char* text, const char* tag);
char* brelmo_culture_number(double value, int minFraction, int maxFraction, int maxSignificant, int grouping,
                            const char* tag);
int brelmo_culture_parse(const char* text, const char* tag, double* out);
char* brelmo_culture_symbols(const char* tag);
char* brelmo_culture_date(double localSeconds, int what, const char* tag);
int brelmo_culture_matches(const char* pattern, const char* text);
int brelmo_culture_zone_offset(double unixSeconds, const char* zone);
int brelmo_culture_word(int codePoint);
char* brelmo_culture_plural(double count, const char* tag);
}

namespace engine {
namespace {

// Takes over a text the library allocated.
std::string Taken(char* text) {
  // The owner frees the library's text after the copy is made; a null text becomes an empty
  // string.
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return owned ? std::string(owned.get()) : std::string();
}

// Intl rounds the shortest decimal that reads back as the value (2.005 to "2.01"); ICU, and so the
// native build, rounds the value itself (2.00499999... to "2.00"). The C library rounds the value
// itself too, so the number Intl gets has nothing left to round.
double Rounded(double value, const NumberStyle& style) {
  // Infinities and NaN have no digits to round and go on unchanged.
  if (!std::isfinite(value)) return value;
  // The largest double has 309 digits before the point, so with sign, point and terminator there
  // is room for 88 decimals; snprintf cuts anything longer instead of overrunning.
  char text[400];
  if (style.maxSignificant > 0) {
    // A positive maxSignificant takes precedence over maxFraction. %e counts the digits after the
    // first, hence the minus one: with 3, 1234.5 becomes "1.23e+03" and is read back as 1230.
    std::snprintf(text, sizeof text, "%.*e", style.maxSignificant - 1, value);
  } else {
    std::snprintf(text, sizeof text, "%.*f", style.maxFraction, value);
  }
  return std::strtod(text, nullptr);
}

class IntlCulture final : public ICulture {
 public:
  IntlCulture() : current_(Taken(brelmo_culture_default())) {}

  // Stored unchecked and only handed back by Current; the formatting methods use the tag passed to
  // them.
  void SetCurrent(std::string_view tag) override { current_ = tag; }
  [[nodiscard]] std::string Current() const override { return current_; }

  [[nodiscard]] std::string ToLower(std::string_view text, std::string_view tag) const override {
    // A string_view need not end in a null, so both are copied into strings; these temporaries
    // live until the whole expression ends, which covers the call.
    return Taken(brelmo_culture_lower(std::string(text).c_str(), std::string(tag).c_str()));
  }

  [[nodiscard]] std::string ToUpper(std::string_view text, std::string_view tag) const override {
    return Taken(brelmo_culture_upper(std::string(text).c_str(), std::string(tag).c_str()));
  }

  [[nodiscard]] std::string FormatNumber(double value, const NumberStyle& style, std::string_view tag) const override {
    return Taken(brelmo_culture_number(Rounded(value, style), style.minFraction, style.maxFraction,
                                       style.maxSignificant, style.grouping ? 1 : 0, std::string(tag).c_str()));
  }

  [[nodiscard]] std::optional<double> ParseNumber(std::string_view text, std::string_view tag) const override {
    double value = 0.0;
    // Zero means the text is no number; the separate result keeps a parsed 0 apart from a failure.
    if (brelmo_culture_parse(std::string(text).c_str(), std::string(tag).c_str(), &value) == 0) return std::nullopt;
    return value;
  }

  [[nodiscard]] DateSymbols Symbols(std::string_view tag) const override {
    const std::string joined = Taken(brelmo_culture_symbols(std::string(tag).c_str()));
    // The library joins the four texts with the 0x1F separator. Two texts with one separator fill
    // the first two fields and leave the others empty.
    std::string fields[4];
    std::size_t field = 0;
    for (const char c : joined) {
      if (c == '\x1f') {
        // A fourth separator ends the loop before field 4, which is past the array, could be
        // written; the rest is dropped.
        if (++field == 4) break;
      } else {
        fields[field] += c;
      }
    }
    return {fields[0], fields[1], fields[2], fields[3]};
  }

  [[nodiscard]] std::string FormatDate(std::int64_t localSeconds, DateText text, std::string_view tag) const override {
    // The library receives the enumerator's number, so the order of DateText has to agree with its
    // cases.
    return Taken(
        brelmo_culture_date(static_cast<double>(localSeconds), static_cast<int>(text), std::string(tag).c_str()));
  }

  [[nodiscard]] int UtcOffsetMinutes(std::int64_t unixSeconds, std::string_view zone) const override {
    return brelmo_culture_zone_offset(static_cast<double>(unixSeconds), std::string(zone).c_str());
  }

  [[nodiscard]] bool MatchesWhole(std::string_view pattern, std::string_view text) const override {
    return brelmo_culture_matches(std::string(pattern).c_str(), std::string(text).c_str()) != 0;
  }

  [[nodiscard]] bool IsWordCharacter(char32_t c) const override {
    return brelmo_culture_word(static_cast<int>(c)) != 0;
  }

  [[nodiscard]] std::string PluralCategory(double count, std::string_view tag) const override {
    return Taken(brelmo_culture_plural(count, std::string(tag).c_str()));
  }

 private:
  std::string current_;
};

}  // namespace

ICulture& SystemCulture() {
  // Built on the first call and shared by every caller, so a tag set through SetCurrent holds for
  // all of them.
  static IntlCulture culture;
  return culture;
}

}  // namespace engine
