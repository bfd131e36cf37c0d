#include "engine/plan_standing.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;

struct StandingCase {
  CalendarDay day;
  std::optional<std::size_t> current;
  std::vector<std::size_t> next;
};

// The default plan: the Initial row on 28 Feb 2026, step 1 on 1 Mar, then
// every 14 days to step 53.
TEST(PlanStanding, TheRowInEffectAndTheStepsAhead) {
  const Rows rows = defaultRows();
  const StandingCase cases[] = {
      {{2026, 2, 1}, std::nullopt, {1, 2, 3}},  // before the baseline day
      {{2026, 2, 28}, 0, {1, 2, 3}},            // on the baseline: no cut yet
      {{2026, 3, 1}, 1, {2, 3, 4}},             // the day of the first cut
      {{2026, 3, 14}, 1, {2, 3, 4}},
      {{2026, 3, 15}, 2, {3, 4, 5}},
      {{2028, 2, 27}, 53, {}},  // the last step's day, and after it
      {{2030, 1, 1}, 53, {}},
  };
  for (const StandingCase& c : cases) {
    const PlanStanding standing = planStanding(rows, c.day, 3);
    EXPECT_EQ(standing.current, c.current) << isoText(c.day);
    EXPECT_EQ(standing.next, c.next) << isoText(c.day);
  }
  EXPECT_EQ(planStanding({}, {2026, 3, 1}, 3).current, std::nullopt);
}

TEST(PlanStanding, MonthlyRateOfARepeatedCut) {
  // 5 % every 14 days: 0.95 ^ (30.44 / 14) of the amount is left after a month.
  EXPECT_NEAR(*monthlyRatePercent(5, 14), (1 - std::pow(0.95, 30.44 / 14)) * 100, 1e-12);
  EXPECT_NEAR(*monthlyRatePercent(5, 14), 10.55, 0.01);
  EXPECT_NEAR(*monthlyRatePercent(10, 30.44), 10, 1e-12);
  EXPECT_NEAR(*monthlyRatePercent(-5, 30.44), -5, 1e-12);
  EXPECT_EQ(*monthlyRatePercent(0, 14), 0);
  EXPECT_EQ(*monthlyRatePercent(100, 14), 100);
  EXPECT_EQ(*monthlyRatePercent(150, 14), 100);
  EXPECT_EQ(monthlyRatePercent(5, 0), std::nullopt);
  EXPECT_EQ(monthlyRatePercent(5, std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(monthlyRatePercent(std::numeric_limits<double>::quiet_NaN(), 14), std::nullopt);
}

TEST(PlanStanding, ThePaceAtTodaysStep) {
  const vuo::Setup setup = defaultSetup();
  Rows rows = defaultRows();
  rows[2].reductionPercent = 10;
  // Before the taper starts, the pace is the first step's.
  EXPECT_NEAR(*currentMonthlyRate(rows, planStanding(rows, {2026, 2, 1}, 3), setup), 10.55, 0.01);
  EXPECT_NEAR(*currentMonthlyRate(rows, planStanding(rows, {2026, 3, 20}, 3), setup),
              *monthlyRatePercent(10, 14), 1e-12);
  // The last step lasts the plan's interval.
  EXPECT_NEAR(*currentMonthlyRate(rows, planStanding(rows, {2030, 1, 1}, 3), setup), 10.55, 0.01);
  EXPECT_EQ(currentMonthlyRate({}, {}, setup), std::nullopt);
}

TEST(PlanStanding, HoldsAndIncreasesInTableOrder) {
  const vuo::Setup setup = defaultSetup();
  Rows rows = defaultRows();
  rows[20].reductionPercent = -5;
  rows[10].reductionPercent = 0;
  rows[30].reductionPercent = 0;
  // Step 15 held a week longer: its next step moved, the cut unchanged.
  for (std::size_t i = 16; i < rows.size(); ++i) rows[i].date = addDays(rows[i].date, 7);
  const HoldsAndIncreases found = holdsAndIncreases(rows, setup);
  EXPECT_EQ(found.holds, (std::vector<std::size_t>{10, 15, 30}));
  EXPECT_EQ(found.increases, (std::vector<std::size_t>{20}));
  // The Initial row's 0 is no hold.
  EXPECT_TRUE(holdsAndIncreases(defaultRows(), setup).holds.empty());
}

TEST(PlanStanding, NoPaceWhereTheStepInEffectKeepsOrRaisesTheAmount) {
  const vuo::Setup setup = defaultSetup();
  Rows rows = defaultRows();
  rows[2].reductionPercent = -10;
  rows[3].reductionPercent = 0;
  EXPECT_EQ(currentMonthlyRate(rows, planStanding(rows, {2026, 3, 20}, 3), setup), std::nullopt);
  EXPECT_EQ(currentMonthlyRate(rows, planStanding(rows, {2026, 4, 1}, 3), setup), std::nullopt);
  EXPECT_TRUE(currentMonthlyRate(rows, planStanding(rows, {2026, 4, 15}, 3), setup));
}

}  // namespace
}  // namespace vuo
