/*
 * Turns a plan's rows into the values shown beside them, then sums those up. processedRows goes
 * through the rows once in order: it computes each row's per-dose and liquid values, measures them
 * with the user's tools, and checks them against the row before, read from the output built so
 * far. stats and chartData work on that finished list, so processedRows has to run first. No state
 * is kept between calls, and missing inputs travel on as NaN or as an empty optional.
 */
#include "derived.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "number_format.hpp"
#include "plan_standing.hpp"
#include "schedule.hpp"
#include "tool_suggestions.hpp"

namespace vuo {
namespace {

// The cut from one measured daily amount to the next, in percent: (1 −
// current ÷ previous) × 100, written with one rounding fewer.
std::optional<double> cutPercent(std::optional<double> previous, std::optional<double> current) {
  if (!previous || !current) return std::nullopt;
  const double percent = (*previous - *current) / *previous * 100;
  // A previous amount of 0 gives NaN or an infinity here, which becomes none. A rise is kept as a
  // negative cut: 2 to 2.5 gives -25.
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}

// The rounding is done per dose and then multiplied, because each dose is weighed on its own.
// Three doses of 33.4 mg on a 1 mg scale count as 99 mg a day, not 100.2.
std::optional<double> dryDailyMeasured(const ProcessedRow& row) {
  if (!row.pillPerServingMeasured) return std::nullopt;
  return *row.pillPerServingMeasured * row.dosesPerDay;
}

// The syringe measures what is removed, so the amount taken is what remains: 100 ml less a
// measured 5 ml leaves 95 ml.
std::optional<double> liquidDailyMeasured(const ProcessedRow& row, const Setup& setup) {
  if (!row.liquidRemoveMeasured) return std::nullopt;
  return setup.initialLiquidMl - *row.liquidRemoveMeasured;
}

// The previous row must have been through here already, since the actual cuts are worked out from
// its measured amounts. Without a previous row, only the measured amounts are set.
void measure(ProcessedRow& row, const ProcessedRow* previous, const Setup& setup,
             const Resolution& scale, const Resolution& syringe) {
  row.pillPerServingMeasured = scale.nearestMultiple(row.pillPerServing);
  row.liquidRemoveMeasured = syringe.nearestMultiple(row.liquidRemove);
  if (previous == nullptr) return;
  const bool doseChanged = row.dose != previous->dose;
  row.dryCheck = checkStep(previous->pillPerServing, row.pillPerServing, doseChanged, scale);
  row.liquidCheck = checkStep(previous->liquidRemove, row.liquidRemove, doseChanged, syringe);
  row.dryActualCutPercent = cutPercent(dryDailyMeasured(*previous), dryDailyMeasured(row));
  row.liquidActualCutPercent =
      cutPercent(liquidDailyMeasured(*previous, setup), liquidDailyMeasured(row, setup));
}

// One judgement of the syringe: a step its graduation measures but whose
// liquid takes more than kMaxDraws draws is coarse all the same.
void judgeDraws(ProcessedRow& row) {
  if (!row.draws) return;
  // A step without a graduation check counts as Ok, so with a syringe size alone it can still be
  // judged by its draws.
  const StepCheck graduation = row.liquidCheck.value_or(StepCheck::Ok);
  // Only a step that is otherwise Ok gets the flag. One the graduation already finds Coarse or
  // Unmeasurable keeps that result, however many draws it takes.
  row.coarseForDraws = graduation == StepCheck::Ok && row.tooManyDraws;
  row.liquidCheck = row.coarseForDraws ? StepCheck::Coarse : graduation;
}

// An empty check equals no value, so rows without a check are left out of the count.
double countOf(const std::vector<ProcessedRow>& processed,
               std::optional<StepCheck> ProcessedRow::*check, StepCheck value) {
  return static_cast<double>(std::count_if(processed.begin(), processed.end(),
                                           [&](const auto& r) { return r.*check == value; }));
}

}  // namespace

double daysBetweenDates(const MaybeDay& from, const MaybeDay& to) {
  if (!from || !to) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(daysBetween(*from, *to));
}

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3. NaN fails
// the comparison and comes back as NaN.
double roundHalfUp(double value) {
  const double down = std::floor(value);
  return value - down >= 0.5 ? down + 1 : down;
}

// With 100 ml made from 2 mg, a dose of 1.5 mg is held in 75 ml.
double liquidHolding(double preparedMl, double dose, double startingDose) {
  return preparedMl * dose / startingDose;
}

std::optional<double> drawsFor(double ml, double syringeMl) {
  // Written as a negated comparison so that a NaN size is refused along with 0 and negative ones.
  if (!(syringeMl > 0) || !std::isfinite(ml) || !std::isfinite(syringeMl)) return std::nullopt;
  if (ml <= 0) return 0;
  // A volume that is a multiple of the syringe, as nearly as decimals allow,
  // takes that many draws, not one more.
  return std::ceil(ml / syringeMl - 1e-9);
}

std::vector<ProcessedRow> processedRows(const Setup& setup, const Rows& rows) {
  const Resolution scale(setup.scaleResolutionMg);
  const Resolution syringe(setup.liquidResolutionMl);
  // Read by row position below, so it must hold an entry for each row.
  const std::vector<StepPace> paces = stepPaces(rows, setup);
  std::vector<ProcessedRow> out;
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    ProcessedRow p;
    static_cast<Row&>(p) = row;
    p.dosePerServing = row.dose / row.dosesPerDay;
    p.pillPerServing = row.pillWeight / row.dosesPerDay;
    p.liquidMl = liquidHolding(setup.initialLiquidMl, row.dose, setup.initialActiveDose);
    // Negative where a step rises above the starting amount. From 2 mg in 100 ml, a step of 1.9 mg
    // takes 95 ml and removes 5; one of 2.2 mg takes 110 ml and gives -10.
    p.liquidRemove = setup.initialLiquidMl - p.liquidMl;
    p.liquidPerDose = p.liquidMl / row.dosesPerDay;
    p.percentOfOriginal = row.dose / setup.initialActiveDose * 100;
    p.atJumpDose = !row.isInitial && reachesJumpDose(row.dose, setup);
    p.daysFromPrev = i == 0 ? 0 : daysBetweenDates(rows[i - 1].date, row.date);
    // The pointer into out is used only during this call, before the push_back below can move the
    // elements.
    measure(p, i == 0 ? nullptr : &out.back(), setup, scale, syringe);
    // Liquid added where a step rises above the start is drawn too.
    p.draws = drawsFor(std::abs(p.liquidRemove), setup.syringeSizeMl);
    p.tooManyDraws = p.draws && *p.draws > kMaxDraws;
    // The first row is left out because judgeDraws would turn its empty liquidCheck into Ok or
    // Coarse, though it has no step before it to be checked against.
    if (i > 0) judgeDraws(p);
    p.pacePer14Days = paces[i].pacePer14Days;
    p.paceCheck = paces[i].check;
    out.push_back(std::move(p));
  }
  return out;
}

