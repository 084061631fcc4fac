// Culture-aware text and number helpers over the culture service (engine::SystemCulture). A
// culture is a language tag ("pt-PT", "en-US"); the empty tag means the current culture, which the
// app sets once at start from the device's preferred locale (SetCurrent).
#pragma once

#include <string>
#include <string_view>

namespace catalogue::culture {

void SetCurrent(std::string_view tag);
// The current culture's tag, as "pt-PT".
[[nodiscard]] std::string Current();

// Full Unicode case mapping with the culture's rules (accented capitals fold too).
[[nodiscard]] std::string ToLower(std::string_view text, std::string_view tag = {});
[[nodiscard]] std::string ToUpper(std::string_view text, std::string_view tag = {});

// The general number format: no fixed decimals, no grouping, up to 7 significant digits (what a
// single-precision value holds), the culture's decimal separator: 150, 22.5, "22,5" in pt-PT.
[[nodiscard]] std::string GeneralNumber(double value, std::string_view tag = {});
// A fixed number of decimals, no grouping, the culture's decimal separator: "F2" gives 3.14,
// "3,14" in pt-PT.
[[nodiscard]] std::string FixedNumber(double value, int decimals, std::string_view tag = {});

}  // namespace catalogue::culture
