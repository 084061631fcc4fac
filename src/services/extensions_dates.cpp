// The date and time helpers of Extensions.
#include <fmt/format.h>

#include <cctype>
#include <ctime>
#include <optional>

#include "engine/platform.h"
#include "localisation/app_languages.h"
#include "localisation/translate.h"
#include "services/extensions.h"
#include "services/extensions_culture.h"

namespace services::Extensions {

using localisation::SystemLanguage;

namespace {

using namespace std::chrono;

struct Parts {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  long hour = 0;
  long minute = 0;
  long second = 0;
};

// Flooring to whole days instead of truncating toward zero keeps the time of day non-negative
// before 1970: one second before the epoch is 1969-12-31 23:59:59, not a negative time on
// 1970-01-01.
Parts Decompose(DateTime datetime) {
  const local_days date = floor<days>(datetime);
  const year_month_day ymd{date};
  const hh_mm_ss<seconds> time{datetime - date};
  return {static_cast<int>(ymd.year()),     static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day()), time.hours().count(),
          time.minutes().count(),           static_cast<long>(time.seconds().count())};
}

// The four GetTime variants end here. The hour stays on the 24-hour clock in each of them; the
// designator is only appended, AM below 12 and PM from 12 on.
std::string Time(DateTime datetime, bool withSeconds, bool withDesignator) {
  const detail::CultureFormat& culture = detail::CurrentCulture();
  const Parts p = Decompose(datetime);
  std::string text = fmt::format("{:02}{}{:02}", p.hour, culture.timeSeparator, p.minute);
  if (withSeconds) text += fmt::format("{}{:02}", culture.timeSeparator, p.second);
  if (withDesignator) text += " " + (p.hour < 12 ? culture.amDesignator : culture.pmDesignator);
  return text;
}

// A text the language's culture writes itself.
std::string CultureDate(DateTime datetime, SystemLanguage language, engine::DateText text) {
  const detail::CultureFormat& culture = detail::CultureNamed(GetLanguageString(language));
  return engine::SystemCulture().FormatDate(datetime.time_since_epoch().count(), text, culture.tag);
}

// Reads a date and time the way the invariant culture writes them.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // Takes at most maxDigits digits and succeeds from minDigits on. Digits are consumed and out is
  // overwritten even on failure, so a caller trying another format must Rewind first. The small
  // maxDigits passed below (4 at most) also keeps value from overflowing.
  bool Number(int& out, size_t minDigits, size_t maxDigits) {
    size_t digits = 0;
    int value = 0;
    while (digits < maxDigits && at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) != 0) {
      value = value * 10 + (text_[at_++] - '0');
      ++digits;
    }
    out = value;
    return digits >= minDigits;
  }
  bool Char(char c) { return at_ < text_.size() && text_[at_] == c ? (++at_, true) : false; }
  bool Word(std::string_view word) {
    if (at_ + word.size() > text_.size() || !EqualsIgnoreCase(text_.substr(at_, word.size()), word)) return false;
    at_ += word.size();
    return true;
  }
  void Spaces() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  [[nodiscard]] bool End() const { return at_ == text_.size(); }
  void Rewind() { at_ = 0; }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

