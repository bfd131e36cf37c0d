/*
 * Checks the text a plan's table and summary show against the numbers behind it. A Setup goes
 * through generateRows, the rows may then be changed with completeEdit or deleteRow, processedRows
 * works out the amounts, and shownPlan turns them into figures. The same Setup is given to
 * processedRows and shownPlan. One test sweeps many plans and compares neighbouring figures as
 * numbers; the others pin exact texts for chosen steps, for missing values and for the summary.
 */
#include "engine/shown_values.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "engine/step_edits.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

// Pairs a computed number with the text shown for it, through pointers to members, so one loop can
// hold every listed column to the same rules.
struct AmountColumn {
  const char* name;
  double ProcessedRow::*value;
  std::string ShownRow::*text;
};

// A column added here comes under all the order checks below. liquidRemove runs against the
// others: it rises as the dose falls, from 15 ml at step 1 of the default plan to 29.25 ml at step
// 2.
const AmountColumn kAmountColumns[] = {
    {"dose", &ProcessedRow::dose, &ShownRow::dose},
    {"dosePerServing", &ProcessedRow::dosePerServing, &ShownRow::dosePerServing},
    {"pillWeight", &ProcessedRow::pillWeight, &ShownRow::pillWeight},
    {"pillPerServing", &ProcessedRow::pillPerServing, &ShownRow::pillPerServing},
    {"liquidMl", &ProcessedRow::liquidMl, &ShownRow::liquidMl},
    {"liquidRemove", &ProcessedRow::liquidRemove, &ShownRow::liquidRemove},
    {"liquidPerDose", &ProcessedRow::liquidPerDose, &ShownRow::liquidPerDose},
    {"percentOfOriginal", &ProcessedRow::percentOfOriginal, &ShownRow::percentLeft},
};

// The Setup stays beside its rows because editing, processing and showing them all need it.
struct NamedPlan {
  const char* name;
  vuo::Setup setup;
  Rows rows;
};

// The three numbers are easily swapped: the dose and the pill weight are mg a day, the rate is a
// percentage. withSetup(10, 2, 5) is 10 mg in 2 mg of pills, cut by 5 % a step.
vuo::Setup withSetup(double dose, double pillWeight, double rate) {
  vuo::Setup setup = testing::defaultSetup();
  setup.initialActiveDose = dose;
  setup.initialPillWeight = pillWeight;
  setup.defaultRate = rate;
  return setup;
}

// The result of generateRows is used unchecked, so the Setup must be one that gives rows.
NamedPlan generated(const char* name, const vuo::Setup& setup) {
  return {name, setup, *generateRows(setup)};
}

// `plan` with the cuts typed into its steps, in order ({step id, entry}).
NamedPlan withCuts(NamedPlan plan, std::initializer_list<std::pair<double, const char*>> cuts) {
  // Each edit works on the rows the one before it returned, so the order of the cuts counts. The
  // plan is taken by value, which leaves the caller's own untouched.
  for (const auto& [step, entry] : cuts) {
    plan.rows = *completeEdit(plan.setup, plan.rows, step, EditField::ReductionPercent, entry);
  }
  return plan;
}

// A wide table of plans: rates from a hair to a quarter, light and heavy
// pills, other doses a day, liquid and jump doses, tools, holds and increases.
std::vector<NamedPlan> plans() {
  vuo::Setup threeDoses = testing::defaultSetup();
  threeDoses.initialDosesPerDay = 3;
  vuo::Setup oddLiquid = testing::defaultSetup();
  oddLiquid.initialLiquidMl = 300.5;
  vuo::Setup tinyJump = testing::defaultSetup();
  // Cuts of 5 % take about 120 steps to get from 7.5 mg to this amount, so the columns run down to
  // figures that need more decimals than the default plan's.
  tinyJump.jumpDose = 0.0165;
  vuo::Setup tools = testing::defaultSetup();
  tools.scaleResolutionMg = 1;
  tools.liquidResolutionMl = 0.1;
  vuo::Setup weekly = withSetup(2, 50, 10);
  weekly.defaultInterval = 7;
  weekly.jumpDose = 0.05;
  return {
      generated("the default plan", testing::defaultSetup()),
      generated("10 mg in 2 mg of pills", withSetup(10, 2, 5)),
      generated("2.5 % cuts", withSetup(7.5, 200, 2.5)),
      generated("0.04 % cuts", withSetup(7.5, 200, 0.04)),
      generated("1 % cuts", withSetup(7.5, 200, 1)),
      generated("25 % cuts", withSetup(7.5, 200, 25)),
      generated("100 mg in 1,000 mg of pills, 10 % cuts", withSetup(100, 1000, 10)),
      generated("10 mg in 2 mg of pills, 2.5 % cuts", withSetup(10, 2, 2.5)),
      generated("three doses a day", threeDoses),
      generated("300.5 ml of liquid", oddLiquid),
      generated("a jump dose of 0.0165 mg", tinyJump),
      generated("a scale to 1 mg and a syringe marked every 0.1 ml", tools),
      generated("2 mg in 50 mg of pills, weekly 10 % cuts", weekly),
      withCuts(generated("holds and increases", testing::defaultSetup()),
               {{10, "0"}, {11, "0"}, {20, "-10"}, {30, "12.5"}}),
      withCuts(generated("0.04 % cuts, step 5 cut by 100 %", withSetup(7.5, 200, 0.04)),
               {{5, "100"}}),
  };
}

