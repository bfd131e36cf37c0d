/*
 * Joins a tool's mark and the measured amount with one space; the cell stays empty when neither
 * applies.
 */
#include "tool_notes.hpp"

namespace vuo::cli {

std::string toolCell(const std::optional<StepCheck>& check, const std::string& measuredText) {
  std::string cell;
  if (check == StepCheck::Unmeasurable) cell = "NOT MEASURABLE";
  if (check == StepCheck::Coarse) cell = "coarse";
  if (!measuredText.empty()) cell += (cell.empty() ? "" : " ") + measuredText;
  return cell;
}

}  // namespace vuo::cli
