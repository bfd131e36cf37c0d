/*
 * Turns the plan's way of cutting, by a percentage or by a fixed amount in mg, into the
 * percentages that rows store. Fixed amounts are counted from the start of a run, not from the row
 * before, so roundings do not add up; cutMaking then finds the percentage that gives the amount.
 * MethodSteps follows the run row by row, and a row that does not follow the method starts a new
 * one. cutsByMethod tells which rows follow the method, and followMethod uses such marks to work
 * out the rows again.
 */
#include "cut_method.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "amount_text.hpp"
#include "number_format.hpp"
#include "schedule.hpp"

namespace vuo {
namespace {

// Amounts of a run are rounded to the nanogram, far below what any scale or
// syringe measures: n times a decimal amount then lands on the decimal.
double toNanogram(double mg) {
  // Below 1e6 mg the product stays under 1e15, where a double still holds whole numbers exactly.
  // Larger amounts pass through unrounded.
  return std::abs(mg) < 1e6 ? std::round(mg * 1e9) / 1e9 : mg;
}

// The n-th amount of a run that starts at `start`.
double runAmount(double start, double n, const Setup& setup) {
  // Multiplied before dividing, so a full interval removes the full cut: 14 daily steps of 0.5 mg
  // per 14 days give 7 / 14 = 0.5.
  const double removed =
      setup.dailySteps ? n * setup.cutAmountMg / setup.defaultInterval : n * setup.cutAmountMg;
  return toNanogram(std::max(0.0, start - removed));
}

double distance(double previous, double cut, double target) {
  return std::abs(amountAfterCut(previous, cut) - target);
}

}  // namespace

bool cutsByAmount(const Setup& setup) {
  return setup.cutMethod == kAmountMethod;
}

double stepDays(const Setup& setup) {
  return setup.dailySteps ? 1 : setup.defaultInterval;
}

int stepLimit(const Setup& setup) {
  return setup.dailySteps ? kDailyStepLimit : maxRows;
}

double percentPerStep(const Setup& setup) {
  const double kept = 1 - setup.defaultRate / 100;
  // 100 % or more ends the plan at its first step either way.
  if (!setup.dailySteps || setup.defaultInterval == 1 || !(kept > 0)) return setup.defaultRate;
  // Daily cuts compound, so the rate is split by a root, not by division: 10% over 14 days is
  // about 0.75% a day, and 14 such cuts leave 90%.
  return 100 * (1 - std::pow(kept, 1 / setup.defaultInterval));
}

double amountPerStep(const Setup& setup) {
  return setup.dailySteps ? setup.cutAmountMg / setup.defaultInterval : setup.cutAmountMg;
}

// The inverse of amountAfterCut: 8 to 6 gives 25, and a target above `previous` gives a negative
// cut. Without a positive, finite start the answer is 0.
double cutMaking(double previous, double target) {
  if (!(previous > 0) || !std::isfinite(previous) || !std::isfinite(target)) return 0;
  double cut = (previous - target) / previous * 100;
  // The amount falls by previous ÷ 100 for each percent: a few corrections
  // take out the roundings, then the neighbouring doubles are tried.
  for (int i = 0; i < 4; ++i) {
    const double made = amountAfterCut(previous, cut);
    if (made == target) return cut;
    // An amount still too high needs a larger cut, by the excess as a percentage of `previous`.
    const double corrected = cut + (made - target) / previous * 100;
    if (corrected == cut) break;
    cut = corrected;
  }
  double best = cut;
  for (const double direction :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    double tried = cut;
    for (int i = 0; i < 8; ++i) {
      tried = std::nextafter(tried, direction);
      // Only a strictly closer result replaces the best, so on a tie the earlier candidate stays.
      if (distance(previous, tried, target) < distance(previous, best, target)) best = tried;
    }
  }
  return best;
}

MethodSteps::MethodSteps(const Rows& rows, const Setup& setup) : setup_(setup) {
  if (!cutsByAmount(setup) || rows.empty()) return;
  start_ = rows.front().dose;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const bool byMethod =
        !row.isInitial && row.reductionPercent == cutMaking(rows[i - 1].dose, nextAmount());
    took(row, byMethod);
  }
}

double MethodSteps::nextAmount() const {
  return runAmount(start_, steps_ + 1, setup_);
}

double MethodSteps::nextCut(double previous) const {
  return cutsByAmount(setup_) ? cutMaking(previous, nextAmount()) : percentPerStep(setup_);
}

// Call once for each row after the first, in order, with its dose already worked out: a row
// outside the method makes that dose the new start.
void MethodSteps::took(const Row& row, bool byMethod) {
  byMethod_.push_back(byMethod);
  if (byMethod) {
    ++steps_;
  } else {
    start_ = row.dose;
    steps_ = 0;
  }
}

Rows followMethod(std::size_t from, Rows rows, const std::vector<bool>& byMethod,
                  const Setup& setup) {
  if (!cutsByAmount(setup)) return recalculateFromRow(from, std::move(rows), setup);
  if (rows.empty()) return rows;
  // Only the first row is given, so the run is built from the marks in `byMethod` and not from
  // stored percentages that may be out of date.
  Rows first(rows.begin(), rows.begin() + 1);
  MethodSteps steps(first, setup);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool follows = i > 0 && !row.isInitial && i < byMethod.size() && byMethod[i];
    if (i >= from) {
      // The percentage comes first, then the amount, then took(), which may read that amount. Rows
      // before `from` are left as they are but still counted, so the run is at the right step when
      // `from` is reached.
      if (follows) row.reductionPercent = steps.nextCut(rows[i - 1].dose);
      recomputeAmount(rows, i, setup);
    }
    if (i > 0) steps.took(row, follows);
  }
  return rows;
}

std::vector<bool> cutsByMethod(const Rows& rows, const Setup& setup) {
  std::vector<bool> byMethod(rows.size(), false);
  if (!cutsByAmount(setup)) return byMethod;
  const MethodSteps steps(rows, setup);
  // MethodSteps has no mark for the first row, hence the shift by one; the first row stays false.
  std::copy(steps.byMethod().begin(), steps.byMethod().end(),
            byMethod.begin() + (rows.empty() ? 0 : 1));
  return byMethod;
}

std::string methodText(const Setup& setup) {
  const double days = setup.defaultInterval;
  const std::string every = days == 1 ? " every day" : " every " + numberText(days) + " days";
  // With an interval of one day a daily step is the whole cut, so there is nothing more to say.
  const bool spread = setup.dailySteps && days > 1;
  if (cutsByAmount(setup)) {
    std::string text = numberText(setup.cutAmountMg) + " mg" + every;
    if (spread) text += ", in daily steps of " + amountText(amountPerStep(setup), 0) + " mg";
    return text;
  }
  std::string text = numberText(setup.defaultRate) + "%" + every;
  if (spread) text += ", in daily steps of " + cutFigure(percentPerStep(setup)) + "%";
  return text;
}

}  // namespace vuo
