#include "mapview/polyline.h"

#include <cstdint>
#include <optional>

namespace mapview {
namespace {

// Units per degree; dividing by it rounds the exact quotient once (90 degrees is exactly 90).
constexpr double kUnitsPerDegree = 1e5;
// The world's ranges in the format's units. A delta can at most cross the whole range, which fits
// in 7 groups of 5 bits; totals stay within the ranges, so nothing can overflow.
constexpr std::int64_t kLatitudeUnits = 9'000'000;
constexpr std::int64_t kLongitudeUnits = 18'000'000;
constexpr unsigned kMaxBits = 35;

// The next zig-zag value, or none when the text ends or breaks off first, or the value is longer
// than any delta between two points of the world.
std::optional<std::int64_t> NextValue(std::string_view text, std::size_t& at) {
  std::uint64_t result = 0;
  for (unsigned shift = 0; at < text.size() && shift < kMaxBits; shift += 5) {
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

bool Within(std::int64_t value, std::int64_t limit) { return value >= -limit && value <= limit; }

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
    if (!Within(latitude, kLatitudeUnits) || !Within(longitude, kLongitudeUnits)) break;
    points.push_back(
        {static_cast<double>(longitude) / kUnitsPerDegree, static_cast<double>(latitude) / kUnitsPerDegree});
  }
  return points;
}

}  // namespace mapview
