// Percent-encoding of a text for a URL's query or path: every byte but the unreserved letters,
// digits and "-._~" is written as %XX (UTF-8 bytes one by one), through libcurl.
#pragma once

#include <string>
#include <string_view>

namespace mapview {

[[nodiscard]] std::string UrlEscape(std::string_view text);

}  // namespace mapview
