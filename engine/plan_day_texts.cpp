/*
 * Puts a PlanDay into sentences. The place chooses the wording, while position and next index
 * `rows` and `shown`, so all three must come from the same schedule with one shown row per row.
 * Numbers that decide a wording come from `rows`; the amounts printed come from `shown`, except
 * the jump dose, which is formatted from the setup.
 */
#include "plan_day_texts.hpp"

#include "amount_text.hpp"
#include "date_format.hpp"
#include "number_format.hpp"

namespace vuo {
namespace {

// 1st, 2nd, 3rd, 4th … 11th, 12th, 13th … 21st, 111th.
std::string ordinal(double n) {
  const long whole = static_cast<long>(n);
  // The last two digits are tested first because 11, 12 and 13 end in 1, 2 and 3: 112 gives
  // "112th", while 22 falls through to "22nd".
  const long lastTwo = whole % 100;
  const long last = whole % 10;
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                       : last == 1                      ? "st"
                       : last == 2                      ? "nd"
                       : last == 3                      ? "rd"
                                                        : "th";
  return numberText(n) + suffix;
}

// "Step 12 of 53", or "Step 4 (3rd of 52)" where ids skip a deleted step.
std::string stepOfPlan(const PlanDay& where, const Rows& rows) {
  const double id = rows[where.position].id;
  std::string text = "Step " + numberText(id);
  // Ids and places agree until a step is deleted. With ids 1, 2, 4 the third step has id 4 and
  // stepNumber 3, so both are named.
  if (id == where.stepNumber) return text + " of " + numberText(where.stepCount);
  return text + " (" + ordinal(where.stepNumber) + " of " + numberText(where.stepCount) + ")";
}

}  // namespace

std::string dayHeadline(const PlanDay& where, const Rows& rows, std::string_view dateFormat) {
  switch (where.place) {
    case PlanDayPlace::NoSteps:
      return "This plan has no dated steps yet.";
    case PlanDayPlace::BeforeStart:
      return "Before the first cut: it is on " + formatDateDisplay(where.firstCut, dateFormat);
    case PlanDayPlace::InStep:
      return stepOfPlan(where, rows) + ", day " + numberText(where.dayOfStep) + " of " +
             numberText(where.daysInStep);
    case PlanDayPlace::EndDay:
      return stepOfPlan(where, rows) + ", the last: the plan ends today";
    // Leaves the switch for the return below it. With no default case, a compiler can still warn
    // when a new place is not handled.
    case PlanDayPlace::AfterEnd:
      break;
  }
  return "The plan ended on " + formatDateDisplay(where.endDate, dateFormat);
}

std::string nextStepText(const PlanDay& where, const Rows& rows,
                         const std::vector<ShownRow>& shown) {
  if (!where.next) return "";
  const std::size_t next = *where.next;
  const ShownRow& step = shown[next];
  // Before the first cut the position is 0, so the first step is compared with the starting
  // amount.
  const double from = rows[where.position].dose;
  const double to = rows[next].dose;
  std::string text;
  // Decided on the numeric doses, not on the figures as written, so a cut too small to change the
  // written figure is still called a cut.
  if (to < from) {
    text = "Next cut on " + step.date + ": " + step.dose + " mg a day";
  } else if (to == from) {
    text = "Next step on " + step.date + ": the amount stays " + step.dose + " mg a day";
  } else {
    text = "Next step on " + step.date + ": an increase to " + step.dose + " mg a day";
  }
  // Tests for the last row, not the last dated one: an undated row after the next step keeps this
  // phrase away.
  if (next + 1 == rows.size()) text += ", the plan's last step";
  return text;
}

std::string endText(const PlanDay& where, const Setup& setup, const std::vector<ShownRow>& shown,
                    const std::string& endNote) {
  if (where.place != PlanDayPlace::EndDay && where.place != PlanDayPlace::AfterEnd) return "";
  // The note has to replace the sentences below, since they say that the jump dose was reached,
  // which does not hold for a schedule that stops above it.
  if (!endNote.empty()) return endNote;
  const std::string amount = shown[where.position].dose + " mg a day";
  const std::string jump = amountText(setup.jumpDose, 2) + " mg";
  if (where.place == PlanDayPlace::EndDay) {
    return amount + " reaches the jump dose (" + jump +
           "), the amount at which the drug is stopped: from tomorrow nothing is planned.";
  }
  return "The last step, " + amount + ", reached the jump dose (" + jump +
         "); nothing is planned since.";
}

// Names the step by its id, as dayHeadline does, so both give a day the same step number after a
// deletion.
std::string stepOfDayText(const PlanDay& where, const Rows& rows) {
  switch (where.place) {
    case PlanDayPlace::NoSteps:
      return "";
    case PlanDayPlace::BeforeStart:
      return "Before the first cut";
    case PlanDayPlace::InStep:
      return "Step " + numberText(rows[where.position].id);
    case PlanDayPlace::EndDay:
      return "Step " + numberText(rows[where.position].id) + ", the last day";
    case PlanDayPlace::AfterEnd:
      break;
  }
  return "After the end";
}

std::string plannedText(const PlanDay& where, const std::vector<ShownRow>& shown) {
  // Without rows planDay leaves position at 0, which would index an empty vector.
  if (shown.empty()) return "";
  if (where.place == PlanDayPlace::AfterEnd) {
    return "nothing, the plan ended on " + shown[where.position].date;
  }
  return shown[where.position].dose + " mg";
}

std::string asPlannedText(const PlanDay& where, const std::vector<ShownRow>& shown) {
  const std::string planned = plannedText(where, shown);
  if (planned.empty()) return "As planned";
  // The planned text is a phrase with its own comma here, so it follows a colon; a plain amount
  // goes in brackets.
  if (where.place == PlanDayPlace::AfterEnd) return "As planned: " + planned;
  return "As planned (" + planned + ")";
}

}  // namespace vuo
