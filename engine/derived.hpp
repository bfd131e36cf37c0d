// Values shown beside each step but never stored: per-dose amounts, liquid
// volumes, share left, jump flags, day counts and what the user's measuring
// tools make of each step; the plan's summary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pace.hpp"
#include "row.hpp"
#include "setup.hpp"
#include "step_check.hpp"

namespace vuo {

// Values without a finite result (a starting amount of 0, fewer than 1 dose
// per day, a missing date) are NaN or infinite; the views show them as not
// available.
struct ProcessedRow : Row {
  double dosePerServing = 0;     // mg per dose
  double pillPerServing = 0;     // mg of pills per dose
  double liquidMl = 0;           // ml of the day's liquid that holds this step's amount
  double liquidRemove = 0;       // ml to remove from the day's liquid
  double liquidPerDose = 0;      // ml per dose
  double percentOfOriginal = 0;  // share of the starting amount left
  bool atJumpDose = false;       // a step at or below the jump dose
  double daysFromPrev = 0;       // days since the previous row's date

  // As the user's tools measure the step (none without the tool, or where
  // not finite): the amounts really weighed and drawn, the checks against
  // the previous row (none on the first row), and the cuts in percent that
  // the measured daily amounts really make.
  std::optional<double> pillPerServingMeasured;  // mg, a multiple of scaleResolutionMg
  std::optional<double> liquidRemoveMeasured;    // ml, a multiple of liquidResolutionMl
  std::optional<StepCheck> dryCheck;
  std::optional<StepCheck> liquidCheck;
  std::optional<double> dryActualCutPercent;
  std::optional<double> liquidActualCutPercent;

  // Draws of the user's syringe the day's liquid to remove (or to add,
  // above the start) takes, none without a syringe size; more than
  // kMaxDraws makes the step's liquidCheck coarse.
  std::optional<double> draws;
  bool tooManyDraws = false;
  bool coarseForDraws = false;  // liquidCheck is coarse for the draws alone

  // The step's cut per 14 days and how it stands against the guidance
  // (none on the Initial row).
  std::optional<double> pacePer14Days;
  std::optional<PaceCheck> paceCheck;
};

// More draws than this cannot be measured reliably: each draw adds its error.
inline constexpr double kMaxDraws = 10;

// Draws of a syringe of `syringeMl` that `ml` takes; none without a size.
std::optional<double> drawsFor(double ml, double syringeMl);

struct ScheduleStats {
  double totalSteps = 0;
  double totalDays = 0;
  double totalWeeks = 0;
  std::string totalMonths;  // one decimal, e.g. "23.9"
  MaybeDay endDate;
  // Steps the tools measure only coarsely, or not at all ("none").
  double dryCoarseSteps = 0;
  double dryNoneSteps = 0;
  double liquidCoarseSteps = 0;
  double liquidNoneSteps = 0;
  // Steps whose liquid takes more than kMaxDraws draws, and those of them
  // that are coarse for that alone (the graduation measures them).
  double liquidManyDrawsSteps = 0;
  double liquidCoarseForDrawsSteps = 0;
  // Steps faster than the guidance (more than 10 %, and 25 %, per 14 days).
  double fastSteps = 0;
  double veryFastSteps = 0;
  // What would make every step "ok" (none when every step already is):
  // a scale resolution in mg and a volume of prepared liquid in ml.
  std::optional<double> suggestedScaleResolutionMg;
  std::optional<double> suggestedLiquidMl;
  // A finer syringe graduation that measures every liquid step.
  std::optional<double> suggestedGraduationMl;
  // The syringe size that takes every step in kMaxDraws draws or fewer,
  // where the one set does not.
  std::optional<double> suggestedSyringeMl;
};

std::vector<ProcessedRow> processedRows(const Setup& setup, const Rows& rows);

// None for a plan of fewer than two rows.
std::optional<ScheduleStats> stats(const Setup& setup, const std::vector<ProcessedRow>& processed);

// The ml of `preparedMl` ml of liquid, made with `startingDose` mg, that hold
// `dose` mg.
double liquidHolding(double preparedMl, double dose, double startingDose);

// One point of the taper chart per row, in row order: the amount against the
// step id or the date's moment (0 for a row without a date).
struct ChartPoint {
  double id = 0;
  double dose = 0;
  double dateValue = 0;
  MaybeDay date;
};

std::vector<ChartPoint> chartData(const std::vector<ProcessedRow>& processed, const Clock& clock);

// Days between two dates, NaN when either is missing.
double daysBetweenDates(const MaybeDay& from, const MaybeDay& to);

// Math.round: the nearest whole number, halves rounded up.
double roundHalfUp(double value);

}  // namespace vuo
