// A typed amount taken that looks like a slip of the keys ("9" for a planned
// 0.90 mg) is asked about before it is kept: more than twice or under half
// the day's planned amount, or above the plan's starting amount.
#pragma once

#include <string>
#include <vector>

#include "engine/calendar_day.hpp"
#include "engine/row.hpp"
#include "engine/shown_values.hpp"

namespace vuo {

// More than this many times the planned amount, or less than its inverse.
inline constexpr double kSlipRatio = 2;

// "9 mg is 10 times today's planned 0.90 mg — save it as taken?"; empty
// when the amount looks like what was meant.
std::string takenAmountQuestion(const Rows& rows, const std::vector<ShownRow>& shown,
                                std::string_view dateFormat, CalendarDay day, CalendarDay today,
                                double takenMg);

}  // namespace vuo
