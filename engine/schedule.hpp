// Building a taper schedule, recomputing its amounts after a cut changed, and
// trimming or extending it to the jump dose.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "row.hpp"
#include "setup.hpp"

namespace vuo {

// Highest step number generation makes, and most rows one call of
// adjustScheduleLength appends: 1000 steps plus the Initial row (plans of
// daily steps have their own limit, cut_method.hpp).
inline constexpr int maxRows = 1000;
// Generation stops before a step whose amount falls below it; extension
// appends the step that falls to or below it and then stops.
inline constexpr double kAmountFloor = 0.0001;

inline constexpr std::string_view kInitialComment = "Initial Amount";
inline constexpr std::string_view kFirstCutComment = "\u2190 First cut";
inline constexpr std::string_view kJumpMarker = "\u2190 Jump dose reached";

// Whether a daily amount is at or below the jump dose, equal counting as
// reached. An amount above it by no more than floating-point roundings (a
// trillionth of it) is equal: cut by fixed amounts, 1.3 mg less 0.7 mg is
// 0.6000000000000001, which is 0.6.
bool reachesJumpDose(double dose, const Setup& setup);

// The amount after a cut of `rate` percent, and the pill weight that carries
// it. Every amount of the engine is computed by these two, in this order.
double amountAfterCut(double amount, double rate);
double pillWeightFor(double amount, const Setup& setup);

// The step after `last`: one step of the method later (stepDays), its amount
// cut by `rate` percent, with the last row's doses per day, no comment and
// no diary.
Row nextStep(const Row& last, double rate, const Setup& setup);

// A new schedule: the Initial row on the day before the start date, then a
// step each defaultInterval days (each day with daily steps), each cut by
// the plan's method (cut_method.hpp), until the jump dose is reached (at
// most stepLimit steps). None when the start date is not a calendar day.
std::optional<Rows> generateRows(const Setup& setup);

// The amount and pill weight of the row at `position` from the row before it
// and its own cut (the Initial row's from the Setup); a step row in first
// position keeps its own.
void recomputeAmount(Rows& rows, std::size_t position, const Setup& setup);

// Amounts and pill weights recomputed from position `from` to the end, each
// row with its own cut.
Rows recalculateFromRow(std::size_t from, Rows rows, const Setup& setup);

// Cut after the first step at or below the jump dose, or extended until one
// reaches it (at most stepLimit rows per call): a percent plan's steps at
// the last row's own rate, an amount plan's by its method.
Rows adjustScheduleLength(Rows rows, const Setup& setup);

}  // namespace vuo
