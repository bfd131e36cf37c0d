// Building a taper schedule, recomputing its amounts after a cut changed, and
// trimming or extending it to the jump dose.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "row.hpp"
#include "setup.hpp"

namespace vuo {

// Highest step number generation makes: 1000 steps plus the Initial row.
inline constexpr int maxRows = 1000;
// Most rows one call of adjustScheduleLength appends.
inline constexpr int MAX_ROWS = 1000;
// Generation stops before a step whose amount falls below it; extension
// appends the step that falls to or below it and then stops.
inline constexpr double kAmountFloor = 0.0001;

inline constexpr std::string_view kInitialComment = "Initial Amount";
inline constexpr std::string_view kFirstCutComment = "\u2190 First cut";
inline constexpr std::string_view kJumpMarker = "\u2190 Jump dose reached";

// The amount after a cut of `rate` percent, and the pill weight that carries
// it. Every amount of the engine is computed by these two, in this order.
double amountAfterCut(double amount, double rate);
double pillWeightFor(double amount, const Setup& setup);

// The step after `last`: one defaultInterval later, its amount cut by `rate`
// percent, with the last row's doses per day, no comment and no diary.
Row nextStep(const Row& last, double rate, const Setup& setup);

// A new schedule: the Initial row on the day before the start date, then a
// step every defaultInterval days, each defaultRate percent lower, until the
// jump dose is reached. None when the start date is not a calendar day.
std::optional<Rows> generateRows(const Setup& setup);

// Amounts and pill weights recomputed from position `from` to the end.
Rows recalculateFromRow(std::size_t from, Rows rows, const Setup& setup);

// Cut after the first step at or below the jump dose, or extended with steps
// at the last row's own rate until one reaches it (at most MAX_ROWS per call).
Rows adjustScheduleLength(Rows rows, const Setup& setup);

}  // namespace vuo
