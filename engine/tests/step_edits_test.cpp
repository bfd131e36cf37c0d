/*
 * Checks the edits made to a plan's rows and the doses that follow from them. The functions take
 * rows and return new ones, or nothing when the edit is refused, so the tests reuse one default
 * plan: an Initial row and steps 1 to 53, from 7.5 mg at 5 % a cut. Changing a cut or the jump
 * dose recalculates the doses and trims or extends the plan to the first step at or below the jump
 * dose, while adding or deleting a row leaves the length as the user made it. Rows are addressed
 * by id, which equals the index only until a row is deleted.
 */
#include "engine/step_edits.hpp"

#include <limits>

#include <gtest/gtest.h>

#include "engine/derived.hpp"
#include "engine/schedule.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;
using testing::rowWithId;

const std::string kMarker(kJumpMarker);

TEST(CompleteEdit, CutsRecalculateAndAdjust) {
  const vuo::Setup setup = defaultSetup();
  const Rows rows = defaultRows();

  // A hold at step 10 moves every later step one cut higher: one more step.
  const Rows hold = *completeEdit(setup, rows, 10, EditField::ReductionPercent, "0");
  ASSERT_EQ(hold.size(), 55u);
  EXPECT_EQ(hold[53].comment, "");
  EXPECT_EQ(hold[54].id, 54);
  EXPECT_EQ(hold[54].reductionPercent, 5);
  // Step 54 now stands after 53 cuts of 5 %: 7.5 × 0.95^53 is about 0.495, the first dose not
  // above 0.5.
  EXPECT_EQ(hold[54].dose, 0.49478023633404083);
  EXPECT_EQ(hold[54].comment, kMarker);

  // Step 3 cut by 100 % ends the plan there.
  const Rows stop = *completeEdit(setup, rows, 3, EditField::ReductionPercent, "100");
  ASSERT_EQ(stop.size(), 4u);
  EXPECT_EQ(stop[3].dose, 0);
  EXPECT_EQ(stop[3].comment, kMarker);

  // The last step held: no step reaches the jump dose, 1000 more at 0 %.
  const Rows flat = *completeEdit(setup, rows, 53, EditField::ReductionPercent, "0");
  // The 54 rows already there plus the 1000 added ones.
  ASSERT_EQ(flat.size(), 1054u);
  EXPECT_EQ(flat[53].dose, 0.5208213014042535);
  EXPECT_EQ(flat.back().dose, flat[53].dose);
  for (const Row& row : flat) EXPECT_EQ(row.comment.find(kMarker), std::string::npos);
  // Added steps repeat the last step's cut, not the setup's 5 %, which would bring the dose under
  // 0.5 with the next step. At -5 % the dose therefore keeps climbing to the limit.
  const Rows rising = *completeEdit(setup, rows, 53, EditField::ReductionPercent, "-5");
  ASSERT_EQ(rising.size(), 1054u);
  EXPECT_GT(rising.back().dose, rising[1000].dose);

  // Step 10 at 50 % ends the plan at step 41.
  const Rows half = *completeEdit(setup, rows, 10, EditField::ReductionPercent, "50");
  // Forty cuts of 5 % and one of 50 % give 7.5 × 0.5 × 0.95^40, about 0.482 mg; step 40 is still
  // at about 0.507.
  EXPECT_EQ(half.back().id, 41);
  EXPECT_EQ(half.back().dose, 0.4819205871191378);
}

