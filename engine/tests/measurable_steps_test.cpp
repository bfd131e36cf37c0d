// Steps checked against the user's scale and syringe: the measured amounts,
// the checks, the cuts the measured amounts really make, the counts and the
// suggestions, on plans whose figures are worked out by hand.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/derived.hpp"
#include "engine/setup_entry.hpp"
#include "engine/setup_reading.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Resolution, NearestMultipleRoundsHalvesUpAndWritesTheDecimal) {
  struct Case {
    double amount, step;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {95, 1, 95},
      {16.608338398760747, 1, 17},
      {2.5, 1, 3},
      {-2.5, 1, -2},  // halves up, as Math.round
      {0.2499, 0.1, 0.2},
      // Multiples and halves that binary fractions hold only nearly:
      // 0.3 / 0.1 is 2.9999999999999996, 0.35 / 0.1 is 3.4999999999999996.
      {0.3, 0.1, 0.3},
      {0.35, 0.1, 0.4},
      {0.15, 0.1, 0.2},
      {0.075, 0.05, 0.1},
      {1.15, 0.01, 1.15},
      // 428 × 0.1 is 42.800000000000004; the measured amount is 42.8.
      {42.78750000000002, 0.1, 42.8},
      {0.07, 0.05, 0.05},
      {4.0951, 0.01, 4.1},
      {7, 2, 8},
      {1, 1.0 / 3, 1},  // a step that is no decimal
      // No tool, or nothing finite to measure.
      {5, 0, std::nullopt},
      {5, -1, std::nullopt},
      {5, kNaN, std::nullopt},
      {kInfinity, 1, std::nullopt},
      {kNaN, 1, std::nullopt},
      {1e300, 1e-300, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resolution(c.step).nearestMultiple(c.amount), c.expected)
        << c.amount << " at " << c.step;
  }
  EXPECT_EQ(Resolution(0.1).multiple(3), 0.3);
  EXPECT_EQ(Resolution(0.001).multiple(10), 0.01);
  EXPECT_FALSE(Resolution(-0.1).isSet());
}

TEST(CheckStep, TenReadingStepsMakeAMeasurableChange) {
  struct Case {
    double previous, current;
    bool doseChanged;
    double step;
    std::optional<StepCheck> expected;
  };
  using enum StepCheck;
  const Case cases[] = {
      {100, 95, true, 1, Coarse},
      {100, 90, true, 1, Ok},  // exactly ten steps
      {100, 90.25, true, 1, Coarse},
      {17.482461472379736, 16.608338398760747, true, 1, Unmeasurable},  // both read 17
      {17.4, 16.6, false, 1, Coarse},  // the dose stays: never "none"
      {100, 100, false, 1, Ok},        // a hold
      {100, 100, true, 1, Unmeasurable},
      {0.3, 0.2, true, 0.01, Ok},  // a change of 0.09999999999999998 is ten steps of 0.01
      {0.25, 0.15, true, 0.1, Coarse},
      {90, 100, true, 1, Ok},  // a raise is checked the same way
      {kNaN, 5, true, 1, std::nullopt},
      {5, kInfinity, true, 1, std::nullopt},
      {100, 95, true, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkStep(c.previous, c.current, c.doseChanged, Resolution(c.step)), c.expected)
        << c.previous << " to " << c.current << " at " << c.step;
  }
  EXPECT_EQ(stepCheckText(Unmeasurable), "none");
  EXPECT_EQ(stepCheckText(Coarse), "coarse");
  EXPECT_EQ(stepCheckText(Ok), "ok");
}

TEST(SetupEntry, AToolResolutionIsANumberAboveZeroOrNotSet) {
  EXPECT_EQ(coerceToolResolution("1"), 1);
  EXPECT_EQ(coerceToolResolution(" 0.1 "), 0.1);
  EXPECT_EQ(coerceToolResolution("0.05ml"), 0.05);
  EXPECT_EQ(coerceToolResolution("-1"), 0);
  EXPECT_EQ(coerceToolResolution("-0"), 0);
  EXPECT_FALSE(std::signbit(coerceToolResolution("-0")));
  EXPECT_EQ(coerceToolResolution(""), 0);
  EXPECT_EQ(coerceToolResolution("abc"), 0);
  EXPECT_EQ(readSetupValue(vuo::Setup{}, *setupFieldNamed("liquidResolutionMl"),
                           SetupValue::entry("0.01"))
                ->liquidResolutionMl,
            0.01);
}

