#include "tool_notes.hpp"

#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "engine/tool_suggestions.hpp"

namespace vuo::cli {
namespace {

std::string stepCount(double count, const char* what) {
  return numberText(count) + (count == 1 ? " step " : " steps ") + what;
}

// The counts of one tool's failing steps, or that every step is measurable.
std::string verdict(double coarse, double none, const std::string& coarseLimit, const char* tool) {
  if (coarse == 0 && none == 0) return "every step is measurable.";
  std::string text;
  if (coarse > 0) text += stepCount(coarse, "coarse (a change under ") + coarseLimit + ")";
  if (coarse > 0 && none > 0) text += ", ";
  if (none > 0) text += stepCount(none, "NOT MEASURABLE (the ") + tool + " shows no change)";
  return text + ".";
}

std::string tenSteps(double resolution) {
  return numberText(Resolution(resolution).multiple(kStepsPerMeasurableChange));
}

}  // namespace

std::string toolCell(const std::string& shownAmount, const std::optional<double>& measured,
                     const std::optional<StepCheck>& check) {
  std::string cell;
  if (check == StepCheck::Unmeasurable) cell = "NOT MEASURABLE";
  if (check == StepCheck::Coarse) cell = "coarse";
  if (measured && readDecimal(shownAmount) != measured) {
    cell += (cell.empty() ? "\u2248 " : " \u2248 ") + numberText(*measured);
  }
  return cell;
}

std::string scaleNote(const Setup& setup, const ScheduleStats& stats) {
  const double scale = setup.scaleResolutionMg;
  std::string note =
      "Scale reads to " + numberText(scale) + " mg: " +
      verdict(stats.dryCoarseSteps, stats.dryNoneSteps, tenSteps(scale) + " mg per dose", "scale");
  if (stats.suggestedScaleResolutionMg) {
    note += " A scale reading to " + numberText(*stats.suggestedScaleResolutionMg) +
            " mg measures every step.";
  } else if (stats.dryCoarseSteps + stats.dryNoneSteps > 0) {
    note += " Not even a scale reading to " + numberText(std::end(kScaleResolutionsMg)[-1]) +
            " mg measures every step.";
  }
  return note + "\n";
}

std::string syringeNote(const Setup& setup, const ScheduleStats& stats) {
  const double graduation = setup.liquidResolutionMl;
  std::string note = "Syringe graduation " + numberText(graduation) + " ml: " +
                     verdict(stats.liquidCoarseSteps, stats.liquidNoneSteps,
                             tenSteps(graduation) + " ml a day", "syringe");
  if (stats.suggestedLiquidMl) {
    note +=
        " Preparing " + numberText(*stats.suggestedLiquidMl) + " ml of liquid measures every step.";
  }
  return note + "\n";
}

}  // namespace vuo::cli
