// Ports for the fuzz targets: a clock with a fixed "now" in the computer's
// own time zone (TZ), storage in memory and a repeatable random source, so a
// crashing input crashes again when it is run alone.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/ports/random_source.hpp"
#include "engine/ports/system_ports.hpp"
#include "store/storage.hpp"

namespace vuo::fuzz {

class FixedNowClock final : public Clock {
 public:
  double now() const override { return 1772355900000.0; }  // 2026-03-01T09:05:00Z
  LocalDateTime localTime(double moment) const override { return zone_.localTime(moment); }
  double startOfDay(CalendarDay day) const override { return zone_.startOfDay(day); }

 private:
  SystemClock zone_;
};

class MemoryStorage final : public Storage {
 public:
  std::optional<std::string> get(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool set(const std::string& key, const std::string& value) override {
    values[key] = value;
    return true;
  }

  std::map<std::string, std::string> values;
};

// The same fractions for every input: a new source per input.
class SeededRandom final : public RandomSource {
 public:
  double nextFraction() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_{20260301};
};

}  // namespace vuo::fuzz
