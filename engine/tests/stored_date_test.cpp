#include "engine/stored_date.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "test_clock.hpp"

namespace vuo {
namespace {

using testing::FixedClock;
using testing::localMoment;

TEST(StoredDate, EveryDayRoundTripsInThisZone) {
  FixedClock clock;
  // Three years that include the 2018 change at midnight in Sao Paulo and
  // every daylight-saving change of the zones the tests run in. A
  // day can be 23 hours long, so 22:59 is its latest safe wall-clock probe.
  for (CalendarDay day{2017, 12, 1}; day < CalendarDay{2020, 12, 31}; day = *addDays(day, 1)) {
    const std::string text = storedDateText(day, clock);
    ASSERT_EQ(text.size(), 24u) << isoText(day);
    EXPECT_EQ(readStoredDate(text, clock), day) << text;
    // Any moment of that local day reads as the same day.
    EXPECT_EQ(readStoredDate(isoMomentText(localMoment(clock, day, 22, 59)), clock), day);
  }
}

TEST(StoredDate, SkippedMidnightStartsAtTheFirstExistingMoment) {
  FixedClock clock;
  const CalendarDay day{2018, 11, 4};
  const double start = clock.startOfDay(day);
  EXPECT_EQ(clock.localTime(start).date, day);
  EXPECT_LT(clock.localTime(start - 1000).date, day);
}

TEST(StoredDate, MomentTexts) {
  EXPECT_EQ(isoMomentText(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(isoMomentText(1772323200123.0), "2026-03-01T00:00:00.123Z");
  EXPECT_EQ(isoMomentText(-1), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(isoMomentText(std::nan("")), "");
  EXPECT_EQ(readIsoMoment("2026-03-01T00:00:00.123Z"), 1772323200123.0);
  EXPECT_EQ(readIsoMoment("2026-03-01"), 1772323200000.0);
  EXPECT_EQ(readIsoMoment("2026-03-01T05:30+05:30"), 1772323200000.0);
  EXPECT_EQ(readIsoMoment("2026-03-01T00:00:00.1234567Z"), 1772323200123.0);
  EXPECT_EQ(readIsoMoment("2026-03-01T00:00"), std::nullopt);  // local time, no one moment
  for (const char* bad : {"", "2026-02-30", "2026-03-01T25:00Z", "2026-03-01T24:01Z",
                          "March 1 2026", "2026-03-01Z", "2026-03-01T00:00:00.Z"}) {
    EXPECT_EQ(readIsoMoment(bad), std::nullopt) << bad;
  }
}

TEST(StoredDate, LocalTextsReadAsTheirOwnDate) {
  FixedClock clock;
  EXPECT_EQ(readStoredDate("2026-03-01T23:30", clock), (CalendarDay{2026, 3, 1}));
  EXPECT_EQ(readStoredDate("2026-03-01T24:00", clock), (CalendarDay{2026, 3, 2}));
  EXPECT_EQ(readStoredDate("not a date", clock), std::nullopt);
}

TEST(StoredDate, TodayIsTheLocalDayJustAfterMidnight) {
  FixedClock clock;
  const CalendarDay day{2026, 3, 1};
  clock.set(clock.startOfDay(day) + 60000);
  EXPECT_EQ(clock.today(), day);
  clock.set(clock.startOfDay(day) - 60000);
  EXPECT_EQ(clock.today(), (CalendarDay{2026, 2, 28}));
}

}  // namespace
}  // namespace vuo
