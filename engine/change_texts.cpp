/*
 * Builds the sentences for a hold and an increase from two lists read side by side: `rows` gives
 * the numbers, `shown` the step, date and dose as text. Both must hold the same rows in the same
 * order, with `position` inside them.
 */
#include "change_texts.hpp"

#include "number_format.hpp"
#include "plan_standing.hpp"

namespace vuo {
namespace {

std::string stepAndDate(const ShownRow& shown) {
  return "Step " + shown.step + " (" + shown.date + ")";
}

std::string days(double count) {
  return numberText(count) + (count == 1 ? " day" : " days");
}

}  // namespace

std::string holdText(const Rows& rows, const std::vector<ShownRow>& shown, std::size_t position,
                     const Setup& setup) {
  const ShownRow& step = shown[position];
  // No later row ends the last step, so a last row that keeps its amount is given no length.
  const bool last = position + 1 == rows.size();
  const double held = stepInterval(rows, position, setup);
  if (rows[position].reductionPercent == 0) {
    std::string text = stepAndDate(step) + " keeps " + step.dose + " mg a day";
    return last ? text : text + " for " + days(held);
  }
  // The difference is printed without a look at its sign, so this wording fits a step held longer
  // than the interval: 21 − 14 gives "7 more".
  return stepAndDate(step) + ": " + step.dose + " mg a day held " + days(held) + ", " +
         numberText(held - setup.defaultInterval) + " more than the plan's " +
         numberText(setup.defaultInterval);
}

std::string increaseText(const Rows& rows, const std::vector<ShownRow>& shown,
                         std::size_t position) {
  const ShownRow& step = shown[position];
  // An increase is stored as a negative cut: −9.7 is turned to 9.7 here.
  return stepAndDate(step) + " raised the daily amount by " +
         cutText(-rows[position].reductionPercent) + " to " + step.dose + " mg";
}

}  // namespace vuo
