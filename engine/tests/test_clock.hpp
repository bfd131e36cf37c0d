// A clock whose "now" the test sets, with the computer's own time zone (TZ).
#pragma once

#include "engine/ports/system_ports.hpp"
#include "test_printers.hpp"

namespace vuo::testing {

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double now = 0) : now_(now) {}
  void set(double now) { now_ = now; }
  double now() const override { return now_; }
  LocalDateTime localTime(double moment) const override { return zone_.localTime(moment); }
  double startOfDay(CalendarDay day) const override { return zone_.startOfDay(day); }

 private:
  double now_;
  SystemClock zone_;
};

// A moment at a local wall-clock time of this computer's zone.
inline double localMoment(const Clock& clock, CalendarDay day, int hour, int minute) {
  return clock.startOfDay(day) + hour * 3600000.0 + minute * 60000.0;
}

}  // namespace vuo::testing
