#include "tool_notes.hpp"

#include "engine/measuring_texts.hpp"

namespace vuo::cli {

std::string toolCell(const std::string& shownAmount, const std::optional<double>& measured,
                     const std::optional<StepCheck>& check) {
  std::string cell;
  if (check == StepCheck::Unmeasurable) cell = "NOT MEASURABLE";
  if (check == StepCheck::Coarse) cell = "coarse";
  if (const std::optional<std::string> figure = measuredFigure(shownAmount, measured)) {
    cell += (cell.empty() ? "\u2248 " : " \u2248 ") + *figure;
  }
  return cell;
}

}  // namespace vuo::cli