// Scales are sold by what they read in grams; the field is in mg.
TEST(SetupEntry, AScaleResolutionTakesGramsAsReadilyAsMilligrams) {
  const struct {
    const char* entry;
    double mg;
  } cases[] = {
      {"0.001 g", 1}, {"0,001g", 1},  {"0.0001 G", 0.1}, {" 0.01 g ", 10}, {"1 mg", 1},
      {"1", 1},       {"0.1mg", 0.1}, {"g", 0},          {"-0.001 g", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(coerceScaleResolution(c.entry), c.mg) << c.entry;
    EXPECT_EQ(readSetupValue(vuo::Setup{}, *setupFieldNamed("scaleResolutionMg"),
                             SetupValue::entry(c.entry))
                  ->scaleResolutionMg,
              c.mg)
        << c.entry;
  }
  // The syringe's field is in ml and knows no grams.
  EXPECT_EQ(readSetupValue(vuo::Setup{}, *setupFieldNamed("liquidResolutionMl"),
                           SetupValue::entry("0.1 g"))
                ->liquidResolutionMl,
            0.1);
}

// The default plan: 200 mg of pills in 2 doses, 5 % cuts; per dose 100, 95,
// 90.25, … 6.597 mg.
struct Measured {
  std::vector<ProcessedRow> rows;
  ScheduleStats stats;
};

Measured measured(const vuo::Setup& setup, const Rows& rows) {
  std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const ScheduleStats s = *stats(setup, processed);
  return {std::move(processed), s};
}

vuo::Setup withTools(double scale, double syringe, vuo::Setup setup = defaultSetup()) {
  setup.scaleResolutionMg = scale;
  setup.liquidResolutionMl = syringe;
  return setup;
}

TEST(MeasuredSteps, TheDefaultPlanOnAOneMilligramScale) {
  const auto [rows, s] = measured(withTools(1, 0), defaultRows());
  const ProcessedRow& initial = rows[0];
  EXPECT_EQ(initial.pillPerServingMeasured, 100);
  EXPECT_EQ(initial.dryCheck, std::nullopt);  // the first row has no step
  EXPECT_EQ(initial.dryActualCutPercent, std::nullopt);

  EXPECT_EQ(rows[1].pillPerServingMeasured, 95);
  EXPECT_EQ(rows[1].dryCheck, StepCheck::Coarse);  // 5 mg: under ten readings
  EXPECT_EQ(rows[1].dryActualCutPercent, 5);
  EXPECT_EQ(rows[2].pillPerServingMeasured, 90);                // 90.25
  EXPECT_NEAR(*rows[2].dryActualCutPercent, 100.0 / 19, 1e-9);  // 190 to 180 mg a day
  // Step 35: 17.48 to 16.61 mg, both read as 17: the scale cannot show the cut.
  EXPECT_EQ(rows[35].pillPerServingMeasured, 17);
  EXPECT_EQ(rows[35].dryCheck, StepCheck::Unmeasurable);
  EXPECT_EQ(rows[35].dryActualCutPercent, 0);

  EXPECT_EQ(s.dryCoarseSteps, 44);
  EXPECT_EQ(s.dryNoneSteps, 9);  // steps 35, 39, 42, 45, 47, 48, 50, 52, 53
  // The last cut, 6.944 to 6.597 mg, is 0.347 mg: it would take a scale
  // reading to 0.01 mg, a laboratory balance; none is suggested.
  EXPECT_EQ(s.suggestedScaleResolutionMg, std::nullopt);
  // No syringe set: no liquid figures.
  EXPECT_EQ(rows[1].liquidRemoveMeasured, std::nullopt);
  EXPECT_EQ(rows[1].liquidCheck, std::nullopt);
  EXPECT_EQ(rows[1].liquidActualCutPercent, std::nullopt);
  EXPECT_EQ(s.liquidCoarseSteps + s.liquidNoneSteps, 0);
  EXPECT_EQ(s.suggestedLiquidMl, std::nullopt);
}

TEST(MeasuredSteps, TheDefaultPlanOnATenthMilligramScale) {
  const auto [rows, s] = measured(withTools(0.1, 0), defaultRows());
  EXPECT_EQ(rows[1].dryCheck, StepCheck::Ok);
  EXPECT_EQ(rows[32].dryCheck, StepCheck::Ok);  // 1.02 mg
  // From step 33 every cut is under 1 mg: 19.37 to 18.40 mg, read 19.4 to 18.4.
  EXPECT_EQ(rows[32].pillPerServingMeasured, 19.4);
  EXPECT_EQ(rows[33].pillPerServingMeasured, 18.4);
  EXPECT_EQ(rows[33].dryCheck, StepCheck::Coarse);
  EXPECT_NEAR(*rows[33].dryActualCutPercent, 2.0 / 38.8 * 100, 1e-9);
  EXPECT_EQ(s.dryCoarseSteps, 21);
  EXPECT_EQ(s.dryNoneSteps, 0);
  EXPECT_EQ(s.suggestedScaleResolutionMg, std::nullopt);
  // Steps of 1 mg per dose and more: the tenth-milligram scale suffices.
  Rows early = defaultRows();
  early.resize(20);
  EXPECT_EQ(measured(withTools(1, 0), early).stats.suggestedScaleResolutionMg, 0.1);
  // A scale fine enough already: nothing to suggest.
  EXPECT_EQ(measured(withTools(0.01, 0), defaultRows()).stats.suggestedScaleResolutionMg,
            std::nullopt);
  EXPECT_EQ(measured(withTools(0, 0), defaultRows()).stats.suggestedScaleResolutionMg,
            std::nullopt);
}

// 10 mg in 10 ml, one dose a day, 10 % cuts down to 6 mg: the daily amounts
// are 10, 9, 8.1, 7.29, 6.561 and 5.9049 mg, and the ml to remove 0, 1, 1.9,
// 2.71, 3.439 and 4.0951 (each cut 0.1 × the one before).
vuo::Setup liquidPlan(double syringe) {
  vuo::Setup setup = defaultSetup();
  setup.initialActiveDose = 10;
  setup.initialPillWeight = 100;
  setup.initialLiquidMl = 10;
  setup.initialDosesPerDay = 1;
  setup.defaultRate = 10;
  setup.jumpDose = 6;
  setup.liquidResolutionMl = syringe;
  return setup;
}

TEST(MeasuredSteps, ALiquidPlanAtThreeGraduations) {
  struct Case {
    double syringe;
    std::vector<double> removed;
    std::vector<StepCheck> checks;  // steps 1 to 5
    std::optional<double> suggestedMl;
  };
  using enum StepCheck;
  const Case cases[] = {
      // 0.1 ml: the first cut of 1 ml is ten graduations, the later ones fewer.
      {0.1, {0, 1, 1.9, 2.7, 3.4, 4.1}, {Ok, Coarse, Coarse, Coarse, Coarse}, 20},
      {0.01, {0, 1, 1.9, 2.71, 3.44, 4.1}, {Ok, Ok, Ok, Ok, Ok}, std::nullopt},
      // 1 ml: 2.71 and 3.439 both read 3.
      {1, {0, 1, 2, 3, 3, 4}, {Coarse, Coarse, Coarse, Unmeasurable, Coarse}, 160},
  };
  for (const Case& c : cases) {
    const vuo::Setup setup = liquidPlan(c.syringe);
    const auto [rows, s] = measured(setup, *generateRows(setup));
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].liquidRemoveMeasured, c.removed[i]) << c.syringe << " row " << i;
      if (i > 0) {
        EXPECT_EQ(rows[i].liquidCheck, c.checks[i - 1]) << c.syringe << " row " << i;
      }
    }
    EXPECT_EQ(s.suggestedLiquidMl, c.suggestedMl) << c.syringe;
  }

  // The cuts the measured amounts make at 0.1 ml: 10, 9, 8.1, 7.3, 6.6 and
  // 5.9 ml kept.
  const auto [rows, s] = measured(liquidPlan(0.1), *generateRows(liquidPlan(0.1)));
  EXPECT_EQ(rows[0].liquidActualCutPercent, std::nullopt);
  EXPECT_NEAR(*rows[1].liquidActualCutPercent, 10, 1e-9);
  EXPECT_NEAR(*rows[3].liquidActualCutPercent, 0.8 / 8.1 * 100, 1e-9);
  EXPECT_NEAR(*rows[5].liquidActualCutPercent, 0.7 / 6.6 * 100, 1e-9);
  EXPECT_EQ(s.liquidCoarseSteps, 4);
  EXPECT_EQ(s.liquidNoneSteps, 0);
  // The smallest cut, 0.6561 mg of 10, removes 0.06561 ml of every ml
  // prepared: 15.24 ml give it ten graduations of 0.1 ml, so 20 ml.
  const auto larger = measured(withTools(0, 0.1,
                                         [] {
                                           vuo::Setup setup = liquidPlan(0.1);
                                           setup.initialLiquidMl = 20;
                                           return setup;
                                         }()),
                               *generateRows(liquidPlan(0.1)));
  EXPECT_EQ(larger.stats.liquidCoarseSteps + larger.stats.liquidNoneSteps, 0);
  EXPECT_EQ(larger.stats.suggestedLiquidMl, std::nullopt);
}

