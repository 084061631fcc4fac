#include "mapview/url_escape.h"

#include <curl/curl.h>

#include <memory>

namespace mapview {

std::string UrlEscape(std::string_view text) {
  if (text.empty()) return {};
  // libcurl ignores the handle argument of curl_easy_escape since 7.82.
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace mapview
