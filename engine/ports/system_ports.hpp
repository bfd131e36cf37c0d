// The ports as the running system provides them. Natively they read the C
// library's clock and the TZ and LANG variables; in the WebAssembly build the
// browser's Date, navigator.language and crypto (ui/bindings/ports).
#pragma once

#include "clock.hpp"
#include "locale.hpp"
#include "random_source.hpp"

namespace vuo {

class SystemClock final : public Clock {
 public:
  double now() const override;
  LocalDateTime localTime(double moment) const override;
  double startOfDay(CalendarDay day) const override;
};

class SystemLocale final : public Locale {
 public:
  std::string languageTag() const override;
};

class SystemRandom final : public RandomSource {
 public:
  double nextFraction() override;
};

}  // namespace vuo