std::optional<ScheduleStats> stats(const Setup& setup, const std::vector<ProcessedRow>& processed) {
  if (processed.size() < 2) return std::nullopt;
  ScheduleStats s;
  s.totalSteps = static_cast<double>(processed.size() - 1);
  // NaN when the first or last row has no date, and the weeks are then NaN too.
  s.totalDays = daysBetweenDates(processed.front().date, processed.back().date);
  // To the nearest week: 10 days give 1, 11 days give 2.
  s.totalWeeks = roundHalfUp(s.totalDays / 7);
  s.totalMonths = fixedText(s.totalDays / kDaysPerMonth, 1);
  s.endDate = processed.back().date;
  s.dryCoarseSteps = countOf(processed, &ProcessedRow::dryCheck, StepCheck::Coarse);
  s.dryNoneSteps = countOf(processed, &ProcessedRow::dryCheck, StepCheck::Unmeasurable);
  s.liquidCoarseSteps = countOf(processed, &ProcessedRow::liquidCheck, StepCheck::Coarse);
  s.liquidNoneSteps = countOf(processed, &ProcessedRow::liquidCheck, StepCheck::Unmeasurable);
  // Starts after the first row, which is no step but may still have tooManyDraws set.
  for (std::size_t i = 1; i < processed.size(); ++i) {
    s.liquidManyDrawsSteps += processed[i].tooManyDraws ? 1 : 0;
    s.liquidCoarseForDrawsSteps += processed[i].coarseForDraws ? 1 : 0;
  }
  s.fastSteps =
      static_cast<double>(std::count_if(processed.begin(), processed.end(), [](const auto& r) {
        return r.paceCheck == PaceCheck::Fast;
      }));
  s.veryFastSteps =
      static_cast<double>(std::count_if(processed.begin(), processed.end(), [](const auto& r) {
        return r.paceCheck == PaceCheck::VeryFast;
      }));
  s.suggestedScaleResolutionMg = suggestedScaleResolution(processed);
  s.suggestedLiquidMl = suggestedLiquidVolume(setup, processed);
  s.suggestedGraduationMl = suggestedSyringeGraduation(setup, processed);
  s.suggestedSyringeMl = suggestedSyringeSize(setup, processed);
  return s;
}

std::vector<ChartPoint> chartData(const std::vector<ProcessedRow>& processed, const Clock& clock) {
  std::vector<ChartPoint> points;
  points.reserve(processed.size());
  for (const ProcessedRow& row : processed) {
    const double dateValue = row.date ? clock.startOfDay(*row.date) : 0;
    // The optional date goes along with the number, so a missing date can be told from a real
    // moment of 0.
    points.push_back({row.id, row.dose, dateValue, row.date});
  }
  return points;
}

}  // namespace vuo
