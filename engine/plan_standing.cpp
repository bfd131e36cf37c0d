/*
 * Finds a plan's place on a day as positions into its rows, and turns its cuts into a monthly
 * pace. stepInEffect moves the standing past the Initial row, and currentMonthlyRate feeds that
 * step's cut and interval to monthlyRatePercent. Nothing is stored between calls, so positions
 * hold only while the rows stay unchanged.
 */
#include "plan_standing.hpp"

#include <cmath>

#include "cut_method.hpp"
#include "derived.hpp"

namespace vuo {

PlanStanding planStanding(const Rows& rows, CalendarDay day, std::size_t nextCount) {
  PlanStanding standing;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The scan goes on after a match, so the highest matching position wins even when dates are
    // out of order; undated rows are passed over.
    if (rows[i].date && !(day < *rows[i].date)) standing.current = i;
  }
  const std::size_t from = standing.current ? *standing.current + 1 : 0;
  for (std::size_t i = from; i < rows.size() && standing.next.size() < nextCount; ++i) {
    if (!rows[i].isInitial) standing.next.push_back(i);
  }
  return standing;
}

std::optional<double> monthlyRatePercent(double cutPercent, double intervalDays) {
  if (!std::isfinite(cutPercent) || !(intervalDays > 0) || !std::isfinite(intervalDays)) {
    return std::nullopt;
  }
  const double kept = 1 - cutPercent / 100;
  if (kept <= 0) return 100;  // the amount reaches 0 within the month
  // Cuts compound: 10% every 14 days keeps 0.9^(30.44 / 14), about 0.795, so the month takes off
  // about 20.5%.
  return (1 - std::pow(kept, kDaysPerMonth / intervalDays)) * 100;
}

std::optional<std::size_t> stepInEffect(const Rows& rows, const PlanStanding& standing) {
  std::size_t step = standing.current.value_or(0);
  if (step < rows.size() && rows[step].isInitial) ++step;
  if (step >= rows.size()) return std::nullopt;
  return step;
}

double stepInterval(const Rows& rows, std::size_t position, const Setup& setup) {
  return position + 1 < rows.size() ? daysBetweenDates(rows[position].date, rows[position + 1].date)
                                    : stepDays(setup);
}

std::optional<double> currentMonthlyRate(const Rows& rows, const PlanStanding& standing,
                                         const Setup& setup) {
  const std::optional<std::size_t> step = stepInEffect(rows, standing);
  // Written as a negated comparison so that a NaN cut also gives none.
  if (!step || !(rows[*step].reductionPercent > 0)) return std::nullopt;
  return monthlyRatePercent(rows[*step].reductionPercent, stepInterval(rows, *step, setup));
}

HoldsAndIncreases holdsAndIncreases(const Rows& rows, const Setup& setup) {
  HoldsAndIncreases out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].isInitial) continue;
    // The last row has no successor to measure against, so only a cut of 0 makes it a hold. A
    // raise kept longer than the interval lands in both lists.
    const bool longer = i + 1 < rows.size() && stepInterval(rows, i, setup) > setup.defaultInterval;
    if (rows[i].reductionPercent == 0 || longer) out.holds.push_back(i);
    if (rows[i].reductionPercent < 0) out.increases.push_back(i);
  }
  return out;
}

}  // namespace vuo
