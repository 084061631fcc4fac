/*
 * Measures the way from the user to a position and writes it as text. WayTo takes both numbers
 * from the map controller, or from the map's static functions while there is none, and
 * RangeAndBearingText formats the result.
 */
#include "screens/common/sailing_text.h"

#include <cmath>

#include <fmt/format.h>

#include "catalogue/culture_text.h"
#include "map/map.h"

namespace screens::sailing {

namespace culture = catalogue::culture;

Way WayTo(engine::Vec2 coordinates) {
  // No controller yet means no user yet: the fallback position stands in, as for the distances.
  if (const map::Map* map = map::Map::Instance()) {
    return {map->Check_Distance_by_Coordinates_From_Your_Location(coordinates),
            map->BearingFromYourLocation(coordinates)};
  }
  return {map::Map::Check_Distance_by_Coordinates_From_Two_Location(map::Map::kFallbackPosition, coordinates),
          map::Map::BearingBetween(map::Map::kFallbackPosition, coordinates)};
}

std::string DistanceText(float kilometres, DistanceUnit unit) {
  if (unit == DistanceUnit::NauticalMiles)
    return culture::FixedNumber(kilometres / map::Map::kKilometresPerNauticalMile, 2) + " NM";
  return culture::FixedNumber(kilometres, 2) + " Km";
}

std::string BearingText(float bearing) {
  // Rounding comes before the remainder, so 359.6 becomes 360 and then 0, written "000°"; the
  // other way round it would show "360°".
  const long degrees = std::lround(bearing) % 360;
  return fmt::format("{:03}°", degrees);
}

std::string RangeAndBearingText(const Way& way) {
  return culture::FixedNumber(way.kilometres / map::Map::kKilometresPerNauticalMile, 1) + " NM · " +
         BearingText(way.bearing);
}

}  // namespace screens::sailing