TEST(CompleteEdit, EntriesAreCoerced) {
  const vuo::Setup setup = defaultSetup();
  const Rows rows = defaultRows();
  const struct {
    EditField field;
    const char* entry;
    double expected;
  } cases[] = {
      {EditField::ReductionPercent, "e", 0},     {EditField::ReductionPercent, "", 0},
      {EditField::ReductionPercent, "150", 100}, {EditField::ReductionPercent, "-150", -100},
      {EditField::DosesPerDay, "0", 1},          {EditField::DosesPerDay, "-3", 1},
      {EditField::DosesPerDay, "2.7", 2},        {EditField::DosesPerDay, "4", 4},
  };
  for (const auto& c : cases) {
    const Rows out = *completeEdit(setup, rows, 5, c.field, c.entry);
    const Row& row = rowWithId(out, 5);
    EXPECT_EQ(c.field == EditField::DosesPerDay ? row.dosesPerDay : row.reductionPercent,
              c.expected)
        << c.entry;
  }
  // Doses per day and comments change nothing else, also on the Initial row.
  const Rows doses = *completeEdit(setup, rows, 0, EditField::DosesPerDay, "3");
  EXPECT_EQ(doses[0].dosesPerDay, 3);
  EXPECT_EQ(doses[0].dose, rows[0].dose);
  const Rows comment =
      *completeEdit(setup, rows, 4, EditField::Comment, "a\u202Eb\u200Ec\u2067\n d ");
  // The override U+202E and the isolate U+2067 are removed because they can reorder the text after
  // them; the plain mark U+200E, the line break and the outer spaces stay.
  EXPECT_EQ(comment[4].comment, "ab\u200Ec\n d ");
  EXPECT_EQ(completeEdit(setup, rows, 99, EditField::Comment, "x"), std::nullopt);
}

TEST(ChangeDate, MustStayBetweenItsNeighbours) {
  const Rows rows = defaultRows();
  const CalendarDay step4 = *rows[4].date;
  // The bounds are strict: even the neighbour's own day is refused, so two steps never share a
  // date.
  EXPECT_EQ(changeDate(rows, 4, *rows[3].date).refusal, DateRefusal::AfterPrevious);
  EXPECT_EQ(changeDate(rows, 4, *rows[5].date).refusal, DateRefusal::BeforeNext);
  const DateEdit moved = changeDate(rows, 4, *addDays(step4, 3));
  ASSERT_TRUE(moved.rows);
  EXPECT_EQ((*moved.rows)[4].date, addDays(step4, 3));
  EXPECT_EQ((*moved.rows)[5].date, rows[5].date);  // later rows keep their dates
  EXPECT_EQ(dateRefusalMessage(DateRefusal::AfterPrevious), "Date must be after the previous step");
  EXPECT_EQ(dateRefusalMessage(DateRefusal::BeforeNext), "Date must be before the next step");
}

TEST(AddAndDeleteRows, KeepIdsAndAmounts) {
  const vuo::Setup setup = defaultSetup();
  const Rows rows = defaultRows();

  const Rows added = *addRow(setup, rows);
  ASSERT_EQ(added.size(), 55u);
  EXPECT_EQ(added[54].id, 54);
  EXPECT_EQ(added[54].date, addDays(*rows[53].date, 14));
  EXPECT_EQ(added[54].dose, 0.47004122451733876);
  EXPECT_EQ(added[54].pillWeight, 12.5344326537957);
  // The marker belongs to the first step that reaches the jump dose, so the added one goes
  // without, although atJumpDose below is true for both.
  EXPECT_EQ(added[54].comment, "");
  EXPECT_EQ(added[53].comment, kMarker);
  const auto processed = processedRows(setup, added);
  EXPECT_TRUE(processed[53].atJumpDose);
  EXPECT_TRUE(processed[54].atJumpDose);
  EXPECT_EQ(addRow(setup, {}), std::nullopt);

  const Rows withoutFive = *deleteRow(setup, rows, 5);
  EXPECT_EQ(withoutFive[4].id, 4);
  // Ids are not renumbered, so from here on the index lags one behind the id.
  EXPECT_EQ(withoutFive[5].id, 6);
  EXPECT_EQ(withoutFive.back().dose, 0.5208213014042535);
  EXPECT_EQ(withoutFive.back().comment, kMarker);  // no trimming or extension
  // The new id follows the last id, 53. The row count is also 53 now, and using it would give two
  // rows the same id.
  EXPECT_EQ((*addRow(setup, withoutFive)).back().id, 54);

  const Rows withoutLast = *deleteRow(setup, rows, 53);
  EXPECT_EQ(withoutLast.back().id, 52);
  EXPECT_EQ(withoutLast.back().comment, "");
  EXPECT_EQ(deleteRow(setup, rows, 0), std::nullopt);
  EXPECT_EQ(deleteRow(setup, rows, 77), std::nullopt);
}

