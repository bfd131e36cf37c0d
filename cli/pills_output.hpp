// The tablets a plan takes, as a pharmacy fills them: for each step and for
// the whole plan, how many tablets of each strength.
#pragma once

#include <optional>
#include <string>

#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo::cli {

// A line on the tablets on hand, a table of the steps (step, date, days,
// tablets) and the whole plan's line; none when the plan has no tablets set.
std::optional<std::string> pillsText(const Setup& setup, const Rows& rows);

// {"onHand", "steps": [{"step", "date", "days", "tablets": [{"strengthMg",
// "count"}], "text"}], "plan": [...], "planText"}; none as pillsText.
std::optional<std::string> pillsJson(const Setup& setup, const Rows& rows);

}  // namespace vuo::cli
