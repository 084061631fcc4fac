#include "mapview/url_text.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace mapview {
namespace {

// A single-precision number's text form carries at most this many.
constexpr int kSignificantDigits = 7;

}  // namespace

std::string UrlEscape(std::string_view text) {
  if (text.empty()) return {};
  // libcurl ignores the handle argument of curl_easy_escape since 7.82.
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  return escaped ? std::string(escaped.get()) : std::string();
}

std::string UrlNumber(float value) {
  char text[64];
  if (value == 0.0F || !std::isfinite(value)) {
    // "0" for either zero; "nan", "inf" and "-inf" as they are.
    const auto plain = std::to_chars(text, text + sizeof text, value == 0.0F ? 0.0F : value);
    return {text, plain.ptr};
  }
  // The decimal exponent after rounding to 7 significant digits, then as many decimals as leave 7.
  char scientific[32];
  const auto rounded = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  int exponent = 0;
  const char* e = std::find(scientific, rounded.ptr, 'e');
  std::from_chars(e + (e[1] == '+' ? 2 : 1), rounded.ptr, exponent);
  const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                   std::max(0, kSignificantDigits - 1 - exponent));
  std::string_view digits(text, static_cast<std::size_t>(fixed.ptr - text));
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
