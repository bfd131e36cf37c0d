/*
 * Builds the sentences that tell a user whether a scale or syringe can measure the steps of a
 * taper. Schedule-wide notes are worded from the counts in ScheduleStats, while the notes on one
 * row compare it with the row before. Both kinds of row note pack their figures into a CheckedStep
 * and share stepNote, with a ToolWords table supplying the wording for weighing or drawing.
 * Remedies come from the suggestions in ScheduleStats, and one that is absent is left out. Nothing
 * here changes its arguments, and the row notes are empty when there is nothing to say.
 */
#include "measuring_texts.hpp"

#include <cmath>
#include <vector>

#include "amount_text.hpp"
#include "number_format.hpp"
#include "number_reading.hpp"
#include "shown_values.hpp"
#include "tool_suggestions.hpp"

namespace vuo {
namespace {

// The words in `what` follow the count directly, so 1 gives "1 step too fine for your " and 2
// gives "2 steps too fine for your ".
std::string stepCount(double count, const char* what) {
  return numberText(count) + (count == 1 ? " step " : " steps ") + what;
}

// The counts of one tool's failing steps, or that every step is measurable.
std::string verdict(double coarse, double none, const std::string& coarseLimit, const char* tool) {
  if (coarse == 0 && none == 0) return "every step is measurable.";
  std::string text;
  // With 3 coarse, 1 unmeasurable and the limit "10 mg per dose" the text is "3 steps coarse (a
  // change under 10 mg per dose), 1 step NOT MEASURABLE (the scale shows no change)."
  if (coarse > 0) text += stepCount(coarse, "coarse (a change under ") + coarseLimit + ")";
  if (coarse > 0 && none > 0) text += ", ";
  if (none > 0) text += stepCount(none, "NOT MEASURABLE (the ") + tool + " shows no change)";
  return text + ".";
}

std::string syringeSize(const Setup& setup) {
  return numberText(setup.syringeSizeMl) + " ml syringe";
}

// The notes below also say "ten" in words, so a change of kStepsPerMeasurableChange needs a change
// of wording there too.
std::string tenSteps(double resolution) {
  return numberText(Resolution(resolution).multiple(kStepsPerMeasurableChange));
}

// The words of a step note that differ between weighing and drawing.
struct ToolWords {
  const char* hard;        // the coarse note's opening
  const char* cannotShow;  // the unmeasurable note's opening
  const char* amount;      // what changes from step to step
  const char* readings;    // ten of what the tool shows
  const char* reads;       // the tool's resolution, before the figure
  const char* measured;    // measured to the resolution, before the figure
  const char* unit;
};

// Filled by position, and the members share one type: entries in the wrong order would still
// compile. The "reads" and "measured" phrases end in a space because the figure follows at once.
constexpr ToolWords kScaleWords{"Hard to weigh",
                                "Your scale cannot show this step",
                                "the weight per dose",
                                "readings of your scale",
                                "your scale reads to ",
                                "Weighed to the nearest ",
                                "mg"};
constexpr ToolWords kSyringeWords{"Hard to measure",
                                  "Your syringe cannot show this step",
                                  "the liquid to remove",
                                  "marks of your syringe",
                                  "your syringe is marked every ",
                                  "Drawn to the nearest ",
                                  "ml"};

// Callers fill this by position, so the order of the members matters; swapping the two amounts
// would go unnoticed by the compiler.
struct CheckedStep {
  double previous = 0;  // the amount the tool measures, at the step before
  double current = 0;
  // The current amount as the tool can measure it; without it the note leaves out the sentence on
  // the real amount and cut.
  std::optional<double> measured;
  std::optional<StepCheck> check;
  std::optional<double> actualCutPercent;
};

// Waiting twice as long and cutting twice as much doubles the change.
bool doublingHelps(const CheckedStep& step, const Resolution& tool) {
  // From 100 to 95 the doubled step ends at 100 + 2 × (−5) = 90, a change of 10. The remedy is
  // offered only if that is fully measurable; a step that would still be coarse does not count.
  const double doubled = step.previous + 2 * (step.current - step.previous);
  return checkStep(step.previous, doubled, true, tool) == StepCheck::Ok;
}

std::string stepNote(const CheckedStep& step, const ProcessedRow& row, const Resolution& tool,
                     const ToolWords& words, std::vector<std::string> remedies) {
  // A missing check differs from both values, so it gives no note, just as a measurable step does.
  if (step.check != StepCheck::Coarse && step.check != StepCheck::Unmeasurable) return "";
  const std::string unit = std::string(" ") + words.unit;
  const std::string change = amountText(std::abs(step.current - step.previous), 0) + unit;
  const std::string resolution = numberText(tool.step()) + unit;
  std::string note;
  if (step.check == StepCheck::Coarse) {
    note = std::string(words.hard) + ": " + words.amount + " changes by " + change +
           ", less than ten " + words.readings + " (" + tenSteps(tool.step()) + unit + ").";
  } else {
    note = std::string(words.cannotShow) + ": " + words.amount + " changes by " + change +
           ", and " + words.reads + resolution + ".";
  }
  if (step.measured) {
    note += std::string(" ") + words.measured + resolution + " it is " +
            numberText(*step.measured) + unit;
    if (step.actualCutPercent) {
      const std::string actual = cutText(*step.actualCutPercent);
      const std::string planned = cutText(row.reductionPercent);
      // The texts are compared, not the numbers: two cuts that differ only beyond the shown digits
      // would otherwise read as a figure "not" itself.
      note += ": the real cut is " + actual + (actual == planned ? "" : ", not " + planned);
    }
    note += ".";
  }
  // Added after the caller's remedies, so it is named last.
  if (doublingHelps(step, tool))
    remedies.emplace_back("waiting twice as long and cutting twice as much");
  if (!remedies.empty()) {
    note += " What would help: " + remedies[0];
    for (std::size_t i = 1; i < remedies.size(); ++i) note += ", or " + remedies[i];
    note += ".";
  }
  return note;
}

}  // namespace

// A resolution alone is not enough: with showDryTaper off the scale counts as unused.
bool scaleInUse(const Setup& setup) {
  return setup.showDryTaper && Resolution(setup.scaleResolutionMg).isSet();
}

// Either figure is enough, so syringeNote has to cope with a size but no graduation, and the
// reverse.
bool syringeInUse(const Setup& setup) {
  return setup.useLiquidMethod &&
         (Resolution(setup.liquidResolutionMl).isSet() || setup.syringeSizeMl > 0);
}

std::optional<std::string> measuredFigure(const std::string& shownAmount,
                                          const std::optional<double>& measured) {
  // Compares with the amount as shown, after its rounding, so that the same figure is not written
  // twice: "12.5" with 12.5 measured gives none, with 12 measured it gives "12". A shown text that
  // does not read as a number counts as different.
  if (!measured || readDecimal(shownAmount) == measured) return std::nullopt;
  return numberText(*measured);
}

std::string tooFineText(double steps, std::string_view tool) {
  return stepCount(steps, "too fine for your ") + std::string(tool);
}

std::string hardToMeasureText(double steps, std::string_view tool) {
  return stepCount(steps, "hard to measure with your ") + std::string(tool);
}

// Does not check that a scale is set; scaleInUse answers that.
std::string scaleNote(const Setup& setup, const ScheduleStats& stats) {
  const double scale = setup.scaleResolutionMg;
  std::string note =
      "Scale reads to " + numberText(scale) + " mg: " +
      verdict(stats.dryCoarseSteps, stats.dryNoneSteps, tenSteps(scale) + " mg per dose", "scale");
  if (stats.suggestedScaleResolutionMg) {
    // The advice on liquid below is for failing steps with no suggested scale; when no step fails
    // and nothing is suggested, the note ends with the verdict.
    note += " A scale reading to " + numberText(*stats.suggestedScaleResolutionMg) +
            " mg measures every step.";
  } else if (stats.dryCoarseSteps + stats.dryNoneSteps > 0) {
    note +=
        " No household scale weighs every step; measuring the dose from liquid is the usual "
        "remedy.";
  }
  return note;
}

std::string syringeNote(const Setup& setup, const ScheduleStats& stats) {
  const double graduation = setup.liquidResolutionMl;
  const bool graduated = Resolution(graduation).isSet();
  std::string note = graduated ? "Syringe graduation " + numberText(graduation) + " ml" : "Syringe";
  if (setup.syringeSizeMl > 0)
    note += (graduated ? ", " : " of ") + syringeSize(setup) + ": ";
  else
    note += ": ";
  // The steps the graduation alone finds coarse, and those the draws make so.
  const double manyDraws = stats.liquidManyDrawsSteps;
  // liquidCoarseSteps includes the steps that are coarse for their draws, which get their own
  // clause below. With 5 coarse steps, 2 of them for draws, 3 are reported here, so that those 2
  // are not blamed on the graduation.
  const double coarse = stats.liquidCoarseSteps - stats.liquidCoarseForDrawsSteps;
  // Returns before the suggestions, so none is added to a schedule without failing steps.
  if (coarse + stats.liquidNoneSteps + manyDraws == 0) return note + "every step is measurable.";
  if (coarse + stats.liquidNoneSteps > 0) {
    note += verdict(coarse, stats.liquidNoneSteps, tenSteps(graduation) + " ml a day", "syringe");
    // verdict ends its text with a full stop; it becomes a semicolon so that the clause on draws
    // continues the sentence.
    if (manyDraws > 0) note.back() = ';';
  }
  if (manyDraws > 0) {
    if (coarse + stats.liquidNoneSteps > 0) note += " ";
    note += stepCount(manyDraws, "take more than ") + numberText(kMaxDraws) + " draws.";
  }
  // These three suggestions are independent of one another, so several may follow.
  if (stats.suggestedLiquidMl) {
    note += " Preparing " + numberText(*stats.suggestedLiquidMl) +
            " ml of liquid gives every step ten marks of the syringe.";
  }
  if (stats.suggestedGraduationMl) {
    note += " A syringe marked every " + numberText(*stats.suggestedGraduationMl) +
            " ml measures every step.";
  }
  if (stats.suggestedSyringeMl) {
    note += " A " + numberText(*stats.suggestedSyringeMl) + " ml syringe draws every step in " +
            numberText(kMaxDraws) + " draws or fewer.";
  }
  return note;
}

std::string drawsNote(const ProcessedRow& row, const Setup& setup, const ScheduleStats& stats) {
  // The count is optional and is read below, so the flag alone is not enough.
  if (!row.tooManyDraws || !row.draws) return "";
  std::string note = numberText(*row.draws) + " draws of your " + syringeSize(setup) +
                     ": more than " + numberText(kMaxDraws) +
                     " draws are hard to measure reliably, each adds its error.";
  if (stats.suggestedSyringeMl) {
    note += " What would help: a " + numberText(*stats.suggestedSyringeMl) + " ml syringe.";
  }
  return note;
}

// The check and measured amount are taken from the row as already computed. Measuring from liquid
// is offered unconditionally, so a note from here has at least one remedy.
std::string dryStepNote(const ProcessedRow& previous, const ProcessedRow& row, const Setup& setup,
                        const ScheduleStats& stats) {
  // Dissolved, a small weight becomes a volume large enough to draw.
  std::vector<std::string> remedies{"measuring the dose from liquid"};
  if (stats.suggestedScaleResolutionMg) {
    remedies.push_back("a scale that reads to " + numberText(*stats.suggestedScaleResolutionMg) +
                       " mg");
  }
  return stepNote({previous.pillPerServing, row.pillPerServing, row.pillPerServingMeasured,
                   row.dryCheck, row.dryActualCutPercent},
                  row, Resolution(setup.scaleResolutionMg), kScaleWords, std::move(remedies));
}

// Unlike the dry note, this one may have no remedy at all, and stepNote then leaves out its "What
// would help" sentence.
std::string liquidStepNote(const ProcessedRow& previous, const ProcessedRow& row,
                           const Setup& setup, const ScheduleStats& stats) {
  std::vector<std::string> remedies;
  if (stats.suggestedLiquidMl) {
    remedies.push_back("preparing " + numberText(*stats.suggestedLiquidMl) + " ml of liquid");
  }
  if (stats.suggestedGraduationMl) {
    remedies.push_back("a syringe marked every " + numberText(*stats.suggestedGraduationMl) +
                       " ml");
  }
  // The check is made afresh from the two volumes because a step that is coarse only for its many
  // draws must not be told that its change is too small. The third argument says whether the dose
  // itself changed between the rows.
  const Resolution graduation(setup.liquidResolutionMl);
  // The graduation's own judgement; the draws are said apart.
  const std::optional<StepCheck> check =
      checkStep(previous.liquidRemove, row.liquidRemove, row.dose != previous.dose, graduation);
  std::string note = stepNote({previous.liquidRemove, row.liquidRemove, row.liquidRemoveMeasured,
                               check, row.liquidActualCutPercent},
                              row, graduation, kSyringeWords, std::move(remedies));
  const std::string draws = drawsNote(row, setup, stats);
  // The line break is added only between two notes; either may stand alone, and the result is
  // empty when both are.
  if (!note.empty() && !draws.empty()) note += "\n";
  return note + draws;
}

}  // namespace vuo
