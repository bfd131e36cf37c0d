// The clock as the browser keeps it: Date, in the web view's time zone.
#include <emscripten.h>

#include "engine/ports/system_ports.hpp"

// clang-format off
EM_JS(double, vuo_date_now, (), { return Date.now(); });

EM_JS(void, vuo_local_time, (double moment, int* out), {
  const d = new Date(moment);
  HEAP32[(out >> 2) + 0] = d.getFullYear();
  HEAP32[(out >> 2) + 1] = d.getMonth() + 1;
  HEAP32[(out >> 2) + 2] = d.getDate();
  HEAP32[(out >> 2) + 3] = d.getHours();
  HEAP32[(out >> 2) + 4] = d.getMinutes();
  HEAP32[(out >> 2) + 5] = d.getSeconds();
  HEAP32[(out >> 2) + 6] = d.getMilliseconds();
});

// setFullYear keeps years below 100 as they are; a local time that a clock
// change skips resolves to the first moment after the gap.
EM_JS(double, vuo_start_of_day, (int year, int month, int day), {
  const d = new Date(2000, 0, 1);
  d.setFullYear(year, month - 1, day);
  d.setHours(0, 0, 0, 0);
  return d.getTime();
});
// clang-format on

namespace vuo {

double SystemClock::now() const {
  return vuo_date_now();
}

LocalDateTime SystemClock::localTime(double moment) const {
  int parts[7];
  vuo_local_time(moment, parts);
  return {{parts[0], parts[1], parts[2]}, parts[3], parts[4], parts[5], parts[6]};
}

double SystemClock::startOfDay(CalendarDay day) const {
  return vuo_start_of_day(day.year, day.month, day.day);
}

}  // namespace vuo
