// Ports for the fuzz targets: a clock with a fixed "now" in the computer's
// own time zone (TZ), storage in memory and a repeatable random source, so a
// crashing input crashes again when it is run alone.
#pragma once

#include <random>

#include "engine/ports/random_source.hpp"
#include "engine/ports/system_ports.hpp"
#include "store/tests/test_ports.hpp"

namespace vuo::fuzz {

class FixedNowClock final : public Clock {
 public:
  double now() const override { return 1772355900000.0; }  // 2026-03-01T09:05:00Z
  LocalDateTime localTime(double moment) const override { return zone_.localTime(moment); }
  double startOfDay(CalendarDay day) const override { return zone_.startOfDay(day); }

 private:
  SystemClock zone_;
};

using testing::MemoryStorage;

// The same fractions for every input: a new source per input.
class SeededRandom final : public RandomSource {
 public:
  double nextFraction() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_{20260301};
};

}  // namespace vuo::fuzz
