/*
 * Keeps crash times oldest first; the third within sixty seconds refuses a restart.
 */
#include "src/crash_budget.hpp"

namespace vuo {

bool CrashBudget::allowsRestart(Clock::time_point when) {
  while (!recent_.empty() && when - recent_.front() >= kWindow) recent_.pop_front();
  recent_.push_back(when);
  return static_cast<int>(recent_.size()) < kCrashes;
}

}  // namespace vuo
