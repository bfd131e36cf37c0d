/*
 * Checks the figures worked out from the plan's rows. processedRows combines each row with the
 * setup and the row before it; stats and chartData then work on its result, not on the raw rows.
 * The tests start from the default plan and change single inputs to show which figures follow the
 * setup and which stay as stored in the row.
 */
#include "engine/derived.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "plan_fixtures.hpp"
#include "test_clock.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;

TEST(ProcessedRows, TheDefaultPlan) {
  const auto processed = processedRows(defaultSetup(), defaultRows());
  ASSERT_EQ(processed.size(), 54u);
  const ProcessedRow& initial = processed[0];
  EXPECT_EQ(initial.dosePerServing, 3.75);
  EXPECT_EQ(initial.pillPerServing, 100);
  EXPECT_EQ(initial.liquidMl, 300);
  EXPECT_EQ(initial.liquidRemove, 0);
  EXPECT_EQ(initial.liquidPerDose, 150);
  EXPECT_EQ(initial.percentOfOriginal, 100);
  EXPECT_FALSE(initial.atJumpDose);
  EXPECT_EQ(initial.daysFromPrev, 0);

  const ProcessedRow& step1 = processed[1];
  // Step 1 is 5 % below 7.5, so 7.125, split over two servings as 3.5625. The liquid shrinks in
  // proportion, 300 * 7.125 / 7.5 = 285, which leaves 15 to remove and 142.5 for each serving.
  EXPECT_EQ(step1.dosePerServing, 3.5625);
  EXPECT_EQ(step1.pillPerServing, 95);
  EXPECT_EQ(step1.liquidMl, 285);
  EXPECT_EQ(step1.liquidRemove, 15);
  EXPECT_EQ(step1.liquidPerDose, 142.5);
  EXPECT_EQ(step1.percentOfOriginal, 95);
  EXPECT_EQ(step1.daysFromPrev, 1);
  EXPECT_EQ(processed[2].daysFromPrev, 14);

  for (std::size_t i = 0; i < 53; ++i) EXPECT_FALSE(processed[i].atJumpDose) << i;
  EXPECT_TRUE(processed[53].atJumpDose);

  const auto summary = stats(defaultSetup(), processed);
  ASSERT_TRUE(summary);
  // The Initial row is not counted as a step, but its date starts the span: 1 day to step 1 and 52
  // gaps of 14 days make 729, and 729 / 7 rounds to 104 weeks.
  EXPECT_EQ(summary->totalSteps, 53);
  EXPECT_EQ(summary->totalDays, 729);
  EXPECT_EQ(summary->totalWeeks, 104);
  EXPECT_EQ(summary->totalMonths, "23.9");
  EXPECT_EQ(summary->endDate, (CalendarDay{2028, 2, 27}));
}

TEST(ProcessedRows, FollowTheSetupLive) {
  vuo::Setup setup = defaultSetup();
  const Rows rows = defaultRows();
  setup.initialLiquidMl = 600;
  setup.initialActiveDose = 10;
  setup.jumpDose = 1.0;
  const auto processed = processedRows(setup, rows);
  EXPECT_EQ(processed[0].dose, 7.5);  // amounts stay until recalculated
  // The percentage compares the stored 7.5 with the new starting dose of 10.
  EXPECT_EQ(processed[0].percentOfOriginal, 75);
  EXPECT_EQ(processed[1].liquidMl, 600 * 7.125 / 10);
  int flagged = 0;
  for (const ProcessedRow& row : processed) flagged += row.atJumpDose;
  // The flag marks each row at or below the jump dose, not just the first: step 39 is still about
  // 1.01, step 40 about 0.96.
  EXPECT_EQ(flagged, 14);  // steps 40 to 53
  EXPECT_TRUE(processed[40].atJumpDose);
}

TEST(ProcessedRows, ValuesWithoutAFiniteResult) {
  vuo::Setup setup = defaultSetup();
  setup.initialActiveDose = 0;
  Rows rows = defaultRows();
  rows[1].dosesPerDay = 0;
  rows[2].date.reset();
  const auto processed = processedRows(setup, rows);
  // A zero divisor is passed on as infinity or NaN instead of being replaced by a number, so code
  // that shows these values has to test for finiteness.
  EXPECT_FALSE(std::isfinite(processed[1].liquidMl));
  EXPECT_FALSE(std::isfinite(processed[1].percentOfOriginal));
  EXPECT_FALSE(std::isfinite(processed[1].dosePerServing));
  EXPECT_TRUE(std::isnan(processed[2].daysFromPrev));
  // One missing date spoils two gaps, its own and that of the next row, which counts from it.
  EXPECT_TRUE(std::isnan(processed[3].daysFromPrev));
}

TEST(Stats, NeedsTwoRows) {
  EXPECT_EQ(stats(defaultSetup(), {}), std::nullopt);
  EXPECT_EQ(stats(defaultSetup(), processedRows(defaultSetup(), {defaultRows()[0]})), std::nullopt);
  EXPECT_EQ(roundHalfUp(2.5), 3);
  EXPECT_EQ(roundHalfUp(-2.5), -2);
  // The largest double below one half: adding 0.5 to it already rounds to 1, so a plain floor(x +
  // 0.5) would give 1 here.
  EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
}

TEST(ChartData, OnePointPerRowKeyedByDate) {
  testing::FixedClock clock;
  Rows rows = defaultRows();
  rows[3].date.reset();
  const auto points = chartData(processedRows(defaultSetup(), rows), clock);
  ASSERT_EQ(points.size(), rows.size());
  EXPECT_EQ(points[1].id, 1);
  EXPECT_EQ(points[1].dose, 7.125);
  EXPECT_EQ(points[1].dateValue, clock.startOfDay({2026, 3, 1}));
  // A row without a date keeps its point, with 0 as its date value, so points and rows still match
  // by index.
  EXPECT_EQ(points[3].dateValue, 0);
}

}  // namespace
}  // namespace vuo
