/*
 * Date arithmetic for a month grid whose weeks start on Monday: the grid, the spoken day and the
 * moves to a week's ends share one Monday-based column.
 */
#include "calendar_month.hpp"

#include "date_format.hpp"

namespace vuo {

int weekdayFromMonday(CalendarDay day) {
  return (weekday(day) + 6) % 7;
}

MaybeDay addMonths(CalendarDay day, int months) {
  // Counting from day 1 keeps a late day from carrying over: 31 January plus one month is the last
  // of February, not a day in March.
  const MaybeDay first = dayWithCarry(day.year, static_cast<std::int64_t>(day.month) + months, 1);
  if (!first) return std::nullopt;
  return CalendarDay{first->year, first->month,
                     std::min(day.day, daysInMonth(first->year, first->month))};
}

std::vector<std::array<MaybeDay, 7>> monthWeeks(CalendarDay day) {
  std::vector<std::array<MaybeDay, 7>> weeks;
  const int length = daysInMonth(day.year, day.month);
  int column = weekdayFromMonday({day.year, day.month, 1});
  weeks.emplace_back();
  for (int d = 1; d <= length; ++d) {
    // A week is added only when another day needs it, so a month ending on Sunday gets no empty
    // last row.
    if (column == 7) {
      weeks.emplace_back();
      column = 0;
    }
    weeks.back()[column++] = CalendarDay{day.year, day.month, d};
  }
  return weeks;
}

std::string monthTitle(CalendarDay day) {
  return std::string(fullMonthName(day.month)) + " " + std::to_string(day.year);
}

std::string spokenDay(CalendarDay day) {
  return std::string(kWeekdaysFromMonday[weekdayFromMonday(day)]) + " " + std::to_string(day.day) +
         " " + monthTitle(day);
}

MonthMoves monthMoves(CalendarDay day) {
  // A move that would leave the calendar stays on `day`.
  const auto byDays = [&](double days) { return addDays(day, days).value_or(day); };
  const auto byMonths = [&](int months) { return addMonths(day, months).value_or(day); };
  const int column = weekdayFromMonday(day);
  return {byDays(-1),         byDays(1),    byDays(-7),  byDays(7),     byDays(-column),
          byDays(6 - column), byMonths(-1), byMonths(1), byMonths(-12), byMonths(12)};
}

}  // namespace vuo