// Counts the digits after the point, leaving out a closing percent sign: "7.13" has 4 - 1 - 1 = 2,
// "95.0%" has 5 - 2 - 2 = 1, and "190" has none. No other unit may follow the figure.
int decimalsOf(const std::string& figure) {
  const std::size_t point = figure.find('.');
  return point == std::string::npos
             ? 0
             : static_cast<int>(figure.find('%') == std::string::npos ? figure.size() - point - 1
                                                                      : figure.size() - point - 2);
}

// Every figure reads within 5 % of its value; a step never reads as the one
// before when they differ, nor higher where the amount falls or lower where
// it rises; along a run of falling amounts the decimals never drop.
TEST(ShownValues, ColumnsReadInTheOrderOfTheirAmounts) {
  for (const NamedPlan& plan : plans()) {
    const std::vector<ProcessedRow> rows = processedRows(plan.setup, plan.rows);
    const ShownPlan shown = shownPlan(plan.setup, rows);
    for (const AmountColumn& column : kAmountColumns) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where =
            std::string(column.name) + " of step " + std::to_string(i) + " in " + plan.name;
        const double value = rows[i].*column.value;
        const std::string& text = shown.rows[i].*column.text;
        // The text must read as a number, so a plan in the table above may not show a dash or
        // "n/a" in these columns.
        const double figure = readDecimal(text).value();
        // A pill weight of 17.48 shown as 17 is under 3 % off and would pass this check alone. The
        // 1e-9 leaves room where the value is 0 and 5 % of it is nothing.
        EXPECT_LE(std::fabs(figure - value), 0.05 * std::fabs(value) + 1e-9) << where;
        if (i == 0) continue;
        const double before = rows[i - 1].*column.value;
        const std::string& beforeText = shown.rows[i - 1].*column.text;
        const double beforeFigure = readDecimal(beforeText).value();
        // Equal amounts, as at a hold, enter neither branch, so their figures may repeat.
        if (value < before) {
          EXPECT_LT(figure, beforeFigure) << where << ": " << beforeText << " then " << text;
          EXPECT_GE(decimalsOf(text), decimalsOf(beforeText)) << where;
        }
        // The mirror of the falling case: a rising figure may keep or lose decimals but not gain
        // them. liquidRemove comes here throughout a taper, the other columns where a cut of -10
        // raises the dose.
        if (value > before) {
          EXPECT_GT(figure, beforeFigure) << where << ": " << beforeText << " then " << text;
          EXPECT_LE(decimalsOf(text), decimalsOf(beforeText)) << where;
        }
      }
    }
  }
}