TEST(FillBelow, CutsDatesAndDoses) {
  const vuo::Setup setup = defaultSetup();
  const Rows rows = defaultRows();

  // The fill copies the cut that step 10 already holds, so the edit has to come first.
  const Rows tenAtStep10 = *completeEdit(setup, rows, 10, EditField::ReductionPercent, "10");
  const Rows tenPercent = *applyPercentToAllBelow(setup, tenAtStep10, 10);
  // Nine cuts of 5 % and 22 of 10 % give 7.5 × 0.95^9 × 0.9^22, about 0.465 mg; step 30 is still
  // at about 0.517.
  EXPECT_EQ(tenPercent.back().id, 31);
  EXPECT_EQ(tenPercent.back().dose, 0.4654884598613939);
  EXPECT_EQ(tenPercent[9].reductionPercent, 5);

  // Dates may be filled from the Initial row, which keeps its own date and serves as the start; a
  // cut may not be filled from there.
  const Rows weekly = *fillDateIntervalBelow(setup, rows, 0, 7);
  EXPECT_EQ(weekly[0].date, rows[0].date);
  EXPECT_EQ(weekly[1].date, addDays(*rows[0].date, 7));
  EXPECT_EQ(weekly[53].date, addDays(*rows[0].date, 7 * 53));

  const Rows threeAtStep5 = *completeEdit(setup, rows, 5, EditField::DosesPerDay, "3");
  const Rows threeDoses = *applyDosesPerDayToAllBelow(setup, threeAtStep5, 5);
  for (std::size_t i = 0; i < threeDoses.size(); ++i) {
    EXPECT_EQ(threeDoses[i].dosesPerDay, i < 5 ? 2 : 3) << i;
  }
  EXPECT_EQ(applyPercentToAllBelow(setup, rows, 54), std::nullopt);
}

// What only the interface used to hide: the core refuses it itself.
TEST(StepEdits, KeepTheInitialRowAndTheAmountsWhole) {
  const vuo::Setup setup = defaultSetup();
  const Rows rows = defaultRows();
  EXPECT_EQ(completeEdit(setup, rows, 0, EditField::ReductionPercent, "50"), std::nullopt);
  const DateEdit baseline = changeDate(rows, 0, *addDays(*rows[0].date, -3));
  EXPECT_FALSE(baseline.rows);
  // Neither rows nor a refusal: the Initial row's date cannot be changed at all, so a caller must
  // not take a missing refusal for success.
  EXPECT_FALSE(baseline.refusal);
  EXPECT_EQ(applyPercentToAllBelow(setup, rows, 0), std::nullopt);

  Rows damaged = rows;  // a stored row whose cut was lost
  damaged[10].reductionPercent = std::numeric_limits<double>::quiet_NaN();
  // Copied downwards, the NaN would turn each later dose into NaN as well.
  EXPECT_EQ(applyPercentToAllBelow(setup, damaged, 10), std::nullopt);

  // Only whole numbers of days above 0 keep the dates rising. NaN needs its own case because it
  // compares false with everything, so a plain test for 0 or less would let it through.
  for (const double interval : {0.0, -7.0, 2.5, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(fillDateIntervalBelow(setup, rows, 0, interval), std::nullopt) << interval;
  }
}

TEST(ApplyJumpDose, ChangesTheSetupAndTheLength) {
  const vuo::Setup setup = defaultSetup();
  const auto [raised, trimmed] = *applyJumpDoseToSchedule(setup, defaultRows(), " 1 ");
  EXPECT_EQ(raised.jumpDose, 1);
  // 7.5 × 0.95^40 is about 0.96, the first dose not above 1, so steps 41 to 53 go.
  EXPECT_EQ(trimmed.back().id, 40);
  const auto [lowered, extended] = *applyJumpDoseToSchedule(setup, defaultRows(), "");
  // An empty entry falls back to 0.025 rather than 0, which cuts of 5 % would approach but not
  // reach.
  EXPECT_EQ(lowered.jumpDose, 0.025);
  EXPECT_LE(extended.back().dose, 0.025);
  EXPECT_EQ(extended.back().comment, kMarker);
  EXPECT_EQ(applyJumpDoseToSchedule(setup, {}, "1"), std::nullopt);
}

}  // namespace
}  // namespace vuo
