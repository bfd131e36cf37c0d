/*
 * Finds the row in effect on a day by scanning the dates, then the amount planned for it. planDay
 * settles place and position, and plannedDose reads its amount from these two.
 */
#include "plan_day.hpp"

#include "derived.hpp"

namespace vuo {
namespace {

std::optional<std::size_t> firstStep(const Rows& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].isInitial && rows[i].date) return i;
  }
  return std::nullopt;
}

// Steps without a date count here too, though planDay's scans pass over them.
double stepsBefore(const Rows& rows, std::size_t position) {
  double count = 0;
  for (std::size_t i = 0; i < position; ++i) count += rows[i].isInitial ? 0 : 1;
  return count;
}

}  // namespace

PlanDay planDay(const Rows& rows, CalendarDay day) {
  PlanDay out;
  const std::optional<std::size_t> first = firstStep(rows);
  // Leaves place at NoSteps and position at 0, so plannedDose gives the first row's amount, as it
  // does before the start.
  if (!first) return out;
  out.firstCut = rows[*first].date;
  out.stepCount = stepsBefore(rows, rows.size());
  std::size_t last = *first;
  for (std::size_t i = *first; i < rows.size(); ++i) {
    if (rows[i].date) last = i;
  }
  out.endDate = rows[last].date;
  if (day < *rows[*first].date) {
    out.place = PlanDayPlace::BeforeStart;
    out.position = 0;
    out.next = first;
    return out;
  }
  std::size_t at = *first;
  for (std::size_t i = *first; i < rows.size(); ++i) {
    // The last match wins, so of two rows with the same date the later one is in effect.
    if (rows[i].date && !(day < *rows[i].date)) at = i;
  }
  out.position = at;
  out.stepNumber = stepsBefore(rows, at) + 1;
  for (std::size_t i = at + 1; i < rows.size() && !out.next; ++i) {
    if (rows[i].date) out.next = i;
  }
  // Counts from 1: for a step on 1 March with the next on 15 March, 5 March is day 5 of 14.
  out.dayOfStep = static_cast<double>(daysBetween(*rows[at].date, day)) + 1;
  out.daysInStep = out.next ? daysBetweenDates(rows[at].date, rows[*out.next].date) : 1;
  out.place = out.next             ? PlanDayPlace::InStep
              : out.dayOfStep == 1 ? PlanDayPlace::EndDay
                                   : PlanDayPlace::AfterEnd;
  return out;
}

std::optional<double> plannedDose(const Rows& rows, CalendarDay day) {
  if (rows.empty()) return std::nullopt;
  const PlanDay where = planDay(rows, day);
  if (where.place == PlanDayPlace::AfterEnd) return 0;
  return rows[where.position].dose;
}

}  // namespace vuo