TEST(MeasuredSteps, AHoldIsNeverUnmeasurable) {
  Rows rows = defaultRows();
  rows[2].reductionPercent = 0;
  rows = recalculateFromRow(2, rows, defaultSetup());
  for (const double scale : {1.0, 100.0}) {
    const auto [processed, s] = measured(withTools(scale, 0.1), rows);
    EXPECT_EQ(processed[2].dryCheck, StepCheck::Ok) << scale;
    EXPECT_EQ(processed[2].liquidCheck, StepCheck::Ok);
    EXPECT_EQ(processed[2].dryActualCutPercent, 0);
    EXPECT_EQ(processed[2].liquidActualCutPercent, 0);
  }
  EXPECT_EQ(measured(withTools(1, 0), rows).rows[3].dryCheck, StepCheck::Coarse);  // 95 to 90.25
}

TEST(MeasuredSteps, ChangedDosesPerDay) {
  // Step 2 holds 7.125 mg but takes it in 3 doses: 95 to 63.33 mg a dose.
  Rows rows = defaultRows();
  rows[2].reductionPercent = 0;
  rows[2].dosesPerDay = 3;
  rows = recalculateFromRow(2, rows, defaultSetup());
  const auto fine = measured(withTools(1, 0), rows).rows;
  EXPECT_EQ(fine[2].pillPerServingMeasured, 63);
  EXPECT_EQ(fine[2].dryCheck, StepCheck::Ok);
  // 3 × 63 mg a day is 189 mg where 190 were meant: a cut of 1/190.
  EXPECT_NEAR(*fine[2].dryActualCutPercent, 100.0 / 190, 1e-9);
  // 31.67 mg is not ten readings of 10 mg; the dose stays, so it is coarse.
  EXPECT_EQ(measured(withTools(10, 0), rows).rows[2].dryCheck, StepCheck::Coarse);

  // 9 mg in 3 doses of 80 mg of pills, then 6 mg in 2 doses of 80 mg: the
  // daily amount changes, the weighed dose cannot, at any resolution.
  Rows same = {defaultRows()[0], defaultRows()[1]};
  same[0].dosesPerDay = 3;
  same[0].dose = 9;
  same[0].pillWeight = 240;
  same[1].dose = 6;
  same[1].pillWeight = 160;
  const auto [processed, s] = measured(withTools(1, 0), same);
  EXPECT_EQ(processed[1].dryCheck, StepCheck::Unmeasurable);
  EXPECT_NEAR(*processed[1].dryActualCutPercent, 100.0 / 3, 1e-9);  // 240 to 160 mg a day
  EXPECT_EQ(s.dryNoneSteps, 1);
  EXPECT_EQ(s.suggestedScaleResolutionMg, std::nullopt);  // no scale would do
}

