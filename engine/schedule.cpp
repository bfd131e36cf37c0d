/*
 * Builds a taper row by row and later repairs its amounts and its end. Each new step comes from
 * nextStep, which derives the amount from the row before it and the pill weight from that amount.
 * generateRows starts from the Setup alone, while adjustScheduleLength works on existing rows and
 * trusts their amounts, so after an edited cut recalculateFromRow has to run first.
 */
#include "schedule.hpp"

#include <cmath>
#include <string>

#include "cut_method.hpp"
#include "js_text.hpp"

namespace vuo {

bool reachesJumpDose(double dose, const Setup& setup) {
  constexpr double kRoundings = 1e-12;
  return dose <= setup.jumpDose + std::abs(setup.jumpDose) * kRoundings;
}

double amountAfterCut(double amount, double rate) {
  return amount - amount * rate / 100;
}

double pillWeightFor(double amount, const Setup& setup) {
  // Keeps the starting ratio of pills to active ingredient: with 7.5 mg in 200 mg of pills, 7.125
  // mg needs 190 mg. The initial dose is the divisor, so at 0 the result is not finite.
  return amount / setup.initialActiveDose * setup.initialPillWeight;
}

Row nextStep(const Row& last, double rate, const Setup& setup) {
  Row next;
  next.id = last.id + 1;
  next.isInitial = false;
  next.date = addDays(last.date, stepDays(setup));
  next.dosesPerDay = last.dosesPerDay;
  next.reductionPercent = rate;
  next.dose = amountAfterCut(last.dose, rate);
  next.pillWeight = pillWeightFor(next.dose, setup);
  return next;
}

std::optional<Rows> generateRows(const Setup& setup) {
  const MaybeDay firstDay = readIsoText(setup.startDate);
  if (!firstDay) return std::nullopt;

  const int limit = stepLimit(setup);
  const bool byAmount = cutsByAmount(setup);
  Rows rows;
  rows.reserve(static_cast<std::size_t>(limit) + 1);
  Row initial;
  initial.id = 0;
  initial.isInitial = true;
  initial.date = addDays(*firstDay, -1);
  initial.dosesPerDay = setup.initialDosesPerDay;
  initial.reductionPercent = 0;
  initial.dose = setup.initialActiveDose;
  initial.pillWeight = setup.initialPillWeight;
  initial.comment = kInitialComment;
  rows.push_back(std::move(initial));

  MethodSteps steps(rows, setup);
  // A starting dose already at the jump dose leaves the Initial row alone.
  for (int i = 1; !reachesJumpDose(rows.back().dose, setup) && i <= limit; ++i) {
    Row step = nextStep(rows.back(), steps.nextCut(rows.back().dose), setup);
    const bool reached = reachesJumpDose(step.dose, setup);
    // A fixed amount reaches 0 in the end: that step stops the plan.
    if (step.dose < kAmountFloor && !(byAmount && reached)) break;
    steps.took(step, true);
    // nextStep counted from the Initial row, a day before the start, so at 14 days step 1 would
    // fall 13 days late. Later steps count from the corrected date.
    if (i == 1) step.date = firstDay;
    // Step 1 keeps the first-cut text even when it also reaches the jump dose.
    step.comment = i == 1 ? kFirstCutComment : reached ? kJumpMarker : "";
    rows.push_back(std::move(step));
    if (reached) break;
  }
  return rows;
}

void recomputeAmount(Rows& rows, std::size_t position, const Setup& setup) {
  Row& row = rows[position];
  if (row.isInitial) {
    row.dose = setup.initialActiveDose;
    row.pillWeight = setup.initialPillWeight;
  } else if (position > 0) {
    row.dose = amountAfterCut(rows[position - 1].dose, row.reductionPercent);
    row.pillWeight = pillWeightFor(row.dose, setup);
  }
}

Rows recalculateFromRow(std::size_t from, Rows rows, const Setup& setup) {
  // Must run in ascending order, since each row's amount is cut from the one just recomputed
  // before it.
  for (std::size_t i = from; i < rows.size(); ++i) recomputeAmount(rows, i, setup);
  return rows;
}

namespace {

void removeJumpMarker(std::string& comment) {
  const std::size_t at = comment.find(kJumpMarker);
  if (at == std::string::npos) return;
  comment.erase(at, kJumpMarker.size());
  // Trimming drops the space that joined the marker to the user's text, so repeated adjustments do
  // not pile up spaces.
  comment = std::string(trimJs(comment));
}

}  // namespace

Rows adjustScheduleLength(Rows rows, const Setup& setup) {
  if (rows.empty()) return rows;
  // Old markers go first, because after a recalculation a marked row may lie above the jump dose
  // or no longer be the first to reach it.
  for (Row& row : rows) removeJumpMarker(row.comment);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (row.isInitial || !reachesJumpDose(row.dose, setup)) continue;
    rows.resize(i + 1);
    Row& last = rows.back();
    if (!last.comment.empty()) last.comment += ' ';
    last.comment += kJumpMarker;
    return rows;
  }

  const int limit = stepLimit(setup);
  const bool byAmount = cutsByAmount(setup);
  std::optional<MethodSteps> steps;
  if (byAmount) steps.emplace(rows, setup);
  rows.reserve(rows.size() + static_cast<std::size_t>(limit));
  for (int count = 0; !reachesJumpDose(rows.back().dose, setup) && count < limit; ++count) {
    // A percent plan repeats the last row's rate; at 0 or below the amount never falls, and the
    // limit ends the loop.
    const double rate = byAmount ? steps->nextCut(rows.back().dose) : rows.back().reductionPercent;
    Row next = nextStep(rows.back(), rate, setup);
    const bool reached = reachesJumpDose(next.dose, setup);
    if (reached) next.comment = kJumpMarker;
    if (byAmount) steps->took(next, true);
    rows.push_back(std::move(next));
    // With a jump dose of 0, percent cuts only approach it, so the floor ends the extension.
    if (reached || rows.back().dose <= kAmountFloor) break;
  }
  return rows;
}

}  // namespace vuo
