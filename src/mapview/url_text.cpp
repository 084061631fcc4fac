#include "mapview/url_text.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace mapview {

std::string UrlEscape(std::string_view text) {
  if (text.empty()) return {};
  // libcurl ignores the handle argument of curl_easy_escape since 7.82.
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  return escaped ? std::string(escaped.get()) : std::string();
}

std::string UrlNumber(float value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return {text, result.ptr};
}

std::string LatitudeLongitude(engine::Vec2 position) { return UrlNumber(position.y) + "," + UrlNumber(position.x); }

std::string ServiceBaseUrl(std::string_view host) {
  if (host.find("://") != std::string_view::npos) return std::string(host);
  return "https://" + std::string(host);
}

}  // namespace mapview
