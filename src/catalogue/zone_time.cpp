#include "catalogue/zone_time.h"

#include <unicode/timezone.h>

#include <memory>

#include "catalogue/icu_text.h"

namespace culture {

int MinuteOfDay(std::int64_t unixSeconds, std::string_view zone) {
  constexpr std::int64_t kMinutesPerDay = 24 * 60;
  const std::unique_ptr<icu::TimeZone> timeZone(icu::TimeZone::createTimeZone(FromUtf8(zone)));
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t raw = 0;
  std::int32_t summer = 0;
  timeZone->getOffset(static_cast<UDate>(unixSeconds) * 1000.0, false, raw, summer, status);
  const std::int64_t offsetMinutes = U_SUCCESS(status) ? (raw + summer) / 60000 : 0;
  // Whole minutes since the epoch, rounded down also before it.
  const std::int64_t minutes = unixSeconds / 60 - (unixSeconds % 60 < 0 ? 1 : 0);
  const std::int64_t local = minutes + offsetMinutes;
  return static_cast<int>(((local % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay);
}

}  // namespace culture
