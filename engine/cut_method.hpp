// How a plan's steps cut: a share of the step before (percent) or the same
// mg each time (amount), once per interval or spread over one step a day.
// Every step the engine makes (generation, extension, an added row, the
// steps after an edited cut) takes its cut from here, and each row keeps the
// cut it makes in percent, so every other calculation reads rows alike
// whatever the method.
//
// The amount method's steps come in runs: from the Initial row, or from a
// step whose cut was set by hand, the n-th step of a run holds the run's
// first amount less n times the amount per step (never below 0), rounded to
// the nanogram. Counted from the run's start rather than step by step, a
// run of 0.1 mg cuts from 2 mg reaches exactly 0.5 mg at its 15th step,
// with no rounding carried from one step to the next.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "row.hpp"
#include "setup.hpp"

namespace vuo {

// Steps a plan of daily steps may have; other plans keep maxRows.
inline constexpr int kDailyStepLimit = 5000;

bool cutsByAmount(const Setup& setup);
// Days between the steps the method makes: 1 with daily steps, else the
// interval.
double stepDays(const Setup& setup);
// Most steps generation makes, and one extension appends.
int stepLimit(const Setup& setup);
// The percent method's cut per step: defaultRate, or with daily steps the
// daily cut that gives defaultRate over the interval,
// 100 × (1 − (1 − defaultRate ÷ 100)^(1 ÷ defaultInterval)).
double percentPerStep(const Setup& setup);
// The amount method's mg per step: cutAmountMg, or cutAmountMg ÷
// defaultInterval with daily steps.
double amountPerStep(const Setup& setup);

// The cut in percent that takes `previous` to `target` as amountAfterCut
// computes it: the nearest it can come, exactly where the doubles allow.
double cutMaking(double previous, double target);

// Whether each row's cut is the one the method gives it (true) or was set
// otherwise (by hand, or under another setting). The Initial row and a
// percent plan's rows: false.
std::vector<bool> cutsByMethod(const Rows& rows, const Setup& setup);

// Amounts and pill weights recomputed from position `from` to the end, as
// recalculateFromRow does, except that in an amount plan each row marked in
// `byMethod` (one entry per row) takes the method's cut again from the
// amounts before it: the steps after an edited cut follow the method.
Rows followMethod(std::size_t from, Rows rows, const std::vector<bool>& byMethod,
                  const Setup& setup);

// The method's steps one after another: the run a row list ends in, and the
// cut of each next step.
class MethodSteps {
 public:
  // The run the rows end in, each row after the first judged by whether its
  // cut is the one the method gives it.
  MethodSteps(const Rows& rows, const Setup& setup);
  // The cut in percent of the method's next step, after `previous` mg.
  double nextCut(double previous) const;
  // The next row, taken by the method or set otherwise (a run starts at it).
  void took(const Row& row, bool byMethod);
  // For each row after the first, whether the method made its cut.
  const std::vector<bool>& byMethod() const { return byMethod_; }

 private:
  double nextAmount() const;

  Setup setup_;
  double start_ = 0;  // the amount the run starts from
  double steps_ = 0;  // the run's steps so far
  std::vector<bool> byMethod_;
};

// The method in words, as the summary says it: "5% every 14 days", "0.1 mg
// every 14 days, in daily steps of 0.0071 mg".
std::string methodText(const Setup& setup);

}  // namespace vuo
