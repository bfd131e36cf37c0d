// A day of the Gregorian calendar, without time of day or zone. Every plan
// date is one of these, so a step falls on the same day in every time zone.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vuo {

struct CalendarDay {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  friend constexpr auto operator<=>(const CalendarDay&, const CalendarDay&) = default;
};

// A row may lack a day (a damaged stored date, arithmetic past the years
// below); such a date is shown and written as an empty text.
using MaybeDay = std::optional<CalendarDay>;

// Days exist from 0001-01-01 to 9999-12-31, so every ISO text has four year digits.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

int daysInMonth(int year, int month);
bool isRealDay(int year, int month, int day);

// Days since 1970-01-01 (negative before it).
std::int64_t dayNumber(CalendarDay day);
MaybeDay dayFromNumber(std::int64_t number);

// `n` days later; a fractional n is cut toward zero as date arithmetic of the
// browser does; none when n is not finite or the result leaves the calendar.
MaybeDay addDays(CalendarDay day, double n);
MaybeDay addDays(const MaybeDay& day, double n);

// Days from `from` to `to`; positive when `to` is later.
std::int64_t daysBetween(CalendarDay from, CalendarDay to);

// The day reached from a year, a month and a day of the month where months
// past 12 and days past the month's end carry over and 0 steps back
// (month 13 of 2026 is January 2027; 30 February 2026 is 2 March 2026).
MaybeDay dayWithCarry(std::int64_t year, std::int64_t month, std::int64_t day);

// 0 for Sunday to 6 for Saturday.
int weekday(CalendarDay day);

// YYYY-MM-DD.
std::string isoText(CalendarDay day);

// The numbers of a text shaped exactly four digits, "-", two digits, "-",
// two digits, whether or not they name a real day; none for any other shape.
struct IsoShape {
  int year = 0;
  int month = 0;
  int day = 0;
};
std::optional<IsoShape> readIsoShape(std::string_view text);

// An ISO-shaped text naming a real day.
MaybeDay readIsoText(std::string_view text);

}  // namespace vuo
