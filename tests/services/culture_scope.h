// Makes a culture the current one (the ICU default locale) for the life of the object.
#pragma once

#include <unicode/locid.h>

class CultureScope {
 public:
  explicit CultureScope(const char* locale) : saved_(icu::Locale::getDefault()) { Set(icu::Locale(locale)); }
  ~CultureScope() { Set(saved_); }
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;

 private:
  static void Set(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(locale, status);
  }
  icu::Locale saved_;
};
