// How often the web view may crash before the program gives up: a view that
// keeps crashing would otherwise flash forever and the user could do nothing.
#pragma once

#include <chrono>
#include <deque>

namespace vuo {

class CrashBudget {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int kCrashes = 3;
  static constexpr std::chrono::seconds kWindow{60};

  // Notes a crash at `when`; false once this is the kCrashes-th within kWindow.
  bool allowsRestart(Clock::time_point when);

 private:
  std::deque<Clock::time_point> recent_;
};

}  // namespace vuo
