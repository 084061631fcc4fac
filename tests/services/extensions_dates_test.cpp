/*
 * Checks how dates become text and how text becomes dates. Fixed patterns and the today or
 * yesterday text are tested under a current culture set by CultureScope, which puts the former one
 * back at the end of its block. Names of months and weekdays depend on a language passed in
 * instead. Most cases share one morning and one evening moment, twelve hours apart on the same
 * day.
 */
#include <gtest/gtest.h>

#include "culture_scope.h"
#include "engine/log.h"
#include "engine/testing/doubles/platform_doubles.h"
#include "localisation/translate.h"
#include "services/extensions.h"

namespace Extensions = services::Extensions;

namespace {

using namespace std::chrono;
using Extensions::DateTime;
using L = localisation::SystemLanguage;

// Builds a local date-time with no time zone conversion; left-out time parts mean midnight.
DateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// Day 5 and month 3 differ, so swapping them shows up in the text, and the single digits show
// whether zeros are padded.
const DateTime kMorning = At(2024, 3, 5, 7, 8, 9);
const DateTime kEvening = At(2024, 3, 5, 19, 8, 9);

struct TimeCase {
  const char* culture;
  const char* time;
  const char* timeWithSeconds;
  const char* eveningAmPm;
  const char* date;
};

// The order of day, month and year stays fixed, even for en-US; only separators and designators
// change. The hour also stays on the 24-hour clock next to the designator, as in "19:08:09 PM".
TEST(ExtensionsDates, FixedPatternsUseTheSeparatorsAndDesignatorsOfTheCurrentCulture) {
  const TimeCase cases[] = {
      {"en-US-u-va-posix", "07:08", "07:08:09", "19:08:09 PM", "05/03/2024"},
      {"en-US", "07:08", "07:08:09", "19:08:09 PM", "05/03/2024"},
      {"pt-PT", "07:08", "07:08:09", "19:08:09 da tarde", "05/03/2024"},
      {"de-DE", "07:08", "07:08:09", "19:08:09 PM", "05.03.2024"},
      {"fi-FI", "07.08", "07.08.09", "19.08.09 ip.", "05.03.2024"},
  };
  for (const TimeCase& c : cases) {
    // Lives for one pass of the loop, so the former culture is back before the next case begins.
    const CultureScope culture(c.culture);
    EXPECT_EQ(Extensions::GetTime(kMorning), c.time) << c.culture;
    EXPECT_EQ(Extensions::GetTimeWithSeconds(kMorning), c.timeWithSeconds) << c.culture;
    EXPECT_EQ(Extensions::GetTimeWithSecondsAMTM(kEvening), c.eveningAmPm) << c.culture;
    EXPECT_EQ(Extensions::GetDate(kMorning), c.date) << c.culture;
  }
  const CultureScope english("en-US");
  EXPECT_EQ(Extensions::GetTimeAMTM(kMorning), "07:08 AM");
  // Noon belongs to the afternoon and stays 12.
  EXPECT_EQ(Extensions::GetTimeAMTM(At(2024, 3, 5, 12)), "12:00 PM");
}

// The first two flags choose the date and the time, and with both off the result is empty. For
// display the time comes first, and the third flag adds seconds, which has no effect without the
// time.
TEST(ExtensionsDates, DatabaseAndDisplayTexts) {
  const CultureScope culture("en-US-u-va-posix");
  EXPECT_EQ(Extensions::ConvertToMysql(kMorning, true, true), "2024-03-05 07:08:09");
  EXPECT_EQ(Extensions::ConvertToMysql(kMorning, true, false), "2024-03-05");
  EXPECT_EQ(Extensions::ConvertToMysql(kMorning, false, true), "07:08:09");
  EXPECT_EQ(Extensions::ConvertToMysql(kMorning, false, false), "");
  // The year is padded to four digits.
  EXPECT_EQ(Extensions::ConvertToMysql(At(987, 1, 2, 3, 4, 5), true, true), "0987-01-02 03:04:05");
  EXPECT_EQ(Extensions::ConvertToNormal(kMorning, true, true, false), "07:08 05/03/2024");
  EXPECT_EQ(Extensions::ConvertToNormal(kMorning, true, true, true), "07:08:09 05/03/2024");
  // The space between time and date stays even when the date is left out.
  EXPECT_EQ(Extensions::ConvertToNormal(kMorning, false, true, true), "07:08:09 ");
  EXPECT_EQ(Extensions::ConvertToNormal(kMorning, true, false, true), "05/03/2024");
  EXPECT_EQ(Extensions::ConvertToNormal(kMorning, false, false, false), "");
}

// Dates with slashes are read month first, so "03/05/2024" is 5 March, the reverse of what GetDate
// writes. Spaces around the text are ignored.
TEST(ExtensionsDates, InvariantDateTextsParseAndOthersRaise) {
  EXPECT_EQ(Extensions::ConvertToDateTime("2024-03-05 07:08:09"), kMorning);
  EXPECT_EQ(Extensions::ConvertToDateTime("2024-03-05T07:08:09"), kMorning);
  EXPECT_EQ(Extensions::ConvertToDateTime("2024-03-05"), At(2024, 3, 5));
  EXPECT_EQ(Extensions::ConvertToDateTime("03/05/2024 19:08:09"), kEvening);
  EXPECT_EQ(Extensions::ConvertToDateTime(" 3/5/2024 7:08:09 PM "), kEvening);
  // Twelve in the morning is hour zero, so this equals the bare date.
  EXPECT_EQ(Extensions::ConvertToDateTime("3/5/2024 12:00 AM"), At(2024, 3, 5));
  // A day February lacks, a month 13, an hour 24, an hour above 12 with a designator, a word and
  // an empty text all raise; none is adjusted to a nearby date.
  for (const char* wrong : {"2024-02-30", "13/05/2024", "2024-03-05 24:00", "3/5/2024 13:00 PM", "yesterday", ""}) {
    EXPECT_THROW((void)Extensions::ConvertToDateTime(wrong), std::invalid_argument) << wrong;
  }
}

struct LanguageCase {
  L language;
  const char* culture;
  const char* complete;
  const char* month;
  const char* weekday;
};

// No culture is set here because the language argument decides. Dutch has no culture tag of its
// own and gets English names with a padded day, "05 March".
TEST(ExtensionsDates, NamesAndFullDatesPerLanguage) {
  const LanguageCase cases[] = {
      {L::Portuguese, "pt-PT", "terça-feira, 5 de março de 2024 19:08:09", "março", "terça-feira"},
      {L::French, "fr-FR", "mardi 5 mars 2024 19:08:09", "mars", "mardi"},
      {L::German, "de-DE", "Dienstag, 5. März 2024 19:08:09", "März", "Dienstag"},
      {L::Italian, "it-IT", "martedì 5 marzo 2024 19:08:09", "marzo", "martedì"},
      {L::Spanish, "es-ES", "martes, 5 de marzo de 2024 19:08:09", "marzo", "martes"},
      {L::Dutch, "", "Tuesday, 05 March 2024 19:08:09", "March", "Tuesday"},
  };
  for (const LanguageCase& c : cases) {
    EXPECT_EQ(Extensions::GetLanguageString(c.language), c.culture);
    EXPECT_EQ(Extensions::GetCompleteDateByLanguage(kEvening, c.language), c.complete) << c.culture;
    EXPECT_EQ(Extensions::GetMonthByLanguage(kEvening, c.language), c.month) << c.culture;
    EXPECT_EQ(Extensions::GetWeekdayByLanguage(kEvening, c.language), c.weekday) << c.culture;
  }
  EXPECT_EQ(Extensions::GetLanguageString(L::English), "en-US");
  EXPECT_EQ(Extensions::GetMonthByLanguage(kEvening, L::English), "March");
  // Only the start is compared, which leaves the text after the seconds open.
  EXPECT_TRUE(Extensions::GetCompleteDateByLanguage(kEvening, L::English).starts_with("Tuesday, March 5, 2024 7:08:09"));
}

TEST(ExtensionsDates, TodayAndYesterdayAreTranslatedOtherDaysWritten) {
  engine::testing::PlatformDoubles doubles;
  // Stored before the translator is built on the same doubles; the words expected below come from
  // the Portuguese column.
  doubles.settings.SetInt("Language", static_cast<int>(L::Portuguese));
  localisation::Translate::Settings settings;
  settings.translationFile = "KEYS;Portuguese;English\nTODAY;Hoje;Today\nYESTERDAY;Ontem;Yesterday\n";
  settings.appLanguages = {L::Portuguese, L::English};
  const localisation::Translate translate(doubles.Services(), settings);
  const CultureScope culture("pt-PT");

  // Calendar days count, not spans of 24 hours. Midnight on 4 March is 34.5 hours back and still
  // yesterday, while one second earlier is already written as a date, and so is tomorrow.
  const DateTime now = At(2024, 3, 5, 10, 30);
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2024, 3, 5), now), "Hoje");
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2024, 3, 5, 10, 29, 59), now), "Hoje");
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2024, 3, 4, 23, 59, 59), now), "Ontem");
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2024, 3, 4), now), "Ontem");
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2024, 3, 3, 23, 59, 59), now), "03/03/2024");
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2024, 3, 6, 0, 0, 1), now), "06/03/2024");
  // Across a month and a year end.
  EXPECT_EQ(Extensions::CheckIfTodayOrYesterday(At(2023, 12, 31, 12), At(2024, 1, 1, 0, 5)), "Ontem");
}

TEST(ExtensionsDates, NowIsTheLocalClock) {
  const std::time_t clock = std::time(nullptr);
  std::tm local{};
  localtime_r(&clock, &local);
  // The C library counts years from 1900 and months from zero, so March 2024 arrives as 124 and 2.
  const DateTime expected = At(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                               static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec);
  // The clock is read twice, and a second may begin between the readings, so equality would fail
  // now and then.
  EXPECT_LE(std::chrono::abs(Extensions::Now() - expected), seconds{2});
}

}  // namespace
