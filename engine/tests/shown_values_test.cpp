#include "engine/shown_values.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

struct AmountColumn {
  const char* name;
  double ProcessedRow::*value;
  std::string ShownRow::*text;
};

const AmountColumn kAmountColumns[] = {
    {"dose", &ProcessedRow::dose, &ShownRow::dose},
    {"dosePerServing", &ProcessedRow::dosePerServing, &ShownRow::dosePerServing},
    {"pillWeight", &ProcessedRow::pillWeight, &ShownRow::pillWeight},
    {"pillPerServing", &ProcessedRow::pillPerServing, &ShownRow::pillPerServing},
    {"liquidMl", &ProcessedRow::liquidMl, &ShownRow::liquidMl},
    {"liquidRemove", &ProcessedRow::liquidRemove, &ShownRow::liquidRemove},
    {"liquidPerDose", &ProcessedRow::liquidPerDose, &ShownRow::liquidPerDose},
};

Setup lightPills() {
  vuo::Setup setup = testing::defaultSetup();
  setup.initialActiveDose = 10;
  setup.initialPillWeight = 2;
  return setup;
}

// Every amount of a plan reads within 5 % of its value, never as 0 when it
// is not, and never as the step before when the two differ.
TEST(ShownValues, AmountsStayReadableOnTheDefaultPlanAndOnLightPills) {
  for (const vuo::Setup& setup : {testing::defaultSetup(), lightPills()}) {
    const std::vector<ProcessedRow> rows = processedRows(setup, *generateRows(setup));
    const std::vector<ShownRow> shown = shownRows(rows, setup.dateFormat);
    for (const AmountColumn& column : kAmountColumns) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const double value = rows[i].*column.value;
        const double figure = readDecimal(shown[i].*column.text).value();
        const std::string where = std::string(column.name) + " of step " + std::to_string(i) +
                                  " at " + numberText(setup.initialPillWeight) + " mg of pills";
        EXPECT_LE(std::fabs(figure - value), 0.05 * std::fabs(value) + 1e-9) << where;
        if (i == 0 || value == rows[i - 1].*column.value) continue;
        EXPECT_NE(figure, readDecimal(shown[i - 1].*column.text).value()) << where;
      }
    }
  }
}

TEST(ShownValues, ColumnsKeepTheirDecimalsAndAddWhatAFigureNeeds) {
  const vuo::Setup setup = testing::defaultSetup();
  const std::vector<ShownRow> plan =
      shownRows(processedRows(setup, *generateRows(setup)), setup.dateFormat);
  const ShownRow& step1 = plan[1];
  EXPECT_EQ(step1.date, "1st Mar 2026");
  EXPECT_EQ(step1.dayName, "Sun");
  EXPECT_EQ(step1.cut, "5.0%");
  EXPECT_EQ(step1.dose, "7.13");
  EXPECT_EQ(step1.dosesPerDay, "2");
  EXPECT_EQ(step1.pillWeight, "190");
  EXPECT_EQ(step1.pillPerServing, "95");
  EXPECT_EQ(step1.liquidRemove, "15.00");
  EXPECT_EQ(step1.percentLeft, "95.0%");
  EXPECT_EQ(plan[0].cut, "\u2014");
  // 14.24 and 13.53 mg of pills a dose would both read 14.
  EXPECT_EQ(plan[38].pillPerServing, "14.2");
  EXPECT_EQ(plan[39].pillPerServing, "13.5");
  EXPECT_EQ(plan[53].pillPerServing, "6.6");

  const vuo::Setup light = lightPills();
  const std::vector<ShownRow> pills =
      shownRows(processedRows(light, *generateRows(light)), light.dateFormat);
  EXPECT_EQ(pills[1].pillPerServing, "0.95");    // a whole number would read 1
  EXPECT_EQ(pills[59].pillPerServing, "0.048");  // and then 0
}

TEST(ShownValues, WhatDoesNotExistIsADashOrNotAvailable) {
  vuo::Setup setup = testing::defaultSetup("9999-12-01");
  setup.initialActiveDose = 0;
  setup.jumpDose = -1;
  Rows rows = *generateRows(testing::defaultSetup("9999-12-01"));
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const std::vector<ShownRow> shown = shownRows(processed, setup.dateFormat);
  EXPECT_EQ(shown[4].date, "\u2014");
  EXPECT_EQ(shown[4].dayName, "");
  EXPECT_EQ(shown[4].liquidMl, "n/a");
  EXPECT_EQ(shown[4].percentLeft, "n/a");
  EXPECT_EQ(shown[4].dose, "6.11");  // amounts of rows computed before stay

  const ShownSummary summary = shownSummary(*stats(processed), setup.dateFormat);
  EXPECT_EQ(summary.steps, "53");
  EXPECT_EQ(summary.weeks, "\u2014");
  EXPECT_EQ(summary.months, "\u2014");
  EXPECT_EQ(summary.endDate, "\u2014");
  const ShownSummary whole = shownSummary(
      *stats(processedRows(testing::defaultSetup(), testing::defaultRows())), "ordinal");
  EXPECT_EQ(whole.weeks, "104");
  EXPECT_EQ(whole.months, "23.9");
  EXPECT_EQ(whole.endDate, "27th Feb 2028");
}

}  // namespace
}  // namespace vuo
