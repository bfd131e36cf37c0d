/*
 * Turns dates into a running count of days and back, so that shifts, differences and weekdays
 * become integer arithmetic. Results of arithmetic pass through dayFromNumber, which enforces the
 * span of years. Text is checked for its shape first and then for naming a real day. dayNumber
 * checks nothing itself.
 */
#include "calendar_day.hpp"

#include <cmath>
#include <cstdio>

namespace vuo {
namespace {

// Civil-from-days and days-from-civil of the proleptic Gregorian calendar,
// in 400-year eras (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which puts the leap day last.
  // 1970-01-01 becomes year 1969 with doy 306, and the sum below comes to 0.
  y -= m <= 2;
  // Integer division cuts toward zero, so a negative year is shifted first to round down: y = -1
  // gives era -1 and yoe 399, never a negative yoe.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so 10 and 11 are January and February; the year returned below is
  // one higher for them.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

const std::int64_t kFirstDayNumber = daysFromCivil(kFirstYear, 1, 1);
const std::int64_t kLastDayNumber = daysFromCivil(kLastYear, 12, 31);

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[month - 1];
}

bool isRealDay(int year, int month, int day) {
  // The month is tested before daysInMonth is called, because that function uses it as a table
  // index.
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

std::int64_t dayNumber(CalendarDay day) {
  return daysFromCivil(day.year, static_cast<unsigned>(day.month), static_cast<unsigned>(day.day));
}

MaybeDay dayFromNumber(std::int64_t number) {
  if (number < kFirstDayNumber || number > kLastDayNumber) return std::nullopt;
  const Civil c = civilFromDays(number);
  return CalendarDay{static_cast<int>(c.year), static_cast<int>(c.month), static_cast<int>(c.day)};
}

MaybeDay addDays(CalendarDay day, double n) {
  if (!std::isfinite(n)) return std::nullopt;
  const double whole = std::trunc(n);
  // Anything beyond the span of the calendar leaves it.
  if (std::fabs(whole) > 4e6) return std::nullopt;
  // The calendar spans about 3.65 million days, so the limit above refuses no reachable day and
  // keeps this cast in range; dayFromNumber settles the exact edges.
  return dayFromNumber(dayNumber(day) + static_cast<std::int64_t>(whole));
}

MaybeDay addDays(const MaybeDay& day, double n) {
  if (!day) return std::nullopt;
  return addDays(*day, n);
}

std::int64_t daysBetween(CalendarDay from, CalendarDay to) {
  return dayNumber(to) - dayNumber(from);
}

MaybeDay dayWithCarry(std::int64_t year, std::int64_t month, std::int64_t day) {
  if (std::llabs(year) > 1000000 || std::llabs(month) > 12000000 || std::llabs(day) > 400000000) {
    return std::nullopt;
  }
  const std::int64_t months = year * 12 + (month - 1);
  // Rounds down for negative counts too, so the month left over stays within 0 to 11. Month 0 of
  // 2026 is count 24311, which gives year 2025 and month 12.
  const std::int64_t y = months >= 0 ? months / 12 : -((-months + 11) / 12);
  const unsigned m = static_cast<unsigned>(months - y * 12) + 1;
  return dayFromNumber(daysFromCivil(y, m, 1) + (day - 1));
}

int weekday(CalendarDay day) {
  // The remainder is negative before 1970, so 11 is added before the second one: n = 0 gives 4,
  // and n = -1 gives 10 % 7 = 3, a Wednesday.
  const std::int64_t n = dayNumber(day);
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((n % 7) + 11) % 7);
}

std::string isoText(CalendarDay day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", day.year, day.month, day.day);
  return buf;
}

std::optional<IsoShape> readIsoShape(std::string_view text) {
  // The length is tested first, so the fixed positions read below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(text[i])) return std::nullopt;
  }
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  return IsoShape{number(0, 4), number(5, 2), number(8, 2)};
}

MaybeDay readIsoText(std::string_view text) {
  const std::optional<IsoShape> shape = readIsoShape(text);
  if (!shape || !isRealDay(shape->year, shape->month, shape->day)) return std::nullopt;
  return CalendarDay{shape->year, shape->month, shape->day};
}

}  // namespace vuo
