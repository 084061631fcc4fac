// Extensions: stateless helpers shared by the whole app — interface helpers (rebuild a layout at
// once, scroll a list to an end), text splitting and parsing, e-mail address checking, and date and
// time texts, partly per interface language.
//
// "The current culture" is the culture service's (engine::SystemCulture): the app sets it once at
// start from the device's preferred locale. The invariant culture is en_US_POSIX with the invariant
// patterns. Digits in every text are ASCII whatever the culture. Main thread
// only: the cultures' formats are read once and kept.
#pragma once

#include <chrono>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"
#include "localisation/system_language.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace services::Extensions {

// A local calendar date and time, to the second, with no time zone attached.
using DateTime = std::chrono::local_seconds;

// A pair of double-precision numbers (x first).
struct Coordinates {
  double x = 0.0;
  double y = 0.0;
  constexpr bool operator==(const Coordinates&) const = default;
};

// The pattern IsEmail matches the whole address against; \w is any Unicode word character.
inline constexpr std::string_view matchEmailPattern =
    R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";

// --- Interface --------------------------------------------------------------------------------

// True when the array is absent (a null pointer, an empty optional) or has no element.
template <class T>
[[nodiscard]] bool IsNullOrEmpty(const T& array) {
  if constexpr (requires { static_cast<bool>(array); *array; }) {
    return !array || std::empty(*array);
  } else {
    return std::empty(array);
  }
}

// Lays out the rectangle and its children now instead of at the end of the frame.
void ForceLayoutRebuilder(engine::Node& rect);
// Normalised position (0, 1).
void ScrollToTop(engine::ScrollView& scroll);
// Normalised position (0, 0).
void ScrollToBottom(engine::ScrollView& scroll);

// --- Text -------------------------------------------------------------------------------------

// The parts of the text between occurrences of the whole spacer; empty parts are kept.
[[nodiscard]] std::vector<std::string> Split(std::string_view text, std::string_view spacer);

// matchEmailPattern matches the whole text and VerifyEmailAddress holds.
[[nodiscard]] bool IsEmail(std::string_view email);
// Exactly one "@", and a domain with a "." that does not end the address.
[[nodiscard]] bool VerifyEmailAddress(std::string_view address);

[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The enumerator whose name equals the value, ignoring letter case. The enumeration provides its
// names through EnumeratorNames(E) (found by argument-dependent look-up), a range of
// (enumerator, name) pairs. An unknown name raises std::invalid_argument.
template <class E>
  requires std::is_enum_v<E>
[[nodiscard]] E ToEnum(std::string_view value) {
  for (const auto& [enumerator, name] : localisation::EnumeratorNames(E{})) {
    if (EqualsIgnoreCase(name, value)) return enumerator;
  }
  throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
}

// A date and time written in the invariant culture: "2024-03-05", "2024-03-05 07:08:09",
// "2024-03-05T07:08", "3/5/2024", "3/5/2024 7:08:09 AM". Anything else raises
// std::invalid_argument.
[[nodiscard]] DateTime ConvertToDateTime(std::string_view datetime);
// "x,y" as two single-precision numbers of the current culture; (0, 0) unless both parse.
[[nodiscard]] engine::Vec2 ConvertToVector2(std::string_view coordinates);
// "x,y" as two double-precision numbers of the current culture; (0, 0) unless there are exactly
// two parts. A part that is not a number raises std::invalid_argument.
[[nodiscard]] Coordinates ConvertToCoordinates(std::string_view coordinates);
// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; transparent black for anything else.
[[nodiscard]] engine::Color ConvertHexToColor(std::string_view colorHex);

// --- Dates and times --------------------------------------------------------------------------

// The device's local date and time now.
[[nodiscard]] DateTime Now();

// Custom patterns read with the current culture: ":" its time separator, "/" its date separator,
// "tt" its AM or PM designator (written next to the 24-hour hour).
[[nodiscard]] std::string GetTime(DateTime datetime);                 // HH:mm
[[nodiscard]] std::string GetTimeAMTM(DateTime datetime);             // HH:mm tt
[[nodiscard]] std::string GetTimeWithSeconds(DateTime datetime);      // HH:mm:ss
[[nodiscard]] std::string GetTimeWithSecondsAMTM(DateTime datetime);  // HH:mm:ss tt
[[nodiscard]] std::string GetDate(DateTime datetime);                 // dd/MM/yyyy

// The translation of "TODAY" or "YESTERDAY" when the date is that many calendar days before now,
// otherwise GetDate of it (dates in the future included).
[[nodiscard]] std::string CheckIfTodayOrYesterday(DateTime date, DateTime now = Now());

// The culture name of a language ("en-US", "pt-PT", ...); the empty text (the invariant culture)
// for a language without one.
[[nodiscard]] std::string GetLanguageString(localisation::SystemLanguage language);
// The culture's full date and long time ("F").
[[nodiscard]] std::string GetCompleteDateByLanguage(DateTime datetime, localisation::SystemLanguage language);
[[nodiscard]] std::string GetMonthByLanguage(DateTime datetime, localisation::SystemLanguage language);
[[nodiscard]] std::string GetWeekdayByLanguage(DateTime datetime, localisation::SystemLanguage language);

// "yyyy-MM-dd HH:mm:ss", or either half alone, or the empty text.
[[nodiscard]] std::string ConvertToMysql(DateTime datetime, bool hasDate, bool hasTime);
// The time (with or without seconds) and a space, then the date; each part only when asked for.
[[nodiscard]] std::string ConvertToNormal(DateTime datetime, bool returnDate, bool returnTime, bool returnSeconds);

// --- Sprites ----------------------------------------------------------------------------------

// Cuts the whole texture behind the sprite into horizontalNumber x VerticalNumber cells, listed
// row by row from the top and named "0", "1", ...
[[nodiscard]] std::vector<std::shared_ptr<engine::Sprite>> SplitSprite(const engine::Sprite& sprite,
                                                                       int horizontalNumber, int VerticalNumber);
// A sprite on the whole texture, pivot (0, 0).
[[nodiscard]] std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture> texture);

}  // namespace services::Extensions
