/*
 * Turns moments into local dates and back with the C library's time zone rules, in whole seconds.
 * localTime and the check inside startOfDay both go through toLocal, so they agree on which day a
 * second belongs to.
 */
#include <chrono>
#include <cmath>
#include <ctime>

#include "../system_ports.hpp"

namespace vuo {
namespace {

LocalDateTime toLocal(std::time_t seconds, int millisecond) {
  std::tm t{};
  localtime_r(&seconds, &t);
  return {{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}, t.tm_hour, t.tm_min, t.tm_sec, millisecond};
}

CalendarDay localDay(std::time_t seconds) {
  return toLocal(seconds, 0).date;
}

}  // namespace

double SystemClock::now() const {
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

LocalDateTime SystemClock::localTime(double moment) const {
  // Rounding down, not toward zero, keeps the millisecond at 0 or more before 1970: -1 gives
  // second -1 and millisecond 999.
  const double seconds = std::floor(moment / 1000);
  const int millisecond = static_cast<int>(moment - seconds * 1000);
  return toLocal(static_cast<std::time_t>(seconds), millisecond);
}

double SystemClock::startOfDay(CalendarDay day) const {
  std::tm t{};
  t.tm_year = day.year - 1900;
  t.tm_mon = day.month - 1;
  t.tm_mday = day.day;
  // Lets mktime work out whether summer time applies on that day.
  t.tm_isdst = -1;
  const std::time_t guess = std::mktime(&t);
  if (localDay(guess) == day && localDay(guess - 1) < day) return guess * 1000.0;
  // Midnight was skipped or mktime resolved it elsewhere: find the first
  // second that belongs to the day.
  std::time_t low = guess - 2 * 86400;
  std::time_t high = guess + 2 * 86400;
  // The first second of the day stays within low to high; mid rounds down, so each pass narrows
  // the range.
  while (low < high) {
    const std::time_t mid = low + (high - low) / 2;
    if (localDay(mid) >= day) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low * 1000.0;
}

}  // namespace vuo
