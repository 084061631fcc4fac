// Texts that go into URLs: percent-encoding, numbers with a decimal point whatever the culture,
// positions as the online services write them, and a service's base address.
#pragma once

#include <string>
#include <string_view>

#include "engine/math.h"

namespace mapview {

// Every byte but the unreserved letters, digits and "-._~" is written as %XX (UTF-8 bytes one by
// one), through libcurl.
[[nodiscard]] std::string UrlEscape(std::string_view text);
// The float rounded to 7 significant digits, as its single-precision text form writes it, in fixed
// notation without trailing zeros ("32.64512", "-16.90774", "150"); the locale is never asked.
[[nodiscard]] std::string UrlNumber(float value);
// "latitude,longitude" of a position (x longitude, y latitude), as every service and link writes it.
[[nodiscard]] std::string LatitudeLongitude(engine::Vec2 position);
// The host with "https://" before it, or as given when it carries its own scheme (a test server).
[[nodiscard]] std::string ServiceBaseUrl(std::string_view host);

}  // namespace mapview
