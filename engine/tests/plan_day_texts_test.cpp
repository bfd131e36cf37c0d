/*
 * Checks the sentences that tell a reader where a calendar day falls in the plan: headline, next
 * step, ending and planned amount. wordsOn runs the whole path for one day, from stored rows
 * through processedRows and shownPlan to the text functions, with planDay locating the day. The
 * tests then vary the day, delete steps, change cuts or let the step limit end the schedule, and
 * compare the wording.
 */
#include "engine/plan_day_texts.hpp"

#include <gtest/gtest.h>

#include "engine/derived.hpp"
#include "engine/schedule.hpp"
#include "engine/step_edits.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;

// Filled by position both in wordsOn and in the case table, so the order of the fields must match
// the order of the texts there.
struct DayWords {
  std::string headline;
  std::string next;
  std::string end;
  std::string step;
  std::string planned;
  std::string asPlanned;
};

DayWords wordsOn(const Setup& setup, const Rows& rows, CalendarDay day) {
  const ShownPlan plan = shownPlan(setup, processedRows(setup, rows));
  const PlanDay where = planDay(rows, day);
  // The ending takes its note from the plan's summary, or an empty string when there is no
  // summary.
  return {dayHeadline(where, rows, setup.dateFormat),
          nextStepText(where, rows, plan.rows),
          endText(where, setup, plan.rows, plan.summary ? plan.summary->endNote : ""),
          stepOfDayText(where, rows),
          plannedText(where, plan.rows),
          asPlannedText(where, plan.rows)};
}

// The default plan ends on 27 Feb 2028, its step 53 at 0.49 mg, the date
// the summary gives; Today says so on that day and that it ended after it.
TEST(PlanDayTexts, TheDefaultPlanFromBeforeItsStartToAfterItsEnd) {
  struct Case {
    CalendarDay day;
    DayWords words;
  };
  // Days count from 1 on the step's own date: step 2 starts on 15 March, so 20 March is day 6 of
  // 14. The next-step text is empty from the last step on, and the end text is empty until then.
  const Case cases[] = {
      {{2026, 2, 20},
       {"Before the first cut: it is on 1st Mar 2026", "Next cut on 1st Mar 2026: 7.13 mg a day",
        "", "Before the first cut", "7.50 mg", "As planned (7.50 mg)"}},
      {{2026, 3, 20},
       {"Step 2 of 53, day 6 of 14", "Next cut on 29th Mar 2026: 6.43 mg a day", "", "Step 2",
        "6.77 mg", "As planned (6.77 mg)"}},
      {{2028, 2, 20},
       {"Step 52 of 53, day 8 of 14",
        "Next cut on 27th Feb 2028: 0.49 mg a day, the plan's last step", "", "Step 52", "0.52 mg",
        "As planned (0.52 mg)"}},
      {{2028, 2, 27},
       {"Step 53 of 53, the last: the plan ends today", "",
        "0.49 mg a day reaches the jump dose (0.50 mg), the amount at which the drug is stopped: "
        "from tomorrow nothing is planned.",
        "Step 53, the last day", "0.49 mg", "As planned (0.49 mg)"}},
      {{2028, 3, 20},
       {"The plan ended on 27th Feb 2028", "",
        "The last step, 0.49 mg a day, reached the jump dose (0.50 mg); nothing is planned since.",
        "After the end", "nothing, the plan ended on 27th Feb 2028",
        "As planned: nothing, the plan ended on 27th Feb 2028"}},
  };
  for (const Case& c : cases) {
    const DayWords words = wordsOn(defaultSetup(), defaultRows(), c.day);
    EXPECT_EQ(words.headline, c.words.headline) << isoText(c.day);
    EXPECT_EQ(words.next, c.words.next) << isoText(c.day);
    EXPECT_EQ(words.end, c.words.end) << isoText(c.day);
    EXPECT_EQ(words.step, c.words.step) << isoText(c.day);
    EXPECT_EQ(words.planned, c.words.planned) << isoText(c.day);
    EXPECT_EQ(words.asPlanned, c.words.asPlanned) << isoText(c.day);
  }
}

TEST(PlanDayTexts, DeletedStepsCountAsTheSummaryCounts) {
  const vuo::Setup setup = defaultSetup();
  Rows rows = *deleteRow(setup, defaultRows(), 3);
  // Step 2 lasts until step 4, 28 days later.
  EXPECT_EQ(wordsOn(setup, rows, {2026, 3, 20}).headline, "Step 2 of 52, day 6 of 28");
  // Step 4 keeps its number after step 3 is deleted, so its place among the remaining steps
  // follows in brackets. It starts on 12 April, which makes 13 April day 2.
  EXPECT_EQ(wordsOn(setup, rows, {2026, 4, 13}).headline, "Step 4 (3rd of 52), day 2 of 14");
  rows = *deleteRow(setup, rows, 4);
  // The date is read from the last row, so the check does not rest on a written-out end date.
  EXPECT_EQ(wordsOn(setup, rows, *rows.back().date).headline,
            "Step 53 (51st of 51), the last: the plan ends today");
}

// A hold or an increase is never called a cut.
TEST(PlanDayTexts, TheNextStepNamedAsWhatItIs) {
  const vuo::Setup setup = defaultSetup();
  Rows rows = defaultRows();
  rows[3].reductionPercent = 0;
  rows[4].reductionPercent = -10;
  // Setting a percentage leaves the stored doses as they were; this works them out again from row
  // 3 on. Row 3 stays at 6.77 mg, and a reduction of -10 raises row 4 to 6.769 × 1.1 = 7.45 mg.
  rows = recalculateFromRow(3, rows, setup);
  EXPECT_EQ(wordsOn(setup, rows, {2026, 3, 20}).next,
            "Next step on 29th Mar 2026: the amount stays 6.77 mg a day");
  EXPECT_EQ(wordsOn(setup, rows, {2026, 4, 1}).next,
            "Next step on 12th Apr 2026: an increase to 7.45 mg a day");
}

// A schedule the step limit stopped far above the jump dose says so on its
// last day and after it, as the summary does.
TEST(PlanDayTexts, TheStepLimitSaidAtTheEnd) {
  vuo::Setup setup = defaultSetup();
  // A cut of 0.1 % a day leaves about 37 % of the dose after 1000 steps, some 2.8 of 7.5 mg, well
  // above the 0.50 mg jump dose.
  setup.defaultRate = 0.1;
  setup.defaultInterval = 1;
  const Rows rows = *generateRows(setup);
  // Confirms that the limit ended the schedule; a plan that reached the jump dose would get the
  // other ending.
  ASSERT_GT(rows.back().dose, setup.jumpDose);
  const DayWords words = wordsOn(setup, rows, *addDays(*rows.back().date, 5));
  // rfind with position 0 tests only how the text begins, leaving the date after it open.
  EXPECT_EQ(words.headline.rfind("The plan ended on ", 0), 0u);
  EXPECT_EQ(words.end.rfind("Stopped at the 1000-step limit before the jump dose (0.50 mg)", 0), 0u)
      << words.end;
}

}  // namespace
}  // namespace vuo
