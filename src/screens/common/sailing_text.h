// The texts a sailor reads about the way to a dock: the distance in the unit the list is set to,
// and the range in nautical miles with the true bearing ("39,2 NM · 052°"), both from the user's
// position (the fallback position while there is no fix), numbers in the current culture.
// Bearings are written with three digits, as charts and pilots write courses.
#pragma once

#include <string>

#include "engine/math.h"

namespace screens::sailing {

enum class DistanceUnit { Kilometres, NauticalMiles };

// Distance and bearing from the user to a position.
struct Way {
  float kilometres = 0.0F;
  float bearing = 0.0F;
};

[[nodiscard]] Way WayTo(engine::Vec2 coordinates);

// "2,01 Km" or "1,08 NM": two decimals of the unit.
[[nodiscard]] std::string DistanceText(float kilometres, DistanceUnit unit);
// "039°": the bearing rounded to a whole degree, 360 written as 000.
[[nodiscard]] std::string BearingText(float bearing);
// "39,2 NM · 052°".
[[nodiscard]] std::string RangeAndBearingText(const Way& way);

}  // namespace screens::sailing
