// The month a date picker shows: its weeks from Monday, what it calls its
// month and days, and the days its keys move to. Calendar days only: which
// day a plan takes stays with the plan's rules.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_day.hpp"

namespace vuo {

// The columns' weekdays, Monday first.
inline constexpr std::array<std::string_view, 7> kWeekdaysFromMonday{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// 0 for Monday to 6 for Sunday.
int weekdayFromMonday(CalendarDay day);

// The same day of the month `months` later, or that month's last day where
// it has no such day (31st January and one month: 28th or 29th February);
// none past the calendar's ends.
MaybeDay addMonths(CalendarDay day, int months);

// The weeks of the month of `day`, Monday first; days of the months before
// and after are none.
std::vector<std::array<MaybeDay, 7>> monthWeeks(CalendarDay day);

// "March 2026".
std::string monthTitle(CalendarDay day);

// "Monday 4 January 2027": what a screen reader says of a day.
std::string spokenDay(CalendarDay day);

// Where the keys go from `day`: a day (the arrows left and right), a week
// (up and down), the week's Monday and Sunday (Home, End), a month (Page Up,
// Page Down) and a year (with Shift). A move past the calendar's ends stays
// on `day`.
struct MonthMoves {
  CalendarDay previousDay;
  CalendarDay nextDay;
  CalendarDay previousWeek;
  CalendarDay nextWeek;
  CalendarDay weekStart;
  CalendarDay weekEnd;
  CalendarDay previousMonth;
  CalendarDay nextMonth;
  CalendarDay previousYear;
  CalendarDay nextYear;
};
MonthMoves monthMoves(CalendarDay day);

}  // namespace vuo
