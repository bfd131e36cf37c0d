// Readable test failure messages for the core's values.
#pragma once

#include <ostream>

#include "engine/calendar_day.hpp"

namespace vuo {

inline void PrintTo(const CalendarDay& day, std::ostream* out) {
  *out << isoText(day);
}

}  // namespace vuo