DateTime Now() {
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become March 2024.
  const local_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return date + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

// Accepts year-month-day with dashes or month/day/year with slashes, then optionally a time:
// "2024-03-05 15:07" and "03/05/2024 3:07 PM" both give 5 March 2024, 15:07. The whole text has to
// be consumed; leftover characters throw std::invalid_argument just as a bad field does.
DateTime ConvertToDateTime(std::string_view datetime) {
  const size_t first = datetime.find_first_not_of(" \t");
  const size_t last = datetime.find_last_not_of(" \t");
  // Blank text has no first character; the empty view then fails both date formats and ends in the
  // throw below, without arithmetic on npos.
  Reader in(first == std::string_view::npos ? std::string_view{} : datetime.substr(first, last - first + 1));
  int y = 0;
  int mo = 0;
  int d = 0;
  bool read = in.Number(y, 4, 4) && in.Char('-') && in.Number(mo, 1, 2) && in.Char('-') && in.Number(d, 1, 2);
  if (!read) {
    // The failed attempt has already consumed digits: on "03/05/2024" it took 03 before missing
    // the four-digit year.
    in.Rewind();
    read = in.Number(mo, 1, 2) && in.Char('/') && in.Number(d, 1, 2) && in.Char('/') && in.Number(y, 4, 4);
  }
  int h = 0;
  int mi = 0;
  int s = 0;
  if (read && !in.End()) {
    read = (in.Char(' ') || in.Char('T')) && in.Number(h, 1, 2) && in.Char(':') && in.Number(mi, 2, 2);
    if (read && in.Char(':')) read = in.Number(s, 2, 2);
    in.Spaces();
    if (read && !in.End()) {
      const bool pm = in.Word("PM");
      read = (pm || in.Word("AM")) && h >= 1 && h <= 12;
      // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. With an hour outside 1 to 12 or
      // another word, read is already false and the new h is not used.
      h = h % 12 + (pm ? 12 : 0);
    }
    read = read && in.End();
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() rejects days the month lacks, such as 2023-02-29; the test of h matters for times without
  // a designator.
  if (!read || !date.ok() || h > 23 || mi > 59 || s > 59) {
    throw std::invalid_argument("String '" + std::string(datetime) + "' was not recognized as a valid DateTime.");
  }
  return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}

std::string GetTime(DateTime datetime) { return Time(datetime, false, false); }
std::string GetTimeAMTM(DateTime datetime) { return Time(datetime, false, true); }
std::string GetTimeWithSeconds(DateTime datetime) { return Time(datetime, true, false); }
std::string GetTimeWithSecondsAMTM(DateTime datetime) { return Time(datetime, true, true); }

// Day first, while ConvertToDateTime reads slashed dates month first: with a slash as separator 5
// March gives 05/03, which would be read back as 3 May.
std::string GetDate(DateTime datetime) {
  const std::string& separator = detail::CurrentCulture().dateSeparator;
  const Parts p = Decompose(datetime);
  return fmt::format("{:02}{}{:02}{}{:04}", p.day, separator, p.month, separator, p.year);
}

std::string CheckIfTodayOrYesterday(DateTime date, DateTime now) {
  // Compares calendar days, not elapsed hours: 23:59 and 00:01 two minutes later are one day
  // apart. A future date gives a negative count and falls through to GetDate.
  const auto daysAgo = (floor<days>(now) - floor<days>(date)).count();
  if (daysAgo == 0) return localisation::Translate::This("TODAY");
  if (daysAgo == 1) return localisation::Translate::This("YESTERDAY");
  return GetDate(date);
}

std::string GetLanguageString(SystemLanguage language) {
  if (const std::optional<localisation::AppLanguage> app = localisation::FindAppLanguage(language)) {
    return std::string(app->culture);
  }
  // Languages that are neither app languages nor Italian get the empty name, which CultureNamed
  // takes as the invariant culture.
  return language == SystemLanguage::Italian ? "it-IT" : std::string();
}

std::string GetCompleteDateByLanguage(DateTime datetime, SystemLanguage language) {
  const detail::CultureFormat& culture = detail::CultureNamed(GetLanguageString(language));
  if (culture.invariant) {
    // "dddd, dd MMMM yyyy HH:mm:ss"
    const Parts p = Decompose(datetime);
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02}", GetWeekdayByLanguage(datetime, language), p.day,
                       GetMonthByLanguage(datetime, language), p.year, p.hour, p.minute, p.second);
  }
  // The full date and the long time, joined by a space.
  return CultureDate(datetime, language, engine::DateText::FullDate) + " " +
         CultureDate(datetime, language, engine::DateText::MediumTime);
}

std::string GetMonthByLanguage(DateTime datetime, SystemLanguage language) {
  return CultureDate(datetime, language, engine::DateText::MonthName);
}

std::string GetWeekdayByLanguage(DateTime datetime, SystemLanguage language) {
  return CultureDate(datetime, language, engine::DateText::WeekdayName);
}

std::string ConvertToMysql(DateTime datetime, bool hasDate, bool hasTime) {
  const Parts p = Decompose(datetime);
  const std::string date = fmt::format("{:04}-{:02}-{:02}", p.year, p.month, p.day);
  const std::string time = fmt::format("{:02}:{:02}:{:02}", p.hour, p.minute, p.second);
  if (hasDate && hasTime) return date + " " + time;
  if (hasDate) return date;
  if (hasTime) return time;
  return {};
}

std::string ConvertToNormal(DateTime datetime, bool returnDate, bool returnTime, bool returnSeconds) {
  std::string text;
  // The space follows the time even when no date comes after it, so a time alone ends in a space.
  if (returnTime) text += (returnSeconds ? GetTimeWithSeconds(datetime) : GetTime(datetime)) + " ";
  if (returnDate) text += GetDate(datetime);
  return text;
}

}  // namespace services::Extensions
