// The clock port: the current moment and the local time zone's calendar.
// The core never reads either by itself.
#pragma once

#include "../calendar_day.hpp"

namespace vuo {

struct LocalDateTime {
  CalendarDay date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since 1970-01-01T00:00:00Z.
  virtual double now() const = 0;

  // The local date and time of a moment.
  virtual LocalDateTime localTime(double moment) const = 0;

  // The first moment of a local day: its midnight, or the first moment that
  // exists where a clock change skips midnight.
  virtual double startOfDay(CalendarDay day) const = 0;

  CalendarDay today() const { return localTime(now()).date; }
};

}  // namespace vuo
