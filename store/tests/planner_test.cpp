// The interface's flows over the plan session: Generate's confirmation, the
// date picker's held day, the import in progress and the table's operations
// by position.
#include "store/planner.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/tests/test_clock.hpp"
#include "store/exchange_file.hpp"
#include "test_ports.hpp"

namespace vuo {
namespace {

class FixedLocale final : public Locale {
 public:
  std::string languageTag() const override { return "en-GB"; }
};

class PlannerTest : public ::testing::Test {
 protected:
  PlannerTest() {
    clock.set(clock.startOfDay({2026, 3, 1}) + 9 * 3600000.0);
    planner = std::make_unique<Planner>(storage, clock, locale, random);
  }

  // A new plan with the default schedule of 1 March 2026.
  void createGenerated(const std::string& name = "Plan") {
    planner->createNewSchedule(name);
    ASSERT_EQ(planner->generate().kind, GenerateResult::Applied);
  }

  const TableRow& row(std::size_t position) {
    rows = planner->tableRows();
    return rows.at(position);
  }

  testing::MemoryStorage storage;
  testing::FixedClock clock;
  FixedLocale locale;
  testing::SequenceRandom random;
  std::unique_ptr<Planner> planner;
  std::vector<TableRow> rows;
};

TEST_F(PlannerTest, GenerateAsksBeforeReplacingRowsAndKeepsWhatWasHeld) {
  planner->createNewSchedule("");
  EXPECT_EQ(planner->currentScheduleName(), kUntitledPlanName);
  EXPECT_EQ(planner->generate().kind, GenerateResult::Applied);
  EXPECT_EQ(planner->tableRows().size(), 54u);

  // The schedule held for the question is the one of the moment Generate was pressed.
  planner->setSetupField(*setupFieldNamed("defaultRate"), "50");
  EXPECT_EQ(planner->generate().kind, GenerateResult::Confirm);
  planner->setSetupField(*setupFieldNamed("defaultRate"), "10");
  planner->cancelGenerate();
  planner->confirmGenerate();  // nothing is held any more
  EXPECT_EQ(planner->tableRows().size(), 54u);

  EXPECT_EQ(planner->generate().kind, GenerateResult::Confirm);
  planner->confirmGenerate();
  EXPECT_EQ(row(1).reductionPercent, 10);
  EXPECT_TRUE(planner->canUndo());

  planner->setSetupField(*setupFieldNamed("startDate"), "");
  const GenerateOutcome refused = planner->generate();
  EXPECT_EQ(refused.kind, GenerateResult::Refused);
  EXPECT_EQ(refused.message, "Please choose a valid start date before generating the schedule.");
}

TEST_F(PlannerTest, AGenerationHeldForOnePlanNeverReachesAnother) {
  createGenerated("A");
  EXPECT_EQ(planner->generate().kind, GenerateResult::Confirm);
  planner->createNewSchedule("B");
  planner->confirmGenerate();
  EXPECT_TRUE(planner->tableRows().empty());
}

TEST_F(PlannerTest, ThePickerHoldsTheSameDayOfAnotherMonthUntilTheCellIsLeft) {
  createGenerated();
  // Step 4 is on 12 April; step 5 on 26 April.
  EXPECT_EQ(row(4).date, "2026-04-12");
  EXPECT_EQ(planner->pickDate(4, PickerEvent::Proposed, "2026-05-12"), std::nullopt);
  EXPECT_EQ(planner->pickDate(4, PickerEvent::Committed, "2026-05-12"), std::nullopt);
  EXPECT_EQ(row(4).date, "2026-04-12");
  EXPECT_EQ(planner->pickDate(4, PickerEvent::Left, ""), "Date must be before the next step");
  EXPECT_EQ(row(4).date, "2026-04-12");
  // Nothing is held any more: leaving again says nothing.
  EXPECT_EQ(planner->pickDate(4, PickerEvent::Left, ""), std::nullopt);

  EXPECT_EQ(planner->pickDate(4, PickerEvent::Committed, "2026-04-20"), std::nullopt);
  EXPECT_EQ(row(4).date, "2026-04-20");
  EXPECT_EQ(planner->pickDate(4, PickerEvent::Committed, "2026-03-29"),
            "Date must be after the previous step");
}

TEST_F(PlannerTest, AHeldDayIsDroppedWhenAnotherPlanOpens) {
  createGenerated("A");
  planner->pickDate(4, PickerEvent::Proposed, "2026-04-20");
  createGenerated("B");
  planner->pickDate(4, PickerEvent::Left, "");
  EXPECT_EQ(row(4).date, "2026-04-12");
}

TEST_F(PlannerTest, OperationsBelowReadTheRowsThemselves) {
  createGenerated();
  planner->completeEdit(10, EditField::ReductionPercent, "10");
  planner->applyPercentToAllBelow(10);
  EXPECT_EQ(planner->tableRows().back().id, 31);

  planner->completeEdit(5, EditField::DosesPerDay, "3.7");
  EXPECT_EQ(planner->dosesPerDayCount(5), 3);
  planner->applyDosesPerDayToAllBelow(5);
  EXPECT_EQ(row(4).dosesPerDay, 2);
  EXPECT_EQ(planner->tableRows().back().dosesPerDay, 3);

  EXPECT_EQ(planner->fillDateIntervals(), (std::vector<double>{1, 2, 3, 5, 7, 10, 14, 28, 35}));
  planner->fillDateIntervalBelow(0, 7);
  EXPECT_EQ(row(1).date, "2026-03-07");

  // Positions that name no row, and the Initial row's cut and date, change nothing.
  const double revision = planner->revision();
  planner->applyPercentToAllBelow(-1);
  planner->applyPercentToAllBelow(1000);
  planner->applyPercentToAllBelow(0);
  planner->fillDateIntervalBelow(0, 0);
  planner->completeEdit(0, EditField::ReductionPercent, "50");
  planner->pickDate(0, PickerEvent::Committed, "2026-02-01");
  EXPECT_EQ(planner->revision(), revision);
}

TEST_F(PlannerTest, AnImportWaitsForItsChoiceAndReplacesOrAdds) {
  createGenerated("Mine");
  planner->completeEdit(3, EditField::Comment, "kept");
  const ExportedFile file = planner->exportFile();
  EXPECT_EQ(file.fileName, "Mine_2026-03-01_0900.vuo");

  EXPECT_TRUE(planner->readImportFile(file.text, "backup.vuo.vuo"));
  EXPECT_EQ(planner->importName(), "backup.vuo");
  planner->completeImport(ImportMode::CreateNew);
  EXPECT_EQ(planner->currentScheduleName(), "backup.vuo");
  EXPECT_EQ(row(3).comment, "kept");
  EXPECT_EQ(planner->plans().size(), 2u);
  for (const PlanCard& card : planner->plans()) {
    EXPECT_EQ(card.isOpen, card.name == "backup.vuo") << card.name;
  }

  // The import data is used once.
  planner->completeImport(ImportMode::CreateNew);
  EXPECT_EQ(planner->plans().size(), 2u);
}

TEST_F(PlannerTest, TheCalendarFileNamesThePlansSteps) {
  random.next = {0.5};
  createGenerated("My plan");
  const ExportedFile withReminder = planner->calendarFile("07:30");
  EXPECT_EQ(withReminder.fileName, "My plan_2026-03-01_0900.ics");
  EXPECT_NE(withReminder.text.find("UID:i-1@vuoplan\r\n"), std::string::npos);
  EXPECT_NE(withReminder.text.find("TRIGGER;RELATED=START:PT7H30M\r\n"), std::string::npos);
  EXPECT_EQ(planner->calendarFile("").text.find("BEGIN:VALARM"), std::string::npos);
  EXPECT_EQ(planner->calendarFile("25:00").text.find("BEGIN:VALARM"), std::string::npos);
}

TEST_F(PlannerTest, ThePrescriberSummaryTellsWhereThePlanStandsToday) {
  createGenerated("For Dr. Example");
  planner->completeEdit(3, EditField::ReductionPercent, "0");
  planner->completeEdit(5, EditField::ReductionPercent, "-2.5");
  clock.set(clock.startOfDay({2026, 3, 20}) + 9 * 3600000.0);  // step 2 is in effect

  const PrescriberSummary summary = planner->prescriberSummary();
  EXPECT_EQ(summary.planName, "For Dr. Example");
  EXPECT_EQ(summary.todayText, "20th Mar 2026");
  EXPECT_EQ(summary.startingAmountText, "7.50");
  EXPECT_EQ(summary.method, TaperMethod::DryAndLiquid);
  EXPECT_EQ(summary.pillWeightText, "200");
  EXPECT_EQ(summary.liquidVolumeText, "300.00");
  EXPECT_EQ(summary.dosesPerDay, 2);
  EXPECT_EQ(summary.cutText, "5.0");
  EXPECT_EQ(summary.intervalDays, 14);
  EXPECT_EQ(summary.monthlyRateText, "10.6");  // 5 % every 14 days
  ASSERT_EQ(summary.holds.size(), 1u);
  EXPECT_EQ(summary.holds[0].id, 3);
  EXPECT_EQ(summary.holds[0].dateText, "29th Mar 2026");
  ASSERT_EQ(summary.increases.size(), 1u);
  EXPECT_EQ(summary.increases[0].cutText, "-2.5");
  ASSERT_TRUE(summary.currentStep);
  EXPECT_EQ(summary.currentStep->id, 2);
  EXPECT_EQ(summary.currentStep->doseText, "6.77");
  ASSERT_EQ(summary.nextSteps.size(), 3u);
  EXPECT_EQ(summary.nextSteps[0].id, 3);
  EXPECT_EQ(summary.nextSteps[0].doseText, "6.77");  // the hold
  EXPECT_EQ(summary.nextSteps[2].dateText, "26th Apr 2026");

  const Summary bar = *planner->summary();
  EXPECT_EQ(summary.endDateText, bar.endDateText);
  EXPECT_EQ(summary.totalWeeks, bar.totalWeeks);
  EXPECT_EQ(summary.totalSteps, bar.totalSteps);

  planner->setSetupField(*setupFieldNamed("showDryTaper"), "false");
  EXPECT_EQ(planner->prescriberSummary().method, TaperMethod::Liquid);
  clock.set(clock.startOfDay({2026, 1, 1}));
  EXPECT_FALSE(planner->prescriberSummary().currentStep);  // before the plan's first day
}

}  // namespace
}  // namespace vuo
