// Where a day falls in a plan: before its first cut, inside a step (which day
// of how many the step's amount is held), on the plan's last day or after
// it; and the amount the plan has for that day.
//
// The plan ends on its last step's date, as the summary says: that step
// reaches the jump dose, the daily amount at which the drug is stopped, so
// it has one day and nothing is planned after it.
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
  EndDay,    // the last step's date: the plan ends that day
  AfterEnd,  // nothing is planned any more
};

struct PlanDay {
  PlanDayPlace place = PlanDayPlace::NoSteps;
  // The row in effect: the Initial row before the start, the last step on
  // and after the end.
  std::size_t position = 0;
  double stepNumber = 0;            // the step's place among the steps: 1 for the first
  double stepCount = 0;             // the steps of the plan, as the summary counts them
  double dayOfStep = 0;             // 1 on the step's own date
  double daysInStep = 0;            // until the next row's date; 1 for the last
  std::optional<std::size_t> next;  // the next step row, when there is one
  MaybeDay firstCut;                // the first step's date
  MaybeDay endDate;                 // the last step's date
};

// Each step's amount is held from its date until the next row's date. Rows
// without a date are passed over.
PlanDay planDay(const Rows& rows, CalendarDay day);

// The daily amount the plan has for `day`: the row in effect's, the
// starting amount before the first cut, 0 after the end; none without rows.
std::optional<double> plannedDose(const Rows& rows, CalendarDay day);

}  // namespace vuo
