/*
 * Judges one change of amount by the tool's two readings first and by its distance in reading
 * steps second.
 */
#include "step_check.hpp"

#include <cmath>

namespace vuo {

std::optional<StepCheck> checkStep(double previous, double current, bool doseChanged,
                                   const Resolution& tool) {
  const std::optional<double> before = tool.readingOf(previous);
  const std::optional<double> after = tool.readingOf(current);
  if (!before || !after) return std::nullopt;
  if (doseChanged && *before == *after) return StepCheck::Unmeasurable;
  const double change = tool.inSteps(std::abs(current - previous));
  // No change at all is Ok; with a reading step of 1, going from 100 to 95 spans 5 steps and is
  // Coarse.
  if (change > 0 && change < kStepsPerMeasurableChange) return StepCheck::Coarse;
  return StepCheck::Ok;
}

}  // namespace vuo
