/*
 * Applies one user edit at a time to a copy of the rows, so the caller's plan stays as it was
 * whether the edit succeeds or is turned down. The row is found by its id or given by its position
 * and checked before it is changed. Edits to cuts, a deletion and a new jump dose pass the rows on
 * to the schedule and method functions, because amounts further down depend on them. Dates, doses
 * per day and comments are set without any recalculation.
 */
#include "step_edits.hpp"

#include <algorithm>
#include <cmath>

#include "cut_method.hpp"
#include "entered_text.hpp"
#include "js_text.hpp"
#include "number_format.hpp"
#include "schedule.hpp"
#include "setup_entry.hpp"
#include "setup_reading.hpp"

namespace vuo {
namespace {

std::optional<std::size_t> positionOf(const Rows& rows, double rowId) {
  const auto it =
      std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.id == rowId; });
  if (it == rows.end()) return std::nullopt;
  return static_cast<std::size_t>(it - rows.begin());
}

}  // namespace

std::optional<Rows> completeEdit(const Setup& setup, const Rows& rows, double rowId,
                                 EditField field, std::string_view entry) {
  const std::optional<std::size_t> at = positionOf(rows, rowId);
  if (!at) return std::nullopt;
  Rows next = rows;
  Row& row = next[*at];
  switch (field) {
    case EditField::ReductionPercent: {
      if (row.isInitial) return std::nullopt;
      row.reductionPercent = coerceCut(entry);
      // The cut typed is that step's own; the steps after it follow the method.
      std::vector<bool> byMethod = cutsByMethod(rows, setup);
      // The marks are taken from the rows as they were before the edit, so the typed cut cannot
      // influence which other steps count as the method's.
      byMethod[*at] = false;
      return adjustScheduleLength(followMethod(*at, std::move(next), byMethod, setup), setup);
    }
    case EditField::DosesPerDay:
      row.dosesPerDay = coerceWholeAtLeastOne(entry);
      return next;
    case EditField::Comment:
      row.comment = cleanEnteredText(entry, TextKind::Comment).text;
      return next;
  }
  // Reached only by a value that is none of the enumerators.
  return std::nullopt;
}

std::string_view dateRefusalMessage(DateRefusal refusal) {
  return refusal == DateRefusal::AfterPrevious ? "Date must be after the previous step"
                                               : "Date must be before the next step";
}

// Both neighbour tests are strict, so the neighbour's own day is refused too: between the 1st and
// the 15th, only the 2nd to the 14th pass. The previous row is tested first, so its refusal is the
// one reported if both would fail.
DateEdit changeDate(const Rows& rows, double rowId, CalendarDay candidate) {
  const std::optional<std::size_t> at = positionOf(rows, rowId);
  if (!at || rows[*at].isInitial) return {};
  // A neighbour without a date does not constrain the candidate.
  if (*at > 0 && rows[*at - 1].date && !(candidate > *rows[*at - 1].date)) {
    return {std::nullopt, DateRefusal::AfterPrevious};
  }
  if (*at + 1 < rows.size() && rows[*at + 1].date && !(candidate < *rows[*at + 1].date)) {
    return {std::nullopt, DateRefusal::BeforeNext};
  }
  Rows next = rows;
  next[*at].date = candidate;
  return {std::move(next), std::nullopt};
}

std::optional<Rows> addRow(const Setup& setup, const Rows& rows) {
  if (rows.empty()) return std::nullopt;
  Rows next = rows;
  // Unlike the cut edits, this does not adjust the length to the jump dose, so the result is
  // exactly one row longer.
  next.push_back(nextStep(rows.back(), MethodSteps(rows, setup).nextCut(rows.back().dose), setup));
  return next;
}

std::optional<Rows> deleteRow(const Setup& setup, const Rows& rows, double rowId) {
  const std::optional<std::size_t> at = positionOf(rows, rowId);
  if (!at || rowId == 0 || rows[*at].isInitial) return std::nullopt;
  Rows next = rows;
  next.erase(next.begin() + static_cast<std::ptrdiff_t>(*at));
  std::vector<bool> byMethod = cutsByMethod(rows, setup);
  // Erasing the same place from both lists keeps each mark with its row; otherwise every later
  // step would take its neighbour's mark. When the last step is deleted, the place handed on
  // equals the new row count.
  byMethod.erase(byMethod.begin() + static_cast<std::ptrdiff_t>(*at));
  return followMethod(*at, std::move(next), byMethod, setup);
}

std::optional<Rows> applyPercentToAllBelow(const Setup& setup, const Rows& rows,
                                           std::size_t position) {
  if (position >= rows.size() || rows[position].isInitial) return std::nullopt;
  const double percent = rows[position].reductionPercent;
  if (!std::isfinite(percent)) return std::nullopt;
  Rows next = rows;
  for (std::size_t i = position; i < next.size(); ++i) {
    if (!next[i].isInitial) next[i].reductionPercent = percent;
  }
  // Recalculating comes first, so that the length is adjusted to the amounts the new cuts give.
  return adjustScheduleLength(recalculateFromRow(position, std::move(next), setup), setup);
}

std::optional<Rows> fillDateIntervalBelow(const Setup&, const Rows& rows, std::size_t position,
                                          double interval) {
  // The negated comparison also refuses NaN.
  if (position >= rows.size() || !(interval >= 1) || interval != std::trunc(interval)) {
    return std::nullopt;
  }
  Rows next = rows;
  const MaybeDay start = rows[position].date;
  for (std::size_t i = position + 1; i < next.size(); ++i) {
    // Counted from the start date, not from the row before: an interval of 14 gives +14, +28 and
    // +42 days, whatever dates the rows held.
    next[i].date = addDays(start, static_cast<double>(i - position) * interval);
  }
  return next;
}

double dosesPerDayCount(const Row& row) {
  // Going through text applies the same rule a typed entry meets.
  return coerceWholeAtLeastOne(numberText(row.dosesPerDay));
}

std::optional<Rows> applyDosesPerDayToAllBelow(const Setup&, const Rows& rows,
                                               std::size_t position) {
  if (position >= rows.size()) return std::nullopt;
  const double count = dosesPerDayCount(rows[position]);
  Rows next = rows;
  for (std::size_t i = position; i < next.size(); ++i) next[i].dosesPerDay = count;
  return next;
}

std::optional<std::pair<Setup, Rows>> applyJumpDoseToSchedule(const Setup& setup, const Rows& rows,
                                                              std::string_view fieldText) {
  if (rows.empty()) return std::nullopt;
  // The looked-up field is dereferenced untested, so this name must remain one that
  // setupFieldNamed knows.
  Setup next = *readSetupValue(setup, *setupFieldNamed("jumpDose"), SetupValue::entry(fieldText));
  // Adjusted with the new Setup; the old one still holds the former jump dose.
  Rows adjusted = adjustScheduleLength(rows, next);
  return std::make_pair(std::move(next), std::move(adjusted));
}

}  // namespace vuo
