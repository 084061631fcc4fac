// The money and weekday helpers of Utils.
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>

#include <memory>

#include "catalogue/icu_text.h"
#include "services/utils.h"

namespace Utils {

std::string MoneyString(std::int64_t amount) {
  UErrorCode status = U_ZERO_ERROR;
  auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icu::Locale::getDefault(), status);
  if (U_FAILURE(status)) return {};
  // The format takes the symbols over.
  icu::DecimalFormat format(icu::UnicodeString(u"###,###,##0"), symbols.release(), status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString text;
  format.format(static_cast<int64_t>(amount), text);
  return culture::ToUtf8(text);
}

Extensions::DateTime GetNextWeekDayDate(std::chrono::weekday dayOfWeek, Extensions::DateTime now) {
  using namespace std::chrono;
  const local_days today = floor<days>(now);
  // weekday subtraction counts forward in [0, 6]: the days until the next such weekday.
  return Extensions::DateTime(today + (dayOfWeek - weekday(today)));
}

}  // namespace Utils
