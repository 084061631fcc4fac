// The local time of a time zone of the tz database ("Atlantic/Madeira"), for clocks that must
// follow a region rather than the device: a visitor's phone may still be on another zone. Over
// the culture service's time zones (ICU's, or the browser's), summer time included.
#pragma once

#include <cstdint>
#include <string_view>

namespace catalogue::culture {

// The minutes since local midnight (0 to 1439) at an instant (seconds since the Unix epoch) in the
// zone. An unknown zone is UTC.
[[nodiscard]] int MinuteOfDay(std::int64_t unixSeconds, std::string_view zone);

}  // namespace catalogue::culture