TEST(MeasuredSteps, ValuesWithoutAFiniteResultAreNotChecked) {
  // A starting amount of 0 leaves no liquid values, so no liquid checks.
  vuo::Setup setup = withTools(1, 0.1);
  setup.initialActiveDose = 0;
  Rows rows = defaultRows();
  rows[3].dosesPerDay = 0;  // no amount per dose on step 3
  const auto [processed, s] = measured(setup, rows);
  for (const ProcessedRow& row : processed) {
    EXPECT_EQ(row.liquidRemoveMeasured, std::nullopt);
    EXPECT_EQ(row.liquidCheck, std::nullopt);
    EXPECT_EQ(row.liquidActualCutPercent, std::nullopt);
  }
  EXPECT_EQ(s.liquidCoarseSteps + s.liquidNoneSteps, 0);
  EXPECT_EQ(s.suggestedLiquidMl, std::nullopt);

  EXPECT_EQ(processed[3].pillPerServingMeasured, std::nullopt);
  EXPECT_EQ(processed[3].dryCheck, std::nullopt);
  EXPECT_EQ(processed[4].dryCheck, std::nullopt);
  EXPECT_EQ(processed[3].dryActualCutPercent, std::nullopt);
  EXPECT_EQ(processed[4].dryActualCutPercent, std::nullopt);
  EXPECT_EQ(processed[5].dryCheck, StepCheck::Coarse);
}

}  // namespace
}  // namespace vuo
