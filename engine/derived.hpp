// Values shown beside each step but never stored: per-dose amounts, liquid
// volumes, share left, jump flags and day counts; the plan's summary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "row.hpp"
#include "setup.hpp"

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
};

struct ScheduleStats {
  double totalSteps = 0;
  double totalDays = 0;
  double totalWeeks = 0;
  std::string totalMonths;  // one decimal, e.g. "23.9"
  MaybeDay endDate;
};

std::vector<ProcessedRow> processedRows(const Setup& setup, const Rows& rows);

// None for a plan of fewer than two rows.
std::optional<ScheduleStats> stats(const std::vector<ProcessedRow>& processed);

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
