// How an amount (mg or ml) is written for a person who measures it out: a
// rounded figure that never reads as 0 or as a neighbouring step's figure
// when it is not, a column that never reads as rising where the amounts
// fall, and a mark instead of a number when there is no value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vuo {

// Written where a value has no finite result (a starting amount of 0, fewer
// than one dose a day): it must never read as a number one could measure.
inline constexpr std::string_view kNotAvailable = "n/a";

// Most decimals an amount is given: beyond them no scale or syringe reads.
inline constexpr int kMaxAmountDecimals = 4;

// Amounts come out of a few operations on typed decimals, each off by about
// 1e-16 of the value: a count of decimal units (of a figure's last decimal,
// or of a scale's or syringe's reading steps) within this margin of a half
// or a whole is taken as that half or whole. A billionth of the count, far
// below anything a person can measure, and never more than a thousandth of
// a unit, so no count large enough to hold a real fraction is moved. The
// same margin for figures and for readings, so both round a half alike.
double decimalNoise(double units);

// The value with 0 to kMaxAmountDecimals decimals, rounded half away from
// zero as a person rounds the decimal: amounts come out of a few operations
// on typed decimals, so 121.5 may be held as 121.49999999999999, and a value
// within a billionth of a half counts as that half (the measuring tools'
// readings round the same way). Worked out with integers: a long plan's
// figures are written at every edit. kNotAvailable for a value that is not
// finite; larger decimals or values past 1e15 as fixedText writes them.
std::string figureText(double value, int decimals);

// Fixed-point text with at least `minDecimals` places and as many more as
// two significant digits need (at most kMaxAmountDecimals), so the figure is
// never more than 5 % off: 95 mg stays "95", 4.75 mg becomes "4.8" and
// 0.0123 ml "0.012" where the column shows whole numbers or two decimals.
// A value that rounds to 0 even at kMaxAmountDecimals keeps `minDecimals`;
// a value that is not finite gives kNotAvailable.
std::string amountText(double value, int minDecimals);

// A column of amounts, one per step in table order. Each figure has what
// amountText gives it and more where needed:
// - two neighbours whose figures would read the same while their values
//   differ get as many more decimals as tell them apart (up to
//   kMaxAmountDecimals): with 5 % cuts, 17.48 and 16.61 mg are "17.5" and
//   "16.6", not "17" twice;
// - along a run of falling amounts the decimals never drop (and along a run
//   of rising ones they never grow), so each run reads with one number of
//   decimals from where it needs them on;
// - where the decimals change, a falling amount never reads as higher than
//   the figure before it (nor a rising one as lower): "10.9, 11, 10.4"
//   becomes "10.9, 10.7, 10.4".
std::vector<std::string> amountColumn(const std::vector<double>& values, int minDecimals);

// A step's cut in percent, without the sign "%": one decimal as the table
// shows cuts, more (at most kMaxAmountDecimals) where one decimal gives less
// than two significant digits, without trailing zeros past the first
// decimal: 5 is "5.0", 4.75 "4.8", 0.04 "0.04", 0.045 "0.045". A cut that is
// not 0 never reads as 0: one too small for the most decimals is "<0.0001"
// (">-0.0001" for an increase that small).
std::string cutFigure(double percent);

// Whether `amount` reads as `figure`, a figure of the table, written with
// its decimals: 6.77 and 6.768 read as "6.77", so a dose typed as the
// table shows it is the plan's dose.
bool readsAs(double amount, std::string_view figure);

}  // namespace vuo
