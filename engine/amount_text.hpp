// How an amount (mg or ml) is written for a person who measures it out: a
// rounded figure that never reads as 0 or as a neighbouring step's figure
// when it is not, and a mark instead of a number when there is no value.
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

// fixedText's figure (Number.prototype.toFixed) for 0 to kMaxAmountDecimals
// decimals, worked out with integers: writing each double's exact expansion,
// as fixedText does for any number of decimals, would take the better part
// of a second for the figures of a long plan at every edit. kNotAvailable
// for a value that is not finite.
std::string figureText(double value, int decimals);

// Fixed-point text with at least `minDecimals` places and as many more as
// two significant digits need (at most kMaxAmountDecimals), so the figure is
// never more than 5 % off: 95 mg stays "95", 4.75 mg becomes "4.8" and
// 0.0123 ml "0.012" where the column shows whole numbers or two decimals.
// A value that rounds to 0 even at kMaxAmountDecimals keeps `minDecimals`;
// a value that is not finite gives kNotAvailable.
std::string amountText(double value, int minDecimals);

// A column of amounts, one per step in table order, each as amountText
// writes it, except that two neighbours whose figures would read the same
// while their values differ both get as many more decimals as tell them
// apart (up to kMaxAmountDecimals): with 5 % cuts, 14.24 and 13.53 mg are
// "14.2" and "13.5", not "14" twice.
std::vector<std::string> amountColumn(const std::vector<double>& values, int minDecimals);

}  // namespace vuo
