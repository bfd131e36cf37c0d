/*
 * Builds a schedule row by row, each amount computed from the row before it. generateRows and
 * adjustScheduleLength both grow the list through nextStep, while recalculateFromRow redoes
 * amounts in rows that exist. After a cut is edited, amounts have to be recomputed before the
 * length is adjusted, because the adjustment goes by the doses it finds in the rows.
 */
#include "schedule.hpp"

#include <string>

#include "js_text.hpp"

namespace vuo {

double amountAfterCut(double amount, double rate) {
  return amount - amount * rate / 100;
}

double pillWeightFor(double amount, const Setup& setup) {
  // Scales by the starting ratio: 7.125 mg of 7.5 mg in 200 mg of pills is 190 mg.
  return amount / setup.initialActiveDose * setup.initialPillWeight;
}

Row nextStep(const Row& last, double rate, const Setup& setup) {
  Row next;
  next.id = last.id + 1;
  next.isInitial = false;
  next.date = addDays(last.date, setup.defaultInterval);
  next.dosesPerDay = last.dosesPerDay;
  next.reductionPercent = rate;
  next.dose = amountAfterCut(last.dose, rate);
  next.pillWeight = pillWeightFor(next.dose, setup);
  return next;
}

std::optional<Rows> generateRows(const Setup& setup) {
  const MaybeDay firstDay = readIsoText(setup.startDate);
  if (!firstDay) return std::nullopt;

  Rows rows;
  rows.reserve(static_cast<std::size_t>(maxRows) + 1);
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

  // A starting amount already at or below the jump dose gives the Initial row alone.
  for (int i = 1; rows.back().dose > setup.jumpDose && i <= maxRows; ++i) {
    Row step = nextStep(rows.back(), setup.defaultRate, setup);
    if (step.dose < kAmountFloor) break;
    const bool reached = step.dose <= setup.jumpDose;
    // nextStep dated this row an interval after the Initial row, but the first cut falls on the
    // start date itself.
    if (i == 1) step.date = firstDay;
    // When the first cut also reaches the jump dose, it keeps the first-cut comment and gets no
    // jump marker.
    step.comment = i == 1 ? kFirstCutComment : reached ? kJumpMarker : "";
    rows.push_back(std::move(step));
    if (reached) break;
  }
  return rows;
}

Rows recalculateFromRow(std::size_t from, Rows rows, const Setup& setup) {
  for (std::size_t i = from; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (row.isInitial) {
      row.dose = setup.initialActiveDose;
      row.pillWeight = setup.initialPillWeight;
    } else if (i > 0) {
      // Reads the amount the previous pass has just written, so rows must be handled from first to
      // last. Dates, percentages and comments stay as they are.
      row.dose = amountAfterCut(rows[i - 1].dose, row.reductionPercent);
      row.pillWeight = pillWeightFor(row.dose, setup);
    }
  }
  return rows;
}

namespace {

void removeJumpMarker(std::string& comment) {
  const std::size_t at = comment.find(kJumpMarker);
  if (at == std::string::npos) return;
  comment.erase(at, kJumpMarker.size());
  comment = std::string(trimJs(comment));
}

}  // namespace

Rows adjustScheduleLength(Rows rows, const Setup& setup) {
  if (rows.empty()) return rows;
  // Old markers go first, since the row that reaches the jump dose may have moved; the rest of
  // each comment is kept.
  for (Row& row : rows) removeJumpMarker(row.comment);

  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (row.isInitial || !(row.dose <= setup.jumpDose)) continue;
    rows.resize(i + 1);
    Row& last = rows.back();
    if (!last.comment.empty()) last.comment += ' ';
    last.comment += kJumpMarker;
    return rows;
  }

  rows.reserve(rows.size() + MAX_ROWS);
  for (int count = 0; rows.back().dose > setup.jumpDose && count < MAX_ROWS; ++count) {
    // A last row with a cut of 0 or less never gets down to the jump dose, so only the count ends
    // the loop.
    Row next = nextStep(rows.back(), rows.back().reductionPercent, setup);
    const bool reached = next.dose <= setup.jumpDose;
    if (reached) next.comment = kJumpMarker;
    rows.push_back(std::move(next));
    if (reached || rows.back().dose <= kAmountFloor) break;
  }
  return rows;
}

}  // namespace vuo
