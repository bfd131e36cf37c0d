// What the user's scale and syringe make of the schedule, in the printed
// table: a column of marks and measured amounts beside the amount each tool
// measures (the closing lines are the core's scaleNote and syringeNote).
#pragma once

#include <optional>
#include <string>

#include "engine/derived.hpp"

namespace vuo::cli {

// The mark of a step the tool measures coarsely or not at all, then the
// measured amount where it differs from the amount as the table shows it.
std::string toolCell(const std::string& shownAmount, const std::optional<double>& measured,
                     const std::optional<StepCheck>& check);

}  // namespace vuo::cli
