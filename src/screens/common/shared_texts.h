// Texts more than one screen reads or writes the same way: the catalogue's "ND", which stands for a
// value it does not know (an address, a radio channel, the working hours), and the subject of the
// e-mails a screen opens to a dock or a place.
#pragma once

#include <string>
#include <string_view>

namespace screens {

inline constexpr std::string_view kNotDefined = "ND";

[[nodiscard]] inline bool IsNotDefined(std::string_view text) { return text == kNotDefined; }

// The text as shown: nothing where the catalogue writes "ND".
[[nodiscard]] inline std::string DefinedOrEmpty(const std::string& text) {
  return IsNotDefined(text) ? std::string() : text;
}

// "Brelmo " and the app's version.
[[nodiscard]] inline std::string EmailSubject(std::string_view version) { return "Brelmo " + std::string(version); }

}  // namespace screens
