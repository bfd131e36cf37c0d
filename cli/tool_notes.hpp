// What the user's scale and syringe make of the schedule, in the printed
// table: a column of marks and measured amounts beside the amount each tool
// measures, and a closing line per tool.
#pragma once

#include <optional>
#include <string>

#include "engine/derived.hpp"

namespace vuo::cli {

// The mark of a step the tool measures coarsely or not at all, then the
// measured amount where it differs from the amount as the table shows it.
std::string toolCell(const std::string& shownAmount, const std::optional<double>& measured,
                     const std::optional<StepCheck>& check);

// "Scale reads to 1 mg: …" and "Syringe graduation 0.1 ml: …": how many
// steps are coarse or not measurable, and what would measure every step.
std::string scaleNote(const Setup& setup, const ScheduleStats& stats);
std::string syringeNote(const Setup& setup, const ScheduleStats& stats);

}  // namespace vuo::cli
