// The money and weekday helpers of Utils.
#include "engine/platform.h"
#include "services/utils.h"

namespace services::Utils {

std::string MoneyString(std::int64_t amount) {
  // "###,###,##0": whole units in groups of three, in the current culture.
  engine::ICulture& culture = engine::SystemCulture();
  return culture.FormatNumber(static_cast<double>(amount), {.grouping = true}, culture.Current());
}

Extensions::DateTime GetNextWeekDayDate(std::chrono::weekday dayOfWeek, Extensions::DateTime now) {
  using namespace std::chrono;
  const local_days today = floor<days>(now);
  // weekday subtraction counts forward in [0, 6]: the days until the next such weekday.
  return Extensions::DateTime(today + (dayOfWeek - weekday(today)));
}

}  // namespace services::Utils
