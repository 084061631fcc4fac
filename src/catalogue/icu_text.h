// The ICU side of the culture helpers, for code that works with ICU directly: UTF-8 to and from
// ICU strings, and the locale of a culture tag (the empty tag is the current culture; an unknown
// one the invariant culture).
#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace culture {

[[nodiscard]] icu::Locale LocaleOf(std::string_view tag);
[[nodiscard]] icu::UnicodeString FromUtf8(std::string_view text);
[[nodiscard]] std::string ToUtf8(const icu::UnicodeString& text);

}  // namespace culture
