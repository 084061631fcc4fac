// Whether a dock is open, from its working-hours text at a local minute of the day, and the
// region's local minute of an instant through the Madeira time zone.
#include "screens/common/opening_hours.h"

#include <gtest/gtest.h>

#include "catalogue/zone_time.h"

namespace screens::hours {

namespace culture = catalogue::culture;

namespace {

constexpr int At(int hours, int minutes) { return hours * 60 + minutes; }

TEST(OpeningHoursTest, OpenOrClosedUntilTheNextOpeningAtEachMinuteOfTheDay) {
  using State = Status::State;
  struct Case {
    const char* hours;
    int minute;
    State state;
    int opensAt;
  };
  const char* twoShifts = "08:00\u201312:00/13:00\u201319:00";
  for (const Case& c : {
           Case{"08:30\u201318:30", At(11, 0), State::Open, 0},
           Case{"08:30\u201318:30", At(8, 30), State::Open, 0},
           Case{"08:30\u201318:30", At(8, 29), State::Closed, At(8, 30)},
           // Closing time is closed; so is midnight: both wait for the next morning.
           Case{"08:30\u201318:30", At(18, 30), State::Closed, At(8, 30)},
           Case{"08:30\u201318:30", At(0, 0), State::Closed, At(8, 30)},
           Case{twoShifts, At(12, 59), State::Closed, At(13, 0)},
           Case{twoShifts, At(13, 0), State::Open, 0},
           Case{twoShifts, At(7, 59), State::Closed, At(8, 0)},
           // The rest of the day is closed: the first shift of the next day opens next.
           Case{twoShifts, At(23, 59), State::Closed, At(8, 0)},
           // Past midnight, and up to midnight.
           Case{"20:00-02:00", At(0, 0), State::Open, 0},
           Case{"20:00-02:00", At(1, 59), State::Open, 0},
           Case{"20:00-02:00", At(2, 0), State::Closed, At(20, 0)},
           Case{"10:00-24:00", At(23, 59), State::Open, 0},
           Case{"10:00-00:00", At(0, 0), State::Closed, At(10, 0)},
           // Written with spaces and hyphens, one digit for the hour.
           Case{" 9:00 - 17:00 ", At(12, 0), State::Open, 0},
           // Unknown or unreadable hours say nothing; an unreadable shift leaves the others.
           Case{"ND", At(12, 0), State::Unknown, 0},
           Case{"", At(12, 0), State::Unknown, 0},
           Case{"09:00", At(12, 0), State::Unknown, 0},
           Case{"9h\u201317h", At(12, 0), State::Unknown, 0},
           Case{"25:00-26:00", At(12, 0), State::Unknown, 0},
           Case{"9h-12h/14:00-18:00", At(12, 0), State::Closed, At(14, 0)},
       }) {
    const Status status = StatusAt(c.hours, c.minute);
    EXPECT_EQ(status.state, c.state) << c.hours << " at " << c.minute;
    if (c.state == State::Closed) {
      EXPECT_EQ(status.opensAt, c.opensAt) << c.hours << " at " << c.minute;
    }
  }
}

TEST(OpeningHoursTest, TheRegionsMinuteFollowsMadeiraTimeWithItsSummerTime) {
  struct Case {
    std::int64_t unixSeconds;
    int minute;
  };
  for (const Case& c : {Case{1781517600, At(11, 0)},  // 2026-06-15 10:00 UTC, summer: UTC+1
                        Case{1768471200, At(10, 0)},  // 2026-01-15 10:00 UTC, winter: UTC
                        Case{1781566200, At(0, 30)},  // 2026-06-15 23:30 UTC: past local midnight
                        Case{1781524770, At(12, 59)}}) {
    EXPECT_EQ(culture::MinuteOfDay(c.unixSeconds, kRegionTimeZone), c.minute) << c.unixSeconds;
  }
  EXPECT_EQ(culture::MinuteOfDay(1781517600, "Europe/Lisbon"), At(11, 0));
  EXPECT_EQ(culture::MinuteOfDay(1781517600, "America/New_York"), At(6, 0));
}

}  // namespace
}  // namespace screens::hours