TEST(ShownValues, ColumnsKeepTheirDecimalsAndAddWhatAFigureNeeds) {
  const vuo::Setup setup = testing::defaultSetup();
  const ShownPlan plan = shownPlan(setup, processedRows(setup, *generateRows(setup)));
  // The Initial row has index 0, so index and step number agree in a generated plan.
  const ShownRow& step1 = plan.rows[1];
  EXPECT_EQ(plan.rows[0].step, "Initial");
  EXPECT_EQ(step1.step, "1");
  EXPECT_EQ(step1.date, "1st Mar 2026");
  EXPECT_EQ(step1.dayName, "Sun");
  EXPECT_EQ(step1.since, "+1d");
  EXPECT_EQ(plan.rows[2].since, "+14d");
  EXPECT_EQ(plan.rows[0].since, "");
  EXPECT_EQ(step1.cut, "5.0%");
  // 7.5 mg less 5 % is 7.125, shown to two decimals. The other amounts follow the same cut: 200 mg
  // of pills become 190, or 95 in each of two doses, and 15 ml of 300 are removed.
  EXPECT_EQ(step1.dose, "7.13");
  EXPECT_EQ(step1.dosesPerDay, "2");
  EXPECT_EQ(step1.pillWeight, "190");
  EXPECT_EQ(step1.pillPerServing, "95");
  EXPECT_EQ(step1.liquidRemove, "15.00");
  EXPECT_EQ(step1.percentLeft, "95.0%");
  EXPECT_EQ(step1.comment, "\u2190 First cut");
  // The Initial row has no cut to show, and a dash keeps it apart from a hold of 0 %.
  EXPECT_EQ(plan.rows[0].cut, "\u2014");
  // 17.48 and 16.61 mg of pills a dose would both read 17; from there on the
  // column keeps its decimal.
  EXPECT_EQ(plan.rows[33].pillPerServing, "18");
  EXPECT_EQ(plan.rows[34].pillPerServing, "17.5");
  EXPECT_EQ(plan.rows[35].pillPerServing, "16.6");
  EXPECT_EQ(plan.rows[36].pillPerServing, "15.8");
  // 14.99 would read 15 without its decimal and still differ from its neighbours, but a decimal
  // once gained is kept.
  EXPECT_EQ(plan.rows[37].pillPerServing, "15.0");
  EXPECT_EQ(plan.rows[38].pillPerServing, "14.2");
  EXPECT_EQ(plan.rows[39].pillPerServing, "13.5");
  EXPECT_EQ(plan.rows[53].pillPerServing, "6.6");

  const vuo::Setup light = withSetup(10, 2, 5);
  // Two doses of 1 mg of pills each to begin with. Step 59 is the last, the first at which 10 mg
  // has fallen below the 0.50 mg jump dose.
  const ShownPlan pills = shownPlan(light, processedRows(light, *generateRows(light)));
  EXPECT_EQ(pills.rows[1].pillPerServing, "0.95");    // a whole number would read 1
  EXPECT_EQ(pills.rows[59].pillPerServing, "0.048");  // and then 0

  const vuo::Setup tiny = withSetup(7.5, 200, 0.04);
  const ShownPlan slow = shownPlan(tiny, processedRows(tiny, *generateRows(tiny)));
  EXPECT_EQ(slow.rows[1].cut, "0.04%");  // not 0.0%, which reads as a hold
  // Two decimals would round 7.497 up to 7.50, the starting amount; likewise one decimal would
  // turn 99.96% into 100.0%.
  EXPECT_EQ(slow.rows[1].dose, "7.497");
  EXPECT_EQ(slow.rows[1].percentLeft, "99.96%");
}

TEST(ShownValues, TheMeasuredAmountShowsOnlyWhereItReadsOtherwise) {
  vuo::Setup setup = testing::defaultSetup();
  setup.scaleResolutionMg = 1;
  setup.liquidResolutionMl = 0.1;
  const ShownPlan plan = shownPlan(setup, processedRows(setup, *generateRows(setup)));
  EXPECT_EQ(plan.rows[1].pillPerServingMeasured, "");  // 95 mg weighs 95
  // 17.48 mg shows as 17.5, while a scale marked in whole mg reads 17, so the measured amount is
  // added.
  EXPECT_EQ(plan.rows[34].pillPerServingMeasured, "\u2248 17 mg");
  EXPECT_EQ(plan.rows[2].liquidRemoveMeasured, "\u2248 29.3 ml");  // 29.25 ml
  // The scale is still set, but hidden pill columns get no measured amount.
  setup.showDryTaper = false;
  EXPECT_EQ(
      shownPlan(setup, processedRows(setup, *generateRows(setup))).rows[34].pillPerServingMeasured,
      "");
}

