// The edits a user makes to a generated schedule. Each takes the plan's Setup
// and rows by value and returns the new rows (and, for the jump dose, the new
// Setup), or nothing when the edit does not apply: the row no longer exists,
// the plan has no rows, or a date is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calendar_day.hpp"
#include "row.hpp"
#include "setup.hpp"

namespace vuo {

// Fill-dates intervals offered by the date menu, in days.
inline constexpr int kFillDateIntervals[] = {1, 2, 3, 5, 7, 10, 14, 28, 35};

enum class EditField { ReductionPercent, DosesPerDay, Comment };

// Cut (clamped, recalculated, adjusted to the jump dose), doses per day (at
// least 1) or comment (cleaned and bounded: entered_text.hpp), from the
// entry text. A cut typed is that step's own; in an amount plan the steps
// after it whose cuts the method made follow the method again
// (cut_method.hpp). The Initial row's cut is never edited: none.
std::optional<Rows> completeEdit(const Setup& setup, const Rows& rows, double rowId,
                                 EditField field, std::string_view entry);

// --- Dates ---------------------------------------------------------------

enum class DateRefusal { AfterPrevious, BeforeNext };

std::string_view dateRefusalMessage(DateRefusal refusal);

struct DateEdit {
  std::optional<Rows> rows;            // the rows with the new date, when committed
  std::optional<DateRefusal> refusal;  // the message to show, when refused
};

// A new date for a row: after the previous row's date and before the next
// one's; other rows keep theirs. The Initial row's date (the baseline) is
// never edited: neither rows nor a refusal.
DateEdit changeDate(const Rows& rows, double rowId, CalendarDay candidate);

// --- Rows ----------------------------------------------------------------

// A new last row, one step of the method later and cut by it.
std::optional<Rows> addRow(const Setup& setup, const Rows& rows);

// Removes a step (never the Initial row) and recalculates from its place,
// the method's steps after it by the method.
std::optional<Rows> deleteRow(const Setup& setup, const Rows& rows, double rowId);

// --- Filling downward ----------------------------------------------------

// Every step row from `position` on gets the cut of the row at `position`;
// recalculated and adjusted. None from the Initial row, and for a cut
// without a finite value (it would leave no amount below it).
std::optional<Rows> applyPercentToAllBelow(const Setup& setup, const Rows& rows,
                                           std::size_t position);

// The row at `position` keeps its date; the row j places further gets that
// date plus j × interval days. None unless the interval is a whole number of
// days, at least 1: the dates must keep increasing.
std::optional<Rows> fillDateIntervalBelow(const Setup& setup, const Rows& rows,
                                          std::size_t position, double interval);

// A row's doses per day read as a whole number of at least 1, as the cell
// edit reads an entry: what filling downward from it sets.
double dosesPerDayCount(const Row& row);

// Every row from `position` on, itself included, gets the doses per day of
// the row at `position` (dosesPerDayCount).
std::optional<Rows> applyDosesPerDayToAllBelow(const Setup& setup, const Rows& rows,
                                               std::size_t position);

// The jump dose read from the field's text (empty or unreadable: 0.025), and
// the rows adjusted to it. The only edit that changes the Setup.
std::optional<std::pair<Setup, Rows>> applyJumpDoseToSchedule(const Setup& setup, const Rows& rows,
                                                              std::string_view fieldText);

}  // namespace vuo
