// Where a day falls in a plan: before its first cut, inside a step (which day
// of how many the step's amount is held), or after its end; and the amount
// the plan has for that day.
#pragma once

#include <cstddef>
#include <optional>

#include "calendar_day.hpp"
#include "row.hpp"
#include "setup.hpp"

namespace vuo {

enum class PlanDayPlace {
  NoSteps,      // the plan has no step row with a date
  BeforeStart,  // before the first cut: the starting amount
  InStep,
  AfterEnd,  // the last step's days are over
};

struct PlanDay {
  PlanDayPlace place = PlanDayPlace::NoSteps;
  // The row in effect: the Initial row before the start, the last step after
  // the end.
  std::size_t position = 0;
  double dayOfStep = 0;             // 1 on the step's own date
  double daysInStep = 0;            // until the next row's date; the plan's interval for the last
  std::optional<std::size_t> next;  // the next step row, when there is one
  MaybeDay firstCut;                // the first step's date
  MaybeDay endDate;                 // the day after the last step's days
};

// Each step's amount is held from its date until the next row's date; the
// last step for the plan's interval. Rows without a date are passed over.
PlanDay planDay(const Rows& rows, const Setup& setup, CalendarDay day);

// The daily amount the plan has for `day`: the row in effect's, the
// starting amount before the first cut, 0 once the plan has ended; none
// without rows.
std::optional<double> plannedDose(const Rows& rows, const Setup& setup, CalendarDay day);

}  // namespace vuo
