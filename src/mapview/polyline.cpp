#include "mapview/polyline.h"

#include <cstdint>
#include <optional>

namespace mapview {
namespace {

constexpr double kUnit = 1e-5;

// The next zig-zag value, or none when the text ends or breaks off first.
std::optional<std::int64_t> NextValue(std::string_view text, std::size_t& at) {
  std::uint64_t result = 0;
  for (unsigned shift = 0; at < text.size() && shift < 64; shift += 5) {
    const int chunk = static_cast<unsigned char>(text[at++]) - 63;
    if (chunk < 0 || chunk > 0x3F) return std::nullopt;
    result |= static_cast<std::uint64_t>(chunk & 0x1F) << shift;
    if ((chunk & 0x20) == 0) {
      const auto magnitude = static_cast<std::int64_t>(result >> 1U);
      return (result & 1U) != 0 ? ~magnitude : magnitude;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<GeoPosition> DecodePolyline(std::string_view encoded) {
  std::vector<GeoPosition> points;
  std::size_t at = 0;
  std::int64_t latitude = 0;
  std::int64_t longitude = 0;
  while (at < encoded.size()) {
    const auto dLat = NextValue(encoded, at);
    if (!dLat) break;
    const auto dLon = NextValue(encoded, at);
    if (!dLon) break;
    latitude += *dLat;
    longitude += *dLon;
    points.push_back({static_cast<double>(longitude) * kUnit, static_cast<double>(latitude) * kUnit});
  }
  return points;
}

}  // namespace mapview
