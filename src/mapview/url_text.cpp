#include "mapview/url_text.h"

#include "engine/number_text.h"

namespace mapview {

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

std::string UrlNumber(float value) { return engine::ShortestFixedText(value); }

std::string LatitudeLongitude(engine::Vec2 position) { return UrlNumber(position.y) + "," + UrlNumber(position.x); }

std::string ServiceBaseUrl(std::string_view host) {
  if (host.find("://") != std::string_view::npos) return std::string(host);
  return "https://" + std::string(host);
}

}  // namespace mapview
