// Floating-point numbers to and from text in the "C" notation (a decimal point whatever the culture),
// on the C library, since not every standard library the app builds with has the floating-point
// std::from_chars and std::to_chars.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole text as a number, read as std::from_chars reads it: no blanks, no "+", no
// hexadecimal; "inf" and "nan" are numbers. Nothing when the text is anything else or out of range.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);

// The shortest text that reads back as the same float: "32.64512", "1e-05".
[[nodiscard]] std::string ShortestText(float value);

}  // namespace engine
