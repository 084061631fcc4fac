#include "catalogue/zone_time.h"

#include "engine/platform.h"

namespace catalogue::culture {

int MinuteOfDay(std::int64_t unixSeconds, std::string_view zone) {
  constexpr std::int64_t kMinutesPerDay = 24 * 60;
  const std::int64_t offsetMinutes = engine::SystemCulture().UtcOffsetMinutes(unixSeconds, zone);
  // Whole minutes since the epoch, rounded down also before it.
  const std::int64_t minutes = unixSeconds / 60 - (unixSeconds % 60 < 0 ? 1 : 0);
  const std::int64_t local = minutes + offsetMinutes;
  return static_cast<int>(((local % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay);
}

}  // namespace catalogue::culture
