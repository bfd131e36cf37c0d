/*
 * Checks calendar arithmetic on plain year, month and day values, with no clock or time zone
 * involved. Adding days and counting them are tested as inverses over the same table, and carrying
 * over-large parts, weekdays and ISO text each have their own test. Where no day exists the
 * functions give an empty optional, which the tests compare with std::nullopt.
 */
#include "engine/calendar_day.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "test_printers.hpp"

namespace vuo {
namespace {

TEST(CalendarDay, AddDaysFollowsTheCalendar) {
  struct Case {
    CalendarDay from;
    double n;
    CalendarDay to;
  } cases[] = {
      {{2026, 3, 1}, -1, {2026, 2, 28}},   {{2024, 3, 1}, -1, {2024, 2, 29}},
      {{2026, 12, 31}, 1, {2027, 1, 1}},   {{2026, 1, 31}, 28, {2026, 2, 28}},
      {{2026, 3, 1}, 728, {2028, 2, 27}},  {{2026, 3, 1}, 0, {2026, 3, 1}},
      {{2000, 2, 28}, 1, {2000, 2, 29}},   {{1900, 2, 28}, 1, {1900, 3, 1}},
      {{2026, 3, 1}, 14.9, {2026, 3, 15}}, {{2026, 3, 1}, -14.9, {2026, 2, 15}},
  };
  // A fractional count is cut toward zero before it is added: 14.9 moves 1 March by 14 days to the
  // 15th, and -14.9 moves it back 14 to 15 February. The cast below cuts the same way, so
  // daysBetween must give the whole number.
  for (const Case& c : cases) {
    EXPECT_EQ(addDays(c.from, c.n), c.to) << isoText(c.from) << " + " << c.n;
    EXPECT_EQ(daysBetween(c.from, c.to), static_cast<long long>(c.n));
  }
}

TEST(CalendarDay, LeavingTheCalendarGivesNoDay) {
  EXPECT_EQ(addDays(CalendarDay{9999, 12, 31}, 1), std::nullopt);
  EXPECT_EQ(addDays(CalendarDay{1, 1, 1}, -1), std::nullopt);
  // 1e20 does not fit a 64-bit integer, so the range has to be checked while the count is still a
  // double.
  EXPECT_EQ(addDays(CalendarDay{2026, 1, 1}, 1e20), std::nullopt);
  EXPECT_EQ(addDays(CalendarDay{2026, 1, 1}, std::nan("")), std::nullopt);
  EXPECT_EQ(addDays(MaybeDay{}, 1), std::nullopt);
}

TEST(CalendarDay, CarryOverOfMonthsAndDays) {
  EXPECT_EQ(dayWithCarry(2026, 13, 1), (CalendarDay{2027, 1, 1}));
  EXPECT_EQ(dayWithCarry(2026, 2, 30), (CalendarDay{2026, 3, 2}));
  EXPECT_EQ(dayWithCarry(2026, 3, 0), (CalendarDay{2026, 2, 28}));
  EXPECT_EQ(dayWithCarry(2026, 0, 1), (CalendarDay{2025, 12, 1}));
  // Months carry first, then days: month 99 is 98 months after January 2026, so March 2034, and
  // day 99 is 98 days after the 1st, so 7 June.
  EXPECT_EQ(dayWithCarry(2026, 99, 99), (CalendarDay{2034, 6, 7}));
  EXPECT_EQ(dayWithCarry(0, 1, 1), std::nullopt);
}

TEST(CalendarDay, WeekdaysAndIsoText) {
  EXPECT_EQ(weekday({2026, 3, 1}), 0);  // Sunday
  EXPECT_EQ(weekday({2026, 2, 28}), 6);
  EXPECT_EQ(weekday({1970, 1, 1}), 4);
  EXPECT_EQ(weekday({1969, 12, 31}), 3);
  EXPECT_EQ(isoText({2026, 3, 1}), "2026-03-01");
  EXPECT_EQ(isoText({987, 1, 9}), "0987-01-09");
}

TEST(CalendarDay, ReadIsoTextWantsARealDay) {
  EXPECT_EQ(readIsoText("2026-03-01"), (CalendarDay{2026, 3, 1}));
  EXPECT_EQ(readIsoText("2024-02-29"), (CalendarDay{2024, 2, 29}));
  // The shape must match exactly: two-digit parts, hyphens, and nothing before or after.
  for (const char* bad :
       {"2026-02-30", "2026-13-01", "2026-00-10", "2025-02-29", "0000-01-01", "2026-3-01",
        " 2026-03-01", "2026/03/01", "", "20260301x", "2026-03-01T00"}) {
    EXPECT_EQ(readIsoText(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace vuo
