#include "mapview/url_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/number_text.h"

namespace mapview {
namespace {

// A single-precision number's text form carries at most this many.
constexpr int kSignificantDigits = 7;

}  // namespace

std::string UrlEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                            byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

std::string UrlNumber(float value) {
  // "0" for either zero; "nan", "inf" and "-inf" as they are.
  if (value == 0.0F || !std::isfinite(value)) return engine::ShortestText(value == 0.0F ? 0.0F : value);
  // The decimal exponent after rounding to 7 significant digits, then as many decimals as leave 7.
  // The C library rounds the value itself, as std::to_chars does, and is in every toolchain.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, static_cast<double>(value));
  const int exponent = static_cast<int>(std::strtol(std::strchr(scientific, 'e') + 1, nullptr, 10));
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*f", std::max(0, kSignificantDigits - 1 - exponent),
                                   static_cast<double>(value));
  std::string_view digits(text, static_cast<std::size_t>(std::max(0, length)));
  if (digits.find('.') != std::string_view::npos) {
    digits.remove_suffix(digits.size() - 1 - digits.find_last_not_of('0'));
    if (digits.back() == '.') digits.remove_suffix(1);
  }
  return std::string(digits);
}

std::string LatitudeLongitude(engine::Vec2 position) { return UrlNumber(position.y) + "," + UrlNumber(position.x); }

std::string ServiceBaseUrl(std::string_view host) {
  if (host.find("://") != std::string_view::npos) return std::string(host);
  return "https://" + std::string(host);
}

}  // namespace mapview
