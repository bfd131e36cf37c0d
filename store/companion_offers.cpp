/*
 * Words the offers to hold the current step or to continue from the amount actually taken. Each
 * offer first has the engine make the edited rows, then compares them with the plan in view to
 * name the dates that move; when the engine gives no rows, there is no offer to describe. The plan
 * itself is not changed here: the continue offer carries its new rows, while the hold preview
 * carries texts and whether a hold is possible.
 */
#include "companion_offers.hpp"

#include "engine/amount_text.hpp"
#include "engine/companion.hpp"
#include "engine/derived.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_day.hpp"

namespace vuo {
namespace {

std::string dateText(const PlanInView& plan, const MaybeDay& day) {
  return shownDate(day, plan.setup.dateFormat);
}

std::string stepName(const Rows& rows, std::size_t position) {
  return "step " + numberText(rows[position].id);
}

std::string days(double count) {
  return numberText(count) + (count == 1 ? " day" : " days");
}

// "the plan ends on 5th Mar 2028 instead of 27th Feb 2028".
std::string newEnd(const PlanInView& plan, const Rows& after) {
  // Both row lists must hold at least one row, since the end is read from the last one.
  const MaybeDay was = plan.rows.back().date;
  const MaybeDay now = after.back().date;
  if (was == now) return "the plan still ends on " + dateText(plan, now);
  return "the plan ends on " + dateText(plan, now) + " instead of " + dateText(plan, was);
}

// "6.5 mg on 18th Mar 2026, 6.4 mg on 19th Mar 2026 and 6.6 mg on …".
std::string takenDays(const PlanInView& plan, const std::vector<TakenDay>& taken) {
  // Commas between the days and "and" before the last; with two days there is just the "and".
  std::string text;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (i > 0) text += i + 1 == taken.size() ? " and " : ", ";
    text += numberText(taken[i].takenMg) + " mg on " + dateText(plan, taken[i].day);
  }
  return text;
}

std::string capitalised(std::string text) {
  // 32 is the distance between small and capital letters in ASCII; a text starting with anything
  // else stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

}  // namespace

std::string holdSeenText(const PlanInView& plan) {
  // Checked before the step is looked up, so the sentence is built only when there is a rise to
  // report.
  const std::vector<SymptomRise> rises = symptomRises(plan.checkIns, plan.rows, plan.today);
  if (rises.empty()) return "";
  const PlanDay where = planDay(plan.rows, plan.today);
  std::string text = "Since " + stepName(plan.rows, where.position) + " began your ratings rose: ";
  for (std::size_t i = 0; i < rises.size(); ++i) {
    if (i > 0) text += ", ";
    text += rises[i].symptom + " from " + figureText(rises[i].beforeAverage, 1) + " to " +
            figureText(rises[i].recentAverage, 1);
  }
  return text +
         " (the 7 days before the step against the last 7 days). Guidance suggests slowing down "
         "or pausing when symptoms are significant.";
}

HoldPreview holdPreview(const PlanInView& plan, double count) {
  HoldPreview out;
  // Set before the hold is tried, so a preview of an impossible hold still has its button text.
  out.buttonText =
      "Hold this step for " + numberText(count) + " more " + (count == 1 ? "day" : "days");
  const std::optional<Rows> after = holdStep(plan.rows, plan.today, count);
  if (!after) return out;
  out.possible = true;
  const PlanDay where = planDay(plan.rows, plan.today);
  // Used without a check of its own: it counts on a successful hold meaning that a later step
  // exists. The same position serves both row lists, as a hold moves dates and adds no row.
  const std::size_t next = *where.next;
  const std::string moves =
      "every later step moves " + days(count) + ", and " + newEnd(plan, *after) + ".";
  if (where.place == PlanDayPlace::BeforeStart) {
    out.effectText = "The first cut then comes on " + dateText(plan, (*after)[next].date) +
                     " instead of " + dateText(plan, plan.rows[next].date) + "; " + moves;
    return out;
  }
  // A step's last day is the day before the next step's date: if that date moves from 10th to 13th
  // March, the step lasts until the 12th instead of the 9th.
  out.effectText = capitalised(stepName(plan.rows, where.position)) + " then lasts until " +
                   dateText(plan, addDays((*after)[next].date, -1)) + " instead of " +
                   dateText(plan, addDays(plan.rows[next].date, -1)) + "; " + moves;
  return out;
}

std::optional<ContinueOffer> continueOffer(const PlanInView& plan) {
  const std::vector<TakenDay> taken =
      otherAmountsTaken(plan.checkIns, plan.rows, plan.shown, plan.today);
  if (taken.empty()) return std::nullopt;
  // The last of the days found sets the amount to continue from, even when the days before it
  // differ.
  const double amount = taken.back().takenMg;
  std::optional<Rows> after = continueFrom(plan.setup, plan.rows, plan.today, amount);
  if (!after) return std::nullopt;

  ContinueOffer out;
  bool samePlan = true;
  // The plan's figure is named only if it was the same on all these days; when a step change falls
  // between them, the sentence says "amounts" instead.
  for (const TakenDay& day : taken)
    samePlan = samePlan && day.plannedFigure == taken[0].plannedFigure;
  out.seenText = "Your check-ins show " + takenDays(plan, taken) + " instead of the plan's " +
                 (samePlan ? taken[0].plannedFigure + " mg a day." : "amounts.");
  const PlanDay where = planDay(plan.rows, plan.today);
  const bool beganToday = plan.rows[where.position].date == plan.today;
  // A position in the edited rows: a step that began today is changed in place, otherwise a new
  // row follows the step in effect.
  const std::size_t at = beganToday ? where.position : where.position + 1;
  const std::string amountText = numberText(amount) + " mg a day";
  const double interval = plan.setup.defaultInterval;
  const std::string pace =
      cutText(plan.setup.defaultRate) + (interval == 1 ? " every day" : " every " + days(interval));
  if (beganToday) {
    out.effectText = capitalised(stepName(*after, at)) + " then takes " + amountText +
                     " from today; the later steps are worked out again at " + pace + ", and " +
                     newEnd(plan, *after) + ".";
  } else {
    // The new step begins today, so the old one ends yesterday; the last step has no next date,
    // and so no earlier last day to compare with.
    std::string ends = "yesterday";
    if (where.next)
      ends += " instead of " + dateText(plan, addDays(plan.rows[*where.next].date, -1));
    out.effectText = "A new " + stepName(*after, at) + " then begins today at " + amountText +
                     ", " + stepName(plan.rows, where.position) + "'s last day becoming " + ends +
                     "; the later steps are worked out again at " + pace + ", and " +
                     newEnd(plan, *after) + ".";
  }
  out.buttonText = "Continue from " + numberText(amount) + " mg";
  // Moved last, because the texts above still read the edited rows.
  out.rows = std::move(*after);
  return out;
}

}  // namespace vuo
