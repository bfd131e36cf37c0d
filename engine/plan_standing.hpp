// Where a plan stands on a given day and how fast it goes: what a short
// written summary for the prescriber tells besides the schedule itself.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "calendar_day.hpp"
#include "row.hpp"
#include "setup.hpp"

namespace vuo {

// The mean length of a month in days, as the plan summary counts months.
inline constexpr double kDaysPerMonth = 30.44;

struct PlanStanding {
  // The row in effect on the day: the last row dated on or before it; the
  // Initial row (position 0) before the first cut. None for a plan without
  // rows or when no row has a date on or before the day.
  std::optional<std::size_t> current;
  // The step rows after it, in order.
  std::vector<std::size_t> next;
};

// The standing of the plan on `day`, with at most `nextCount` rows ahead.
PlanStanding planStanding(const Rows& rows, CalendarDay day, std::size_t nextCount);

// The share of the amount a repeated cut of `cutPercent` every `intervalDays`
// days takes off over one month, in percent (negative for an increase);
// none when the interval is not a positive number of days or the cut is not
// finite.
std::optional<double> monthlyRatePercent(double cutPercent, double intervalDays);

// The step row in effect: the standing's row, or the first step before the
// taper starts; none for a plan without steps.
std::optional<std::size_t> stepInEffect(const Rows& rows, const PlanStanding& standing);

// The days a step's amount is held: until the row after it, the plan's
// interval for the last row (one day with daily steps).
double stepInterval(const Rows& rows, std::size_t position, const Setup& setup);

// The pace at the standing's step: the cut of the step in effect over its
// interval; none where that step keeps or raises the amount, since a hold
// or an increase is no pace of the taper.
std::optional<double> currentMonthlyRate(const Rows& rows, const PlanStanding& standing,
                                         const Setup& setup);

// Positions of the step rows that hold (keep the amount, or keep it longer
// than the plan's interval) and of those that raise it, in table order.
struct HoldsAndIncreases {
  std::vector<std::size_t> holds;
  std::vector<std::size_t> increases;
};
HoldsAndIncreases holdsAndIncreases(const Rows& rows, const Setup& setup);

}  // namespace vuo