TEST(ShownValues, WhatDoesNotExistIsADashOrNotAvailable) {
  // Step 1 falls on 1 December 9999 and the steps after it on the 15th and 29th. Step 4 would fall
  // in the year 10000 and has no date.
  vuo::Setup setup = testing::defaultSetup("9999-12-01");
  setup.initialActiveDose = 0;
  setup.jumpDose = -1;
  // Made from an unchanged Setup, so the rows hold real doses, while the Setup used to show them
  // has a starting amount of 0 and therefore no share left to state.
  Rows rows = *generateRows(testing::defaultSetup("9999-12-01"));
  const ShownPlan shown = shownPlan(setup, processedRows(setup, rows));
  EXPECT_EQ(shown.rows[4].date, "\u2014");
  EXPECT_EQ(shown.rows[4].dayName, "");
  EXPECT_EQ(shown.rows[4].since, "");
  EXPECT_EQ(shown.rows[4].liquidMl, "n/a");
  EXPECT_EQ(shown.rows[4].percentLeft, "n/a");
  EXPECT_EQ(shown.rows[4].dose, "6.11");  // amounts of rows computed before stay

  EXPECT_EQ(shown.summary->steps, "53");
  // The step count needs no dates, but the length and the end hang on the last step's date, which
  // does not exist.
  EXPECT_EQ(shown.summary->weeks, "\u2014");
  EXPECT_EQ(shown.summary->months, "\u2014");
  EXPECT_EQ(shown.summary->endDate, "\u2014");
  const vuo::Setup plain = testing::defaultSetup();
  const ShownPlan whole = shownPlan(plain, processedRows(plain, testing::defaultRows()));
  // From step 1 to step 53 there are 52 intervals of 14 days: 728 days, or 104 weeks, or 23.9
  // months of 30.44 days.
  EXPECT_EQ(whole.summary->weeks, "104");
  EXPECT_EQ(whole.summary->months, "23.9");
  EXPECT_EQ(whole.summary->endDate, "27th Feb 2028");
  EXPECT_EQ(whole.summary->endNote, "");
  const Rows initialOnly{testing::defaultRows().front()};
  // Without a single step there is no summary at all, rather than one of zeros.
  EXPECT_EQ(shownPlan(plain, processedRows(plain, initialOnly)).summary, std::nullopt);
}

TEST(ShownValues, EachCountHasTheWordItsNumberNeeds) {
  vuo::Setup setup = testing::defaultSetup();
  setup.defaultInterval = 7;
  const Rows rows = *generateRows(setup);
  // The length runs from the first step to the last, so one step lasts 0 weeks, and 0 takes the
  // plural. A second step 7 days later makes it 1 week.
  const ShownSummary one = *shownPlan(setup, processedRows(setup, {rows[0], rows[1]})).summary;
  EXPECT_EQ(std::tuple(one.steps, one.stepsWord, one.weeks, one.weeksWord),
            std::tuple("1", "step", "0", "weeks"));
  const ShownSummary week =
      *shownPlan(setup, processedRows(setup, {rows[0], rows[1], rows[2]})).summary;
  EXPECT_EQ(std::tuple(week.steps, week.stepsWord, week.weeks, week.weeksWord, week.monthsWord),
            std::tuple("2", "steps", "1", "week", "months"));
  const ShownSummary many = *shownPlan(setup, processedRows(setup, rows)).summary;
  EXPECT_EQ(std::tuple(many.stepsWord, many.weeksWord, many.monthsWord),
            std::tuple("steps", "weeks", "months"));
}

TEST(ShownValues, APlanEndingAboveTheJumpDoseSaysSo) {
  const vuo::Setup slow = withSetup(7.5, 200, 0.04);
  // 7.5 mg times 0.9996 to the power of 1000 is 5.027 mg, far above the jump dose when the steps
  // run out.
  const ShownPlan limited = shownPlan(slow, processedRows(slow, *generateRows(slow)));
  EXPECT_EQ(limited.summary->endNote,
            "Stopped at the 1000-step limit before the jump dose (0.50 mg): step 1000 is 5.027 "
            "mg a day.");

  const vuo::Setup setup = testing::defaultSetup();
  // Step 53 is the one that goes below 0.50 mg. Without it the plan stops at 0.52 mg, and the note
  // speaks of the end only, as 52 steps are nowhere near the limit.
  const Rows shortened = *deleteRow(setup, testing::defaultRows(), 53);
  EXPECT_EQ(shownPlan(setup, processedRows(setup, shortened)).summary->endNote,
            "Ends above the jump dose (0.50 mg): step 52 is 0.52 mg a day.");
}

}  // namespace
}  // namespace vuo
