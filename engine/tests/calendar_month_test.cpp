#include "engine/calendar_month.hpp"

#include <gtest/gtest.h>

#include "test_printers.hpp"

namespace vuo {
namespace {

// Each month in weeks from Monday: how many, where its first day stands and
// that its days follow one another to its last, which no later cell passes.
TEST(CalendarMonth, MonthsInWeeksFromMonday) {
  struct Case {
    CalendarDay day;
    std::size_t weeks;
    int firstColumn;
    int length;
  };
  const Case cases[] = {
      {{2026, 3, 14}, 6, 6, 31},   // the 1st a Sunday
      {{2021, 2, 28}, 4, 0, 28},   // a Monday, four weeks exactly
      {{2024, 2, 29}, 5, 3, 29},   // leap year
      {{1, 1, 1}, 5, 0, 31},       // the calendar's first month
      {{9999, 12, 31}, 5, 2, 31},  // and its last
  };
  for (const Case& c : cases) {
    const auto weeks = monthWeeks(c.day);
    ASSERT_EQ(weeks.size(), c.weeks) << isoText(c.day);
    int next = 1;
    for (std::size_t cell = 0; cell < weeks.size() * 7; ++cell) {
      const MaybeDay& day = weeks[cell / 7][cell % 7];
      const bool inMonth = static_cast<int>(cell) >= c.firstColumn && next <= c.length;
      ASSERT_EQ(day.has_value(), inMonth) << isoText(c.day) << " cell " << cell;
      if (!day) continue;
      EXPECT_EQ(*day, (CalendarDay{c.day.year, c.day.month, next})) << isoText(c.day);
      EXPECT_EQ(weekdayFromMonday(*day), static_cast<int>(cell % 7)) << isoText(*day);
      ++next;
    }
    EXPECT_EQ(next, c.length + 1) << isoText(c.day);
  }
}

// The keys' moves: a month from the 31st reaches the next month's last day,
// a year from 29th February the 28th, and nothing leaves the calendar.
TEST(CalendarMonth, TheKeysMoves) {
  struct Case {
    CalendarDay from;
    MonthMoves moves;
  };
  const Case cases[] = {
      {{2026, 1, 31},  // a Saturday
       {{2026, 1, 30},
        {2026, 2, 1},
        {2026, 1, 24},
        {2026, 2, 7},
        {2026, 1, 26},
        {2026, 2, 1},
        {2025, 12, 31},
        {2026, 2, 28},
        {2025, 1, 31},
        {2027, 1, 31}}},
      {{2024, 2, 29},  // a Thursday
       {{2024, 2, 28},
        {2024, 3, 1},
        {2024, 2, 22},
        {2024, 3, 7},
        {2024, 2, 26},
        {2024, 3, 3},
        {2024, 1, 29},
        {2024, 3, 29},
        {2023, 2, 28},
        {2025, 2, 28}}},
      {{9999, 12, 31},  // a Friday: what lies beyond stays on the day
       {{9999, 12, 30},
        {9999, 12, 31},
        {9999, 12, 24},
        {9999, 12, 31},
        {9999, 12, 27},
        {9999, 12, 31},
        {9999, 11, 30},
        {9999, 12, 31},
        {9998, 12, 31},
        {9999, 12, 31}}},
      {{1, 1, 1},  // a Monday
       {{1, 1, 1},
        {1, 1, 2},
        {1, 1, 1},
        {1, 1, 8},
        {1, 1, 1},
        {1, 1, 7},
        {1, 1, 1},
        {1, 2, 1},
        {1, 1, 1},
        {2, 1, 1}}},
  };
  for (const Case& c : cases) {
    const MonthMoves got = monthMoves(c.from);
    const MonthMoves& want = c.moves;
    const std::string from = isoText(c.from);
    EXPECT_EQ(got.previousDay, want.previousDay) << from;
    EXPECT_EQ(got.nextDay, want.nextDay) << from;
    EXPECT_EQ(got.previousWeek, want.previousWeek) << from;
    EXPECT_EQ(got.nextWeek, want.nextWeek) << from;
    EXPECT_EQ(got.weekStart, want.weekStart) << from;
    EXPECT_EQ(got.weekEnd, want.weekEnd) << from;
    EXPECT_EQ(got.previousMonth, want.previousMonth) << from;
    EXPECT_EQ(got.nextMonth, want.nextMonth) << from;
    EXPECT_EQ(got.previousYear, want.previousYear) << from;
    EXPECT_EQ(got.nextYear, want.nextYear) << from;
  }
}

TEST(CalendarMonth, TheMonthAndItsDaysInWords) {
  EXPECT_EQ(monthTitle({2026, 5, 14}), "May 2026");
  EXPECT_EQ(spokenDay({2026, 5, 14}), "Thursday 14 May 2026");
  EXPECT_EQ(spokenDay({2027, 1, 4}), "Monday 4 January 2027");
  EXPECT_EQ(spokenDay({2026, 3, 1}), "Sunday 1 March 2026");
}

}  // namespace
}  // namespace vuo
