#include "engine/cut_method.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/pace.hpp"
#include "engine/step_edits.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultSetup;

vuo::Setup amountSetup(double start, double amount, double jump, bool daily = false) {
  vuo::Setup setup = defaultSetup();
  setup.initialActiveDose = start;
  setup.cutMethod = kAmountMethod;
  setup.cutAmountMg = amount;
  setup.jumpDose = jump;
  setup.dailySteps = daily;
  return setup;
}

std::vector<double> amounts(const Rows& rows) {
  std::vector<double> out;
  for (const Row& row : rows) out.push_back(row.dose);
  return out;
}

// Every row keeps the cut it makes, so the rows read back alike from their
// cuts alone (as a file or an edit recomputes them).
void expectCutsMakeTheAmounts(const Rows& rows, const vuo::Setup& setup) {
  EXPECT_EQ(amounts(recalculateFromRow(0, rows, setup)), amounts(rows));
}

// Amounts worked out by hand: the start less n times the amount, never below
// 0, the last at or below the jump dose.
TEST(AmountMethod, RemovesTheSameAmountEachStep) {
  struct Case {
    const char* what;
    double start, amount, jump;
    std::vector<double> expected;
  } cases[] = {
      {"0.1 mg from 2 mg",
       2,
       0.1,
       0.5,
       {2, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1, 0.9, 0.8, 0.7, 0.6, 0.5}},
      {"0.5 mg from 7.5 mg",
       7.5,
       0.5,
       0.5,
       {7.5, 7, 6.5, 6, 5.5, 5, 4.5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.5}},
      {"more than is left", 2, 0.7, 0.25, {2, 1.3, 0.6, 0}},
      // 1.3 − 0.7 as doubles is 0.6000000000000001: the jump dose of 0.6 is reached.
      {"to a jump dose the doubles miss", 2, 0.7, 0.6, {2, 1.3, 0.6}},
      {"to 0", 1, 0.25, 0, {1, 0.75, 0.5, 0.25, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vuo::Setup setup = amountSetup(c.start, c.amount, c.jump);
    const Rows rows = *generateRows(setup);
    ASSERT_EQ(rows.size(), c.expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i].dose, c.expected[i], 1e-15);
    EXPECT_EQ(rows.back().comment, "\u2190 Jump dose reached");
    EXPECT_EQ(daysBetween(*rows[1].date, *rows[2].date), 14);
    expectCutsMakeTheAmounts(rows, setup);
  }
  // The cut in percent grows as the amount falls.
  const Rows rows = *generateRows(amountSetup(2, 0.1, 0.5));
  EXPECT_NEAR(rows[1].reductionPercent, 5, 1e-12);
  EXPECT_NEAR(rows[15].reductionPercent, 100.0 / 6, 1e-12);
  EXPECT_EQ(generateRows(amountSetup(2, 0.7, 0.25))->back().reductionPercent, 100);
}

TEST(AmountMethod, DailyStepsSpreadTheAmountOverTheInterval) {
  const vuo::Setup setup = amountSetup(2, 0.1, 0.5, true);
  const Rows rows = *generateRows(setup);
  // 1.5 mg at 0.1 mg per 14 days: 210 daily steps of 0.1 ÷ 14 mg.
  ASSERT_EQ(rows.size(), 211u);
  EXPECT_EQ(daysBetween(*rows[1].date, *rows[2].date), 1);
  EXPECT_EQ(daysBetween(*rows[1].date, *rows[210].date), 209);
  EXPECT_NEAR(rows[1].dose, 2 - 0.1 / 14, 1e-9);
  EXPECT_EQ(rows[14].dose, 1.9);
  EXPECT_EQ(rows[140].dose, 1);
  EXPECT_EQ(rows[210].dose, 0.5);
  EXPECT_EQ(rows[210].comment, "\u2190 Jump dose reached");
  expectCutsMakeTheAmounts(rows, setup);
  EXPECT_EQ(methodText(setup), "0.1 mg every 14 days, in daily steps of 0.0071 mg");
}

TEST(PercentMethod, DailyStepsKeepThePacePerInterval) {
  vuo::Setup setup = defaultSetup();
  setup.defaultRate = 10;
  setup.dailySteps = true;
  const Rows rows = *generateRows(setup);
  // 14 daily cuts of 1 − 0.9^(1/14), about 0.75 % each, make 10 % every 14 days.
  EXPECT_NEAR(rows[1].reductionPercent, 0.75, 0.001);
  EXPECT_EQ(rows[1].reductionPercent, rows[100].reductionPercent);
  EXPECT_NEAR(rows[14].dose, 7.5 * 0.9, 1e-12);
  EXPECT_NEAR(rows[28].dose, 7.5 * 0.81, 1e-12);
  EXPECT_EQ(daysBetween(*rows[1].date, *rows[2].date), 1);
  const std::vector<StepPace> paces = stepPaces(rows, setup);
  EXPECT_NEAR(*paces[5].pacePer14Days, 10, 1e-9);
  EXPECT_EQ(paces[5].check, PaceCheck::Ok);
  EXPECT_NEAR(*paces.back().pacePer14Days, 10, 1e-9);  // the last step is held a day too
  EXPECT_EQ(methodText(setup), "10% every 14 days, in daily steps of 0.75%");
  // ln(0.5 ÷ 7.5) ÷ ln(0.9) × 14 = 359.8: the 360th day reaches the jump dose.
  EXPECT_EQ(rows.size(), 361u);
}

TEST(CutMethod, StepLimits) {
  vuo::Setup slow = defaultSetup();
  slow.defaultRate = 0.001;
  EXPECT_EQ(generateRows(slow)->size(), 1001u);
  slow.dailySteps = true;
  EXPECT_EQ(generateRows(slow)->size(), 5001u);
  // A plan of daily steps is extended as far at once.
  Rows first = *generateRows(slow);
  first.resize(2);
  EXPECT_EQ(adjustScheduleLength(first, slow).size(), 5002u);
}

TEST(CutMethod, SaysTheMethodInWords) {
  vuo::Setup setup = defaultSetup();
  EXPECT_EQ(methodText(setup), "5% every 14 days");
  setup.defaultInterval = 1;
  setup.dailySteps = true;
  EXPECT_EQ(methodText(setup), "5% every day");
  EXPECT_EQ(methodText(amountSetup(7.5, 0.5, 0.5)), "0.5 mg every 14 days");
}

// A cut typed in the table is that step's; the steps after it whose cuts the
// method made follow the method again; a hold set earlier stays.
TEST(AmountMethod, EditsKeepTheMethod) {
  const vuo::Setup setup = amountSetup(2, 0.1, 0.5);
  const Rows generated = *generateRows(setup);
  // Step 3 held: it keeps step 2's 1.8 mg, every later step is 0.1 mg lower
  // than the one before, and the plan gains a step to reach 0.5 mg.
  const Rows held = *completeEdit(setup, generated, 3, EditField::ReductionPercent, "0");
  EXPECT_EQ(amounts(held), (std::vector<double>{2, 1.9, 1.8, 1.8, 1.7, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1,
                                                1, 0.9, 0.8, 0.7, 0.6, 0.5}));
  EXPECT_EQ(held.back().id, 16);
  expectCutsMakeTheAmounts(held, setup);

  // A later cut of 20 %: the hold above stays, the steps after follow again.
  const Rows cut = *completeEdit(setup, held, 10, EditField::ReductionPercent, "20");
  EXPECT_EQ(cut[3].reductionPercent, 0);
  EXPECT_NEAR(cut[10].dose, 1.2 * 0.8, 1e-12);
  EXPECT_NEAR(cut[11].dose, 0.86, 1e-12);
  EXPECT_EQ(cut.back().dose, 0.46);
  expectCutsMakeTheAmounts(cut, setup);

  // Deleting a step: the steps after it follow the method from the one before.
  const Rows deleted = *deleteRow(setup, generated, 5);
  EXPECT_EQ(deleted[5].id, 6);
  EXPECT_EQ(deleted[5].dose, 1.5);
  EXPECT_EQ(deleted.back().dose, 0.6);

  // An added row and an extension take the next amount of the method.
  EXPECT_EQ(addRow(setup, generated)->back().dose, 0.4);
  const auto lower = applyJumpDoseToSchedule(setup, generated, "0.2");
  EXPECT_EQ(amounts(lower->second).back(), 0.2);
  EXPECT_EQ(lower->second.size(), 19u);
}

TEST(PercentMethod, AnAddedRowTakesTheDailyCut) {
  vuo::Setup setup = defaultSetup();
  setup.defaultRate = 10;
  setup.dailySteps = true;
  const Rows rows = *generateRows(setup);
  const Row added = addRow(setup, rows)->back();
  EXPECT_EQ(added.reductionPercent, percentPerStep(setup));
  EXPECT_EQ(daysBetween(*rows.back().date, *added.date), 1);
}

TEST(CutMaking, ReachesTheTargetAsTheAmountsAreComputed) {
  struct Case {
    double previous, target;
  } cases[] = {{2, 1.9}, {0.6, 0.5}, {7.5, 0.5}, {1.992857143, 1.985714286}, {3, 0}, {1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(amountAfterCut(c.previous, cutMaking(c.previous, c.target)), c.target)
        << c.previous << " to " << c.target;
  }
  EXPECT_EQ(cutMaking(0, 0), 0);
}

}  // namespace
}  // namespace vuo
