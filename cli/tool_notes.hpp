// What the user's scale and syringe make of the schedule, in the printed
// table: a column of marks and measured amounts beside the amount each tool
// measures (the closing lines are the core's scaleNote and syringeNote).
#pragma once

#include <optional>
#include <string>

#include "engine/step_check.hpp"

namespace vuo::cli {

// The mark of a step the tool measures coarsely or not at all, then the
// measured amount where it reads otherwise than the amount ("≈ 17 mg").
std::string toolCell(const std::optional<StepCheck>& check, const std::string& measuredText);

}  // namespace vuo::cli
