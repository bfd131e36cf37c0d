#include "engine/tablets.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "plan_fixtures.hpp"

namespace vuo {
namespace {

vuo::Setup withTablets(const char* strengths, double splits) {
  vuo::Setup setup = testing::defaultSetup();
  setup.tabletStrengthsMg = strengths;
  setup.tabletSplits = splits;
  return setup;
}

// Worked out by hand with 2 mg and 0.5 mg tablets: the pieces are 2, 1 and
// 0.5 mg of the 2 mg tablet and 0.5, 0.25 and 0.125 mg of the 0.5 mg one.
TEST(Tablets, TheNearestAmountWithTheFewestPieces) {
  struct Case {
    const char* strengths;
    double splits, amount;
    const char* text;
    double made;
  } cases[] = {
      {"2, 0.5", 4, 2.25, "1 \u00d7 2 mg + \u00bd \u00d7 0.5 mg", 2.25},
      {"2, 0.5", 4, 1, "\u00bd \u00d7 2 mg", 1},   // one piece, not two tablets of 0.5
      {"2, 0.5", 4, 0.5, "1 \u00d7 0.5 mg", 0.5},  // a whole tablet, not a quarter of 2 mg
      // Four pieces either way: the one with fewer split pieces.
      {"2, 0.5", 4, 3.75, "1\u00bd \u00d7 2 mg + 1\u00bd \u00d7 0.5 mg", 3.75},
      // 3.5625 lies halfway between 3.5 and 3.625: the smaller.
      {"2, 0.5", 4, 3.5625, "1\u00bd \u00d7 2 mg + 1 \u00d7 0.5 mg", 3.5},
      {"2, 0.5", 4, 3.57, "1\u00bd \u00d7 2 mg + 1\u00bc \u00d7 0.5 mg", 3.625},
      {"2, 0.5", 4, 0.1, "\u00bc \u00d7 0.5 mg", 0.125},
      {"2, 0.5", 4, 0.0625, "no tablet", 0},
      {"2, 0.5", 2, 1.2, "\u00bd \u00d7 2 mg + \u00bd \u00d7 0.5 mg", 1.25},
      {"0.5, 2", 1, 1.2, "2 \u00d7 0.5 mg", 1},
      {"10, 5, 2", 2, 7, "1 \u00d7 5 mg + 1 \u00d7 2 mg", 7},
  };
  for (const Case& c : cases) {
    const TabletMaker maker(withTablets(c.strengths, c.splits), 10);
    const std::optional<TabletDose> dose = maker.make(c.amount);
    ASSERT_TRUE(dose) << c.amount;
    EXPECT_EQ(tabletDoseText(*dose), c.text)
        << c.strengths << " / " << c.splits << ": " << c.amount;
    EXPECT_EQ(dose->madeMg, c.made) << c.amount;
  }
}

TEST(Tablets, NotInUseWithoutStrengths) {
  EXPECT_FALSE(TabletMaker(withTablets("", 4), 10).inUse());
  EXPECT_EQ(TabletMaker(withTablets("", 4), 10).make(1), std::nullopt);
  const TabletMaker maker(withTablets("2", 1), 4);
  EXPECT_EQ(maker.make(std::nan("")), std::nullopt);
  EXPECT_EQ(maker.make(1000), std::nullopt);  // beyond the largest amount asked for
  for (const auto& dose : tabletDoses(testing::defaultSetup(), testing::defaultRows())) {
    EXPECT_EQ(dose, std::nullopt);
  }
}

// The default plan in 2 mg and 0.5 mg quarters: a step whose pieces make no
// less than the step before loses its cut, and is found.
TEST(Tablets, CutsLostToThePieces) {
  const vuo::Setup setup = withTablets("2, 0.5", 4);
  const Rows rows = *generateRows(setup);
  const auto doses = tabletDoses(setup, rows);
  const std::vector<bool> lost = cutsLostToTablets(rows, doses);
  // 3.75 and 3.5625 mg a dose make 3.75 and 3.5; then 3.384 makes 3.375.
  EXPECT_EQ(doses[0]->madeMg, 3.75);
  EXPECT_EQ(doses[1]->madeMg, 3.5);
  EXPECT_EQ(doses[2]->madeMg, 3.375);
  EXPECT_FALSE(lost[1]);
  EXPECT_FALSE(lost[2]);
  // Near the end 0.26 and 0.247 mg a dose both make 0.25 mg.
  EXPECT_EQ(doses[52]->madeMg, 0.25);
  EXPECT_EQ(doses[53]->madeMg, 0.25);
  EXPECT_TRUE(lost[53]);
  EXPECT_EQ(std::count(lost.begin(), lost.end(), true), 27);
}

TEST(Tablets, CountsForEachStepAndThePlan) {
  vuo::Setup setup = withTablets("2", 4);
  setup.initialActiveDose = 2;
  setup.initialDosesPerDay = 1;
  setup.cutMethod = kAmountMethod;
  setup.cutAmountMg = 0.5;
  const Rows rows = *generateRows(setup);
  ASSERT_EQ(rows.size(), 4u);  // 2, then 1.5, 1 and 0.5 mg
  const PlanTablets plan = *planTablets(setup, rows);
  ASSERT_EQ(plan.steps.size(), 3u);
  // ¾ of a tablet for 14 days is 10.5 tablets: 11 to have; ½ for 14 days 7;
  // the last step's one day ¼, one tablet. The plan needs 17.75: 18.
  EXPECT_EQ(plan.steps[0].days, 14);
  EXPECT_EQ(tabletCountText(plan.steps[0].counts), "11 \u00d7 2 mg");
  EXPECT_EQ(tabletCountText(plan.steps[1].counts), "7 \u00d7 2 mg");
  EXPECT_EQ(plan.steps[2].days, 1);
  EXPECT_EQ(tabletCountText(plan.steps[2].counts), "1 \u00d7 2 mg");
  EXPECT_EQ(tabletCountText(plan.counts), "18 \u00d7 2 mg");

  // 3 mg less 1 mg a step in two doses: 1 mg a dose for 14 days, then
  // 0.5 mg a dose on the last day.
  vuo::Setup two = setup;
  two.tabletStrengthsMg = "0.5, 1";
  two.tabletSplits = 1;
  two.initialActiveDose = 3;
  two.cutAmountMg = 1;
  two.jumpDose = 1;
  two.initialDosesPerDay = 2;
  const PlanTablets both = *planTablets(two, *generateRows(two));
  ASSERT_EQ(both.steps.size(), 2u);
  EXPECT_EQ(tabletCountText(both.steps[0].counts), "28 \u00d7 1 mg");
  EXPECT_EQ(tabletCountText(both.steps[1].counts), "2 \u00d7 0.5 mg");
  EXPECT_EQ(tabletCountText(both.counts), "28 \u00d7 1 mg, 2 \u00d7 0.5 mg");
  EXPECT_EQ(planTablets(testing::defaultSetup(), testing::defaultRows()), std::nullopt);
}

}  // namespace
}  // namespace vuo
