/*
 * Finds the row whose amount applies on a day by scanning the dated rows, then derives the day
 * count, the next step and the plan's end from it.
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

}  // namespace

PlanDay planDay(const Rows& rows, const Setup& setup, CalendarDay day) {
  PlanDay out;
  const std::optional<std::size_t> first = firstStep(rows);
  if (!first) return out;
  out.firstCut = rows[*first].date;
  if (day < *rows[*first].date) {
    out.place = PlanDayPlace::BeforeStart;
    out.position = 0;
    out.next = first;
    return out;
  }
  std::size_t at = *first;
  for (std::size_t i = *first; i < rows.size(); ++i) {
    // The scan does not stop early, so of two rows with the same date the later one wins.
    if (rows[i].date && !(day < *rows[i].date)) at = i;
  }
  out.position = at;
  for (std::size_t i = at + 1; i < rows.size() && !out.next; ++i) {
    if (rows[i].date) out.next = i;
  }
  out.dayOfStep = static_cast<double>(daysBetween(*rows[at].date, day)) + 1;
  out.daysInStep =
      out.next ? daysBetweenDates(rows[at].date, rows[*out.next].date) : setup.defaultInterval;
  out.place = PlanDayPlace::InStep;
  // Only a step with no dated row after it can end the plan. Held 7 days from 1 May, 7 May is day
  // 7 and still in the step; 8 May is day 8 and the end date.
  if (!out.next && out.dayOfStep > out.daysInStep) {
    out.place = PlanDayPlace::AfterEnd;
    out.endDate = addDays(rows[at].date, setup.defaultInterval);
  }
  return out;
}

std::optional<double> plannedDose(const Rows& rows, const Setup& setup, CalendarDay day) {
  // Without rows, position 0 would point at nothing.
  if (rows.empty()) return std::nullopt;
  const PlanDay where = planDay(rows, setup, day);
  if (where.place == PlanDayPlace::AfterEnd) return 0;
  return rows[where.position].dose;
}

}  // namespace vuo
