// The interface's flows over the plan session: Generate's confirmation,
// typed and chosen dates, the import in progress and the table's operations
// by position.
#include "store/planner.hpp"
#include "store/plan_map_storage.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/js_text.hpp"
#include "engine/setup_fields.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/exchange_file.hpp"
#include "test_ports.hpp"

namespace vuo {
namespace {

// Pins the language to British English, so that what the planner takes from the locale does not
// vary with the machine that runs the tests.
class FixedLocale final : public Locale {
 public:
  std::string languageTag() const override { return "en-GB"; }
};

// Runs a planner over storage held in memory, with a fixed clock, locale and random source.
// Members are built in the order declared, so `plans` finds `storage` ready, and the planner,
// declared after the things it is given, is destroyed before them.
class PlannerTest : public ::testing::Test {
 protected:
  // The clock is set before the planner is built, so the planner starts at 09:00 on 1 March 2026:
  // the start of the day plus 9 hours of 3,600,000 ms.
  PlannerTest() {
    clock.set(clock.startOfDay({2026, 3, 1}) + 9 * 3600000.0);
    planner = std::make_unique<Planner>(plans, clock, locale, random);
  }

  // A new plan with the default schedule of 1 March 2026.
  void createGenerated(const std::string& name = "Plan") {
    planner->createNewSchedule(name);
    // A failure here leaves this helper but not the test that called it.
    ASSERT_EQ(planner->generate().kind, GenerateResult::Applied);
  }

  // Reads the whole table again on each call, so the row shows the plan as it now is. The
  // reference points into `rows`, which the next call replaces, so it must not be kept across
  // calls. A position past the end throws.
  const TableRow& row(std::size_t position) {
    rows = planner->tableRows();
    return rows.at(position);
  }

  testing::MemoryStorage storage;
  PlanMapStorage plans{storage};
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
  // The Initial row and 53 steps: cuts of 5 % from 7.5 mg first fall below the jump dose of 0.5 mg
  // at step 53, where 7.5 × 0.95^53 is about 0.49.
  EXPECT_EQ(planner->tableRows().size(), 54u);

  // The schedule held for the question is the one of the moment Generate was pressed.
  planner->setSetupField(*setupFieldNamed("defaultRate"), "50");
  EXPECT_EQ(planner->generate().kind, GenerateResult::Confirm);
  planner->setSetupField(*setupFieldNamed("defaultRate"), "10");
  planner->cancelGenerate();
  planner->confirmGenerate();  // nothing is held any more
  EXPECT_EQ(planner->tableRows().size(), 54u);

  // Gives the question a diary note to count. The schedule held next is made with a cut of 10 %,
  // the value last set.
  planner->saveDiary(2, "slept badly");
  const GenerateOutcome asked = planner->generate();
  EXPECT_EQ(asked.kind, GenerateResult::Confirm);
  EXPECT_EQ(asked.message,
            "This will regenerate the table and replace your current rows. It discards 53 steps "
            "and 1 diary note; Undo brings them back.");
  planner->confirmGenerate();
  // The confirmed schedule is in the table. At 10 % it needs 26 steps, since 7.5 × 0.9^25 is about
  // 0.54 and 7.5 × 0.9^26 about 0.48, which the next question counts.
  EXPECT_EQ(row(1).reductionPercent, 10);
  EXPECT_EQ(planner->generate().message,
            "This will regenerate the table and replace your current rows. It discards 26 steps "
            "and no diary notes; Undo brings them back.");
  planner->cancelGenerate();
  EXPECT_TRUE(planner->canUndo());

  // Without a start date Generate is refused outright: it does not ask about replacing rows,
  // although the table has some.
  planner->setSetupField(*setupFieldNamed("startDate"), "");
  const GenerateOutcome refused = planner->generate();
  EXPECT_EQ(refused.kind, GenerateResult::Refused);
  EXPECT_EQ(refused.message, "Please choose a valid start date before generating the schedule.");
}

// The table reads only the lines it draws; each read, the summary's too,
// follows the plan as it stands after every kind of change.
TEST_F(PlannerTest, TheTablesLinesAreReadByPositionAndFollowEveryChange) {
  createGenerated("First");
  const std::vector<TableRow> all = planner->tableRows();
  ASSERT_EQ(planner->tableRowCount(), 54);
  // The range asked for, with `end` left out, and what must come back: where the lines start in
  // the full table and how many there are.
  struct Slice {
    int first, end;
    std::size_t from, count;
  };
  // Ranges are cut to the table: 50 to 60 gives positions 50 to 53, and -5 to 2 gives 0 and 1. An
  // empty range and a reversed one give no lines.
  for (const Slice& slice : {Slice{0, 54, 0, 54}, Slice{10, 13, 10, 3}, Slice{50, 60, 50, 4},
                             Slice{-5, 2, 0, 2}, Slice{7, 7, 0, 0}, Slice{9, 3, 0, 0}}) {
    const std::vector<TableRow> lines = planner->tableRowsIn(slice.first, slice.end);
    ASSERT_EQ(lines.size(), slice.count) << slice.first << ".." << slice.end;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].position, all[slice.from + i].position);
      EXPECT_EQ(lines[i].doseText, all[slice.from + i].doseText);
    }
  }

  // Position 3 is below the row edited next, so it shows whether a cut changed in row 2 reaches
  // the doses after it.
  const auto dose3 = [this] { return planner->tableRowsIn(3, 4).at(0).doseText; };
  const auto steps = [this] { return planner->summary()->totalSteps; };
  const std::string before = dose3();
  planner->completeEdit(all[2].id, EditField::ReductionPercent, "20");
  const std::string edited = dose3();
  EXPECT_NE(edited, before);
  // A cut of 20 % instead of 5 % brings the dose down sooner, so the number of steps changes as
  // well.
  EXPECT_NE(steps(), "53");
  planner->undo();
  EXPECT_EQ(dose3(), before);
  EXPECT_EQ(steps(), "53");
  planner->redo();
  EXPECT_EQ(dose3(), edited);
  // Starting from 15 mg makes the first plan differ from one with the default values, which tells
  // the two plans apart below.
  planner->setSetupField(*setupFieldNamed("initialActiveDose"), "15");
  planner->generate();
  planner->confirmGenerate();
  EXPECT_NE(dose3(), edited);

  const std::string firstId = *planner->currentScheduleId();
  createGenerated("Second");
  // The second plan has the default values, so its dose is that of the first plan before its
  // edits. A line kept from the plan open earlier would differ.
  EXPECT_EQ(dose3(), before);
  planner->loadSchedule(firstId);
  EXPECT_NE(dose3(), before);
  // Deleting the open plan leaves no table. A range read from it is then empty and not an error.
  planner->deleteSchedule(firstId);
  EXPECT_EQ(planner->tableRowCount(), 0);
  EXPECT_TRUE(planner->tableRowsIn(0, 10).empty());
}

TEST_F(PlannerTest, AGenerationHeldForOnePlanNeverReachesAnother) {
  createGenerated("A");
  EXPECT_EQ(planner->generate().kind, GenerateResult::Confirm);
  // Creating B drops the schedule held for A. Otherwise the confirmation would put A's rows into
  // B, which has none yet.
  planner->createNewSchedule("B");
  planner->confirmGenerate();
  EXPECT_TRUE(planner->tableRows().empty());
}

TEST_F(PlannerTest, AStepsDateIsTypedInThePlansFormatOrIsoAndStaysBetweenItsNeighbours) {
  createGenerated();
  // Step 4 is on 12 April; step 3 on 29 March, step 5 on 26 April.
  EXPECT_EQ(row(4).date, "2026-04-12");
  const double revision = planner->revision();
  // The example in the message is the row's present date, once in the plan's format and once in
  // ISO form.
  EXPECT_EQ(planner->setRowDate(4, "soon"), "Not a date: type it like 12th Apr 2026 or 2026-04-12");
  // The neighbours' own days are refused too: 26 April is step 5's date, and 29 March, tried next,
  // is step 3's.
  EXPECT_EQ(planner->setRowDate(4, "2026-04-26"), "Date must be before the next step");
  EXPECT_EQ(planner->setRowDate(4, "29th Mar 2026"), "Date must be after the previous step");
  // The same revision as before shows that the three refused dates changed nothing.
  EXPECT_EQ(planner->revision(), revision);

  // No value means that the date was accepted. Spaces around the text do not matter.
  EXPECT_EQ(planner->setRowDate(4, " 20th Apr 2026 "), std::nullopt);
  EXPECT_EQ(row(4).date, "2026-04-20");
  planner->setSetupField(*setupFieldNamed("dateFormat"), "dd/mm/yyyy");
  EXPECT_EQ(planner->setRowDate(4, "21/04/2026"), std::nullopt);
  EXPECT_EQ(row(4).date, "2026-04-21");
  // ISO form is still read after the plan's format has become dd/mm/yyyy.
  EXPECT_EQ(planner->setRowDate(4, "2026-04-22"), std::nullopt);
  EXPECT_EQ(row(4).date, "2026-04-22");
  // One undo takes back the last date alone, so each accepted date is a step of its own.
  planner->undo();
  EXPECT_EQ(row(4).date, "2026-04-21");
}

TEST_F(PlannerTest, TheStartDateIsTypedInAnyFormTheReaderTakes) {
  planner->createNewSchedule("Typed");
  const SetupFieldRule& start = *setupFieldNamed("startDate");
  for (const char* entry : {"4 January 2027", "4th Jan 2027", "2027-01-04", " Jan 4, 2027 "}) {
    // Set back before each entry, so that a text the reader does not take would leave 1 March and
    // fail the check.
    planner->setSetupField(start, "2026-03-01");
    EXPECT_EQ(planner->setSetupField(start, entry), "") << entry;
    EXPECT_EQ(planner->setup().startDate, "2027-01-04") << entry;
  }
  // A text that names no day leaves the date as it was and says how to type one.
  EXPECT_EQ(planner->setSetupField(start, "next monday"),
            "Not a date: type it like 4th Jan 2027 or 2027-01-04");
  EXPECT_EQ(planner->setup().startDate, "2027-01-04");
  EXPECT_EQ(planner->setSetupField(start, ""), "");
  EXPECT_EQ(planner->setup().startDate, "");
  // The example shows the date the field holds. Here the field is empty, so it is today's date on
  // the fixed clock.
  EXPECT_EQ(planner->setSetupField(start, "x"),
            "Not a date: type it like 1st Mar 2026 or 2026-03-01");
}

TEST_F(PlannerTest, OperationsBelowReadTheRowsThemselves) {
  createGenerated();
  planner->completeEdit(10, EditField::ReductionPercent, "10");
  planner->applyPercentToAllBelow(10);
  // Nine cuts of 5 % leave 4.73 mg, and 22 cuts of 10 % then bring it below 0.5 mg, so the last
  // step is 9 + 22 = 31.
  EXPECT_EQ(planner->tableRows().back().id, 31);

  // An entry of 3.7 counts as 3 whole doses. That count goes to the rows below step 5, while step
  // 4 above it keeps 2.
  planner->completeEdit(5, EditField::DosesPerDay, "3.7");
  EXPECT_EQ(planner->dosesPerDayCount(5), 3);
  planner->applyDosesPerDayToAllBelow(5);
  EXPECT_EQ(row(4).dosesPerDay, 2);
  EXPECT_EQ(planner->tableRows().back().dosesPerDay, 3);

  EXPECT_EQ(planner->fillDateIntervals(), (std::vector<double>{1, 2, 3, 5, 7, 10, 14, 28, 35}));
  // Counted from the Initial row on 28 February, 7 days put step 1 on 7 March.
  planner->fillDateIntervalBelow(0, 7);
  EXPECT_EQ(row(1).date, "2026-03-07");

  // Positions that name no row, and the Initial row's cut and date, change nothing.
  const double revision = planner->revision();
  planner->applyPercentToAllBelow(-1);
  planner->applyPercentToAllBelow(1000);
  planner->applyPercentToAllBelow(0);
  // An interval of 0 would put the rows below on one day, so it is ignored.
  planner->fillDateIntervalBelow(0, 0);
  planner->completeEdit(0, EditField::ReductionPercent, "50");
  planner->setRowDate(0, "2026-02-01");
  EXPECT_EQ(planner->revision(), revision);
}

TEST_F(PlannerTest, AnImportWaitsForItsChoiceAndReplacesOrAdds) {
  createGenerated("Mine");
  planner->completeEdit(3, EditField::Comment, "kept");
  const ExportedFile file = planner->exportFile();
  // Made of the plan's name and the clock's day and time, with 09:00 written as 0900.
  EXPECT_EQ(file.fileName, "Mine_2026-03-01_0900.vuo");

  // One .vuo ending is taken off and no more, so the name that remains still ends in .vuo.
  const ImportCheck check = planner->readImportFile({file.text}, "backup.vuo.vuo");
  EXPECT_TRUE(check.read);
  EXPECT_EQ(check.fileName, "backup.vuo");
  EXPECT_TRUE(check.notes.empty());
  EXPECT_TRUE(check.skippedRows.empty());
  planner->completeImport(ImportMode::CreateNew);
  EXPECT_EQ(planner->currentScheduleName(), "backup.vuo");
  EXPECT_EQ(row(3).comment, "kept");
  EXPECT_EQ(planner->plans().size(), 2u);
  // The imported plan is now the open one, so its card is marked and the card of "Mine" is not.
  for (const PlanCard& card : planner->plans()) {
    EXPECT_EQ(card.isOpen, card.name == "backup.vuo") << card.name;
  }

  // The import data is used once.
  planner->completeImport(ImportMode::CreateNew);
  EXPECT_EQ(planner->plans().size(), 2u);
}

TEST_F(PlannerTest, TheCalendarFileNamesThePlansSteps) {
  // Makes the plan's id "i", as 0.5 is 18/36 in base 36. The UID below joins that id with the
  // step's number, giving i-1.
  random.next = {0.5};
  createGenerated("My plan");
  const ExportedFile withReminder = planner->calendarFile("07:30", false);
  EXPECT_EQ(withReminder.fileName, "My plan_2026-03-01_0900.ics");
  EXPECT_NE(withReminder.text.find("UID:i-1@vuoplan\r\n"), std::string::npos);
  // 07:30 is written as a distance of 7 hours and 30 minutes from the start of the event.
  EXPECT_NE(withReminder.text.find("TRIGGER;RELATED=START:PT7H30M\r\n"), std::string::npos);
  // An empty time and an hour past 23 both give a file without an alarm, not an error.
  EXPECT_EQ(planner->calendarFile("", false).text.find("BEGIN:VALARM"), std::string::npos);
  EXPECT_EQ(planner->calendarFile("25:00", false).text.find("BEGIN:VALARM"), std::string::npos);
}

// A plan's name as a print to a file is offered: each page its own, and a
// name no file system takes made into one that it does.
TEST_F(PlannerTest, APrintIsOfferedAsThePlansNameAndItsPage) {
  // Slash, colon, angle brackets and question mark each become one underscore, so the last two
  // characters of the last name give two. The name ".." is kept as it is, with the page's name
  // after it.
  const struct {
    const char* plan;
    PrintSubject subject;
    const char* fileName;
  } cases[] = {
      {"Jon diazepam", PrintSubject::Report, "Jon diazepam - report"},
      {"Jon diazepam", PrintSubject::Summary, "Jon diazepam - summary"},
      {"a/b", PrintSubject::Report, "a_b - report"},
      {"..", PrintSubject::Summary, ".. - summary"},
      {"Week 1: <half>?", PrintSubject::Report, "Week 1_ _half__ - report"},
  };
  for (const auto& c : cases) {
    planner->createNewSchedule(c.plan);
    EXPECT_EQ(planner->printFileName(c.subject), c.fileName) << c.plan;
  }
}

TEST_F(PlannerTest, ThePrescriberSummaryTellsWhereThePlanStandsToday) {
  createGenerated("For Dr. Example");
  // A cut of 0 makes step 3 a hold, and a negative cut makes step 5 an increase: step 4's 6.43 mg
  // × 1.025 is 6.59 mg.
  planner->completeEdit(3, EditField::ReductionPercent, "0");
  planner->completeEdit(5, EditField::ReductionPercent, "-2.5");
  // Step 2 runs from 15 March until step 3 begins on 29 March, so 20 March lies within it.
  clock.set(clock.startOfDay({2026, 3, 20}) + 9 * 3600000.0);  // step 2 is in effect

  const PrescriberSummary summary = planner->prescriberSummary();
  EXPECT_EQ(summary.planName, "For Dr. Example");
  EXPECT_EQ(summary.todayText, "20th Mar 2026");
  EXPECT_EQ(summary.startingAmountText, "7.50");
  EXPECT_EQ(summary.method, TaperMethod::DryAndLiquid);
  EXPECT_EQ(summary.pillWeightText, "200");
  EXPECT_EQ(summary.liquidVolumeText, "300.00");
  EXPECT_EQ(summary.dosesPerDay, 2);
  // The plan as it now is: step 2's cut, while other steps cut otherwise.
  EXPECT_EQ(summary.cutText, "5.0% every 14 days at the current step; cuts vary between steps");
  // The figure agrees with the cut compounded over an average month of 30.4375 days: 1 -
  // 0.95^(30.4375 / 14) is about 10.55 %.
  EXPECT_EQ(summary.monthlyRateText, "10.6");  // 5 % every 14 days
  // The amount kept is step 2's, 7.5 × 0.95 × 0.95 = 6.77 mg, and the 14 days run from 29 March to
  // step 4 on 12 April.
  EXPECT_EQ(summary.holds,
            std::vector<std::string>{"Step 3 (29th Mar 2026) keeps 6.77 mg a day for 14 days"});
  EXPECT_EQ(summary.increases,
            std::vector<std::string>{
                "Step 5 (26th Apr 2026) raised the daily amount by 2.5% to 6.59 mg"});
  ASSERT_TRUE(summary.currentStep);
  EXPECT_EQ(summary.currentStep->id, 2);
  EXPECT_EQ(summary.currentStep->doseText, "6.77");
  // The three steps after the current one are 3, 4 and 5. A hold counts among them like any other
  // step.
  ASSERT_EQ(summary.nextSteps.size(), 3u);
  EXPECT_EQ(summary.nextSteps[0].id, 3);
  EXPECT_EQ(summary.nextSteps[0].doseText, "6.77");  // the hold
  EXPECT_EQ(summary.nextSteps[2].dateText, "26th Apr 2026");

  // The prescriber's page must give the same end date and length as the summary bar, so the two
  // cannot tell different stories.
  const Summary bar = *planner->summary();
  EXPECT_EQ(summary.endDateText, bar.endDateText);
  EXPECT_EQ(summary.lengthText, bar.totalSteps + " steps, " + bar.totalWeeks + " weeks");

  // With the dry columns hidden, liquid is the one method left.
  planner->setSetupField(*setupFieldNamed("showDryTaper"), "false");
  EXPECT_EQ(planner->prescriberSummary().method, TaperMethod::Liquid);
  // A percentage every interval says its method in the cut; the tablets, when set, what the
  // whole plan takes.
  EXPECT_EQ(summary.methodText, "");
  EXPECT_EQ(summary.tabletsText, "");
  planner->setSetupField(*setupFieldNamed("dailySteps"), "true");
  planner->setSetupField(*setupFieldNamed("tabletStrengthsMg"), "2, 0.5");
  planner->setSetupField(*setupFieldNamed("tabletSplits"), "4");
  // One day's share of the cut is 1 - 0.95^(1/14), about 0.37 %; fourteen such daily steps
  // compound to 5 %.
  EXPECT_EQ(planner->prescriberSummary().methodText, "5% every 14 days, in daily steps of 0.37%");
  // The counts themselves are the tablets' tests' and vuo-plan pills'.
  EXPECT_TRUE(planner->prescriberSummary().tabletsText.starts_with(
      "2 mg and 0.5 mg tablets, split in quarters: "));
  clock.set(clock.startOfDay({2026, 1, 1}));
  EXPECT_FALSE(planner->prescriberSummary().currentStep);  // before the plan's first day
}

// Only what was recorded: a hold or an increase at today's step is no pace
// of the taper, and a step held longer by moving a date is a hold.
TEST_F(PlannerTest, ThePrescriberSummaryNamesHoldsAndIncreasesAsSuch) {
  createGenerated("Plan");
  // Raises step 3's 6.43 mg by 9.7 %, and 6.43 × 1.097 is 7.05 mg.
  planner->completeEdit(4, EditField::ReductionPercent, "-9.7");
  clock.set(clock.startOfDay({2026, 4, 15}) + 9 * 3600000.0);  // step 4 in effect
  PrescriberSummary summary = planner->prescriberSummary();
  EXPECT_EQ(summary.cutText, "Step 4 (12th Apr 2026) raised the daily amount by 9.7% to 7.05 mg");
  EXPECT_EQ(summary.monthlyRateText, "");
  planner->completeEdit(4, EditField::ReductionPercent, "0");
  summary = planner->prescriberSummary();
  // Step 4 now repeats step 3's amount, 7.5 × 0.95^3 = 6.43 mg.
  EXPECT_EQ(summary.cutText, "None at step 4: it keeps 6.43 mg a day");
  EXPECT_EQ(summary.monthlyRateText, "");

  // Step 6 moved a week later: step 5 is held 21 days.
  planner->completeEdit(4, EditField::ReductionPercent, "5");
  // Adds 7 days to the 14 that step 5 already lasts. Its amount is not touched: five cuts of 5 %
  // from 7.5 mg leave 5.80 mg.
  planner->holdRow(5, 7);
  summary = planner->prescriberSummary();
  EXPECT_EQ(summary.holds,
            std::vector<std::string>{
                "Step 5 (26th Apr 2026): 5.80 mg a day held 21 days, 7 more than the plan's 14"});
  EXPECT_TRUE(summary.increases.empty());
  EXPECT_EQ(summary.monthlyRateText, "10.6");
}

TEST_F(PlannerTest, ThePrescriberSummaryStatesTheCutOfTheStepInEffect) {
  createGenerated("Plan");
  EXPECT_EQ(planner->prescriberSummary().cutText, "5.0% every 14 days");
  // Every step from step 3 on cuts 10 %: before the plan starts, its first step's cut.
  planner->completeEdit(3, EditField::ReductionPercent, "10");
  // Copies step 3's 10 % to the steps after it, while steps 1 and 2 keep 5 %; hence the words
  // about varying cuts.
  planner->applyPercentToAllBelow(3);
  // A month before the plan's first day no step is in effect, so the text speaks of the first step
  // and its 5 %.
  clock.set(clock.startOfDay({2026, 2, 1}));
  EXPECT_EQ(planner->prescriberSummary().cutText,
            "5.0% every 14 days at the first step; cuts vary between steps");
  clock.set(clock.startOfDay({2026, 4, 1}));  // step 3 in effect
  const PrescriberSummary summary = planner->prescriberSummary();
  EXPECT_EQ(summary.cutText, "10.0% every 14 days at the current step; cuts vary between steps");
  // Found as for 5 % above, over a month of 30.4375 days: 1 - 0.9^(30.4375 / 14) is about 20.5 %.
  EXPECT_EQ(summary.monthlyRateText, "20.5");  // at the same step's pace
  // Changes intervals after the current step alone. That step still has 14 days, but the text now
  // says that intervals vary too.
  planner->fillDateIntervalBelow(5, 28);
  EXPECT_EQ(planner->prescriberSummary().cutText,
            "10.0% every 14 days at the current step; cuts and intervals vary between steps");
}

// A UTF-8 text as UTF-16 with its byte-order mark, as an editor saves it.
std::string utf16Bytes(const std::string& text, bool littleEndian) {
  // The mark U+FEFF comes first in the chosen byte order, which is how a reader can tell the two
  // orders apart.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  // Appends one 16-bit unit as two bytes. The value must be below 0x10000, as higher bits would be
  // lost.
  const auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    // The strings are built from a list of characters and not from a C string, so a zero byte,
    // which ASCII letters have in UTF-16, is kept.
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  };
  // The loop has no step of its own: decodeUtf8 moves `pos` past the character it reads.
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = decodeUtf8(text, pos);
    if (c < 0x10000) {
      unit(c);
    } else {
      // Characters beyond U+FFFF take two units. For U+1F4DD the rest after subtracting 0x10000 is
      // 0xF4DD, its upper bits are 0x3D and its lower ten 0xDD, giving D83D and DCDD.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

TEST_F(PlannerTest, AFileIsReadFromItsBytesInEveryEncodingTheExportMayMeet) {
  createGenerated("Mine");
  const std::string text = planner->exportFile().text;
  // The same text four times: plain UTF-8, UTF-8 with its mark, and UTF-16 in both byte orders.
  for (const std::string& bytes :
       {text, "\xEF\xBB\xBF" + text, utf16Bytes(text, true), utf16Bytes(text, false)}) {
    ASSERT_TRUE(planner->readImportFile({bytes}, "plan.vuo").read);
    // Replaces the open plan on each round, so the table checked next is the one just read.
    planner->completeImport(ImportMode::ReplaceCurrent);
    EXPECT_EQ(planner->tableRows().size(), 54u);
    // The arrow is not ASCII, so it comes out right only if the bytes were decoded in the right
    // encoding.
    EXPECT_EQ(row(1).comment, "\u2190 First cut");
  }
  // The one row has 30 February as its date, so no step remains and the file is refused.
  EXPECT_FALSE(planner->readImportFile({"id,date\n1,2026-02-30\n"}, "bad.vuo").read);
}

TEST_F(PlannerTest, ReplacingWithNoPlanOpenImportsAsANewPlan) {
  createGenerated("Mine");
  const std::string text = planner->exportFile().text;
  planner->deleteSchedule(*planner->currentScheduleId());
  ASSERT_TRUE(planner->readImportFile({text}, "kept.vuo").read);
  // There is no open plan to replace, so the import makes a new one and names it after the file.
  planner->completeImport(ImportMode::ReplaceCurrent);
  EXPECT_EQ(planner->currentScheduleName(), "kept");
  EXPECT_EQ(planner->tableRows().size(), 54u);
  EXPECT_EQ(planner->plans().size(), 1u);
}

TEST_F(PlannerTest, SetupEntriesSayWhenTheirFallbackWasUsed) {
  planner->createNewSchedule("Plan");
  // What is typed, the value the plan then holds and the note shown. A comma is read as a decimal
  // sign, but "1,000" could mean two numbers and falls back. An empty rate takes its default of 5
  // without a note.
  const struct {
    const char* field;
    const char* entry;
    double value;
    const char* note;
  } cases[] = {
      {"initialActiveDose", "7,5", 7.5, ""},
      {"initialActiveDose", "abc", 0, "Not a number \u2014 0 is used"},
      {"initialPillWeight", "1,000", 0, "1,000 may mean 1000 or 1 \u2014 0 is used"},
      {"initialDosesPerDay", "zwei", 1, "Not a number \u2014 1 is used"},
      {"defaultRate", "2,5", 2.5, ""},
      {"defaultRate", "", 5, ""},
      {"defaultInterval", "x", 1, "Not a number \u2014 1 is used"},
      {"jumpDose", "0,5", 0.5, ""},
  };
  for (const auto& c : cases) {
    const SetupFieldRule& field = *setupFieldNamed(c.field);
    EXPECT_EQ(planner->setSetupField(field, c.entry), c.note) << c.field << " " << c.entry;
    // `field.number` is a pointer to a member of the setup, so one loop can check whichever field
    // the case names.
    EXPECT_EQ(planner->setup().*field.number, c.value) << c.field << " " << c.entry;
  }
  EXPECT_EQ(planner->setSetupField(*setupFieldNamed("dateFormat"), "long-us"), "");

  createGenerated();
  EXPECT_EQ(planner->applyJumpDose("1,0"), "");
  EXPECT_EQ(planner->setup().jumpDose, 1);
  // With a jump dose of 1 mg the plan ends sooner: 7.5 × 0.95^39 is about 1.01 and 7.5 × 0.95^40
  // about 0.96, so step 40 is the last.
  EXPECT_EQ(planner->tableRows().back().id, 40);
  // A text that is no number still sets the jump dose, to its fallback of 0.025, and the note says
  // so.
  EXPECT_EQ(planner->applyJumpDose("?"), "Not a number \u2014 0.025 is used");
  EXPECT_EQ(planner->setup().jumpDose, 0.025);
}

// A file that holds no plan changes nothing: the open plan, and what an
// earlier read held for the Import dialog, stay as they were.
TEST_F(PlannerTest, AFileThatHoldsNoPlanIsRefusedWithWhy) {
  createGenerated("Mine");
  const std::string text = planner->exportFile().text;
  ASSERT_TRUE(planner->readImportFile({text}, "good.vuo").read);
  const ImportCheck refused = planner->readImportFile({"hello\nworld"}, "notes.txt");
  EXPECT_FALSE(refused.read);
  EXPECT_EQ(refused.message, "The file holds no plan: no setup values and no steps.");
  // Completing the import now adds no plan, although good.vuo had been read just before the
  // refused file.
  planner->completeImport(ImportMode::CreateNew);
  EXPECT_EQ(planner->plans().size(), 1u);
  EXPECT_EQ(planner->currentScheduleName(), "Mine");

  // One byte over the limit, which the message still rounds to 20.0 MB.
  const ImportCheck large = planner->readImportFile({std::string(20000001, ' ')}, "big.vuo");
  EXPECT_FALSE(large.read);
  EXPECT_EQ(large.message,
            "The file is too large to be a plan (20.0 MB): a plan's file is under 20 MB.");
  // Exactly 20,000,000 bytes is accepted, as the empty text shows.
  EXPECT_EQ(planner->importSizeRefusal(20e6), "");
  // The size is shown in units of a million bytes: 31,457,280 becomes 31.5 MB.
  EXPECT_EQ(planner->importSizeRefusal(31457280),
            "The file is too large to be a plan (31.5 MB): a plan's file is under 20 MB.");

  // A row with a date of no day is left out and said; the file's odd values are noted.
  std::string odd = text;
  // 21 is the length of the text replaced, "initialActiveDose,7.5", and must change with it.
  odd.replace(odd.find("initialActiveDose,7.5"), 21, "initialActiveDose,-5");
  // Puts a row after step 53 and before the end mark, dated in a thirteenth month.
  odd.insert(odd.rfind("\n# END"), "\n54,2026-13-01,2,5,\"\",\"\"");
  const ImportCheck check = planner->readImportFile({odd}, "odd.vuo");
  ASSERT_TRUE(check.read);
  // The number is the row's line in the file, so a line added to the export above it changes this
  // text.
  EXPECT_EQ(check.skippedRows,
            std::vector<std::string>{"Line 81: the date '2026-13-01' is not a calendar day"});
  ASSERT_EQ(check.notes.size(), 1u);
  EXPECT_EQ(check.notes[0].field, setupFieldNamed("initialActiveDose"));
  EXPECT_EQ(check.notes[0].label, "Daily Active Ingredient (mg)");
  EXPECT_EQ(check.notes[0].text, "0 mg or less \u2014 enter the daily amount you take now");
}

// A received file's texts come in clean and bounded: no control character
// and no bidirectional control in any of them, and a one-word comment of
// 19 MB cut to its first 2000 characters, said in the Import dialog and shown
// cut in its cell.
TEST_F(PlannerTest, TheTextsOfAReceivedFileComeInCleanAndBounded) {
  createGenerated("Mine");
  std::string text = planner->exportFile().text;
  // The comment is searched with its quotes, so that the replacement below can bring its own.
  const std::size_t firstCut = text.find("\"\u2190 First cut\"");
  ASSERT_NE(firstCut, std::string::npos);
  // 19 million letters and a quote at each end: a size that stays under the 20 MB limit, so the
  // file is read and the comment itself has to be cut.
  std::string huge(19'000'002, 'w');
  huge.front() = huge.back() = '"';
  text.replace(firstCut, std::string("\"\u2190 First cut\"").size(), huge);
  // Lines count from 1, so this is one more than the line feeds before the comment.
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + firstCut, '\n'));
  // Searches from the start of row 2's line, so the six characters found are that row's empty
  // comment and diary.
  const std::size_t second = text.find(",\"\",\"\"", text.find("\n2,"));
  // Holds an escape character, a bell, the control character U+009B, which takes two bytes in
  // UTF-8, and a bidirectional override. The diary ends in a backspace and a bidirectional
  // isolate.
  text.replace(second, 6, ",\"x\x1b[2J\x07\xc2\x9b\u202egm 5.0\",\"diary\x08\u2066\"");
  // Adds check-ins before the end mark, because symptom names and check-in notes are texts that
  // have to be cleaned as well.
  text.insert(text.rfind("\n# END"),
              "\n# CHECKINS\n#symptoms,\"calm\x1b[31m\"\n"
              "#checkin,2026-03-05,asPlanned,,,\"took \u202egm 5.0\x7f\",3");
  // The file's name is cleaned too, before it becomes the plan's name.
  const ImportCheck check = planner->readImportFile({text}, "plan\u202e\x1b.vuo");
  ASSERT_TRUE(check.read) << check.message;
  EXPECT_EQ(check.fileName, "plan");
  EXPECT_EQ(check.cutTexts, std::vector<std::string>{"Line " + std::to_string(line) +
                                                     ": the comment is cut to its first 2000 "
                                                     "characters."});
  EXPECT_EQ(check.cutTextCount, 1);
  planner->completeImport(ImportMode::CreateNew);
  EXPECT_EQ(planner->currentScheduleName(), "plan");
  const std::vector<TableRow> rows = planner->tableRows();
  EXPECT_EQ(rows[1].comment, std::string(2000, 'w'));
  // The cell shows 300 characters and an ellipsis, while the row itself keeps 2000.
  std::string shown(300, 'w');
  shown.append("\u2026");
  EXPECT_EQ(rows[1].commentText, shown);
  // The control characters are gone, but the printable rest of the escape sequence, "[2J", stays
  // as ordinary text.
  EXPECT_EQ(rows[2].comment, "x[2Jgm 5.0");
  EXPECT_EQ(rows[2].diaryText, "diary");
  const CheckInsView checkIns = planner->checkIns();
  EXPECT_EQ(checkIns.symptoms, std::vector<std::string>{"calm[31m"});
  ASSERT_EQ(checkIns.entries.size(), 1u);
  EXPECT_EQ(checkIns.entries[0].note, "took gm 5.0");

  // Typed or pasted, the same.
  std::string typed(2500, 'c');
  // The override in front is removed before the text is cut. Were it counted, one letter fewer
  // would remain.
  typed.insert(0, "\u202e");
  planner->completeEdit(2, EditField::Comment, typed);
  EXPECT_EQ(planner->tableRows()[2].comment, std::string(2000, 'c'));
  // The text is split after \x07 because the "b" would otherwise be read as part of the
  // hexadecimal escape. The carriage return and line feed come in as one line feed.
  planner->saveDiary(2,
                     "a\x1b]0;title\x07"
                     "b\r\nc");
  EXPECT_EQ(planner->tableRows()[2].diaryText, "a]0;titleb\nc");
  // The override is dropped and the outer spaces are trimmed, while the tab becomes a space so
  // that the two words stay apart.
  planner->renameSchedule(*planner->currentScheduleId(), "  \u202eevil\tname ");
  EXPECT_EQ(planner->currentScheduleName(), "evil name");
}

TEST_F(PlannerTest, SetupNotesFollowTheOpenPlansValues) {
  createGenerated();
  EXPECT_TRUE(planner->setupNotes().empty());
  // The rate is set first and the interval second, yet the interval's note comes first below: the
  // notes do not follow the order of typing.
  planner->setSetupField(*setupFieldNamed("defaultRate"), "-5");
  planner->setSetupField(*setupFieldNamed("defaultInterval"), "400");
  const std::vector<SetupFieldNote> notes = planner->setupNotes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].field, setupFieldNamed("defaultInterval"));
  EXPECT_EQ(notes[1].field, setupFieldNamed("defaultRate"));
  EXPECT_EQ(notes[1].text,
            "Below 0, each step raises the dose \u2014 enter a cut above 0, such as 5");
}

// The date picker's month: opened on the day it is given, or on today when
// it names none, with today marked and the keys' days from the day it is on.
TEST_F(PlannerTest, TheDatePickersMonthIsTheCores) {
  const PickerMonth month = planner->calendarMonth("2026-03-14");
  EXPECT_EQ(month.focusedIso, "2026-03-14");
  EXPECT_EQ(month.title, "March 2026");
  ASSERT_EQ(month.weekdays.size(), 7u);
  EXPECT_EQ(month.weekdays[0].name, "Monday");
  EXPECT_EQ(month.weekdays[6].shortName, "Su");
  // Weeks begin on Monday here. With the 1st on a Sunday, the first week holds one day and the
  // 30th and 31st need a sixth.
  ASSERT_EQ(month.weeks.size(), 6u);
  // 1 March 2026, today, is a Sunday: the last cell of the first week.
  EXPECT_EQ(month.weeks[0][5].isoDate, "");
  const PickerDay& first = month.weeks[0][6];
  EXPECT_EQ(first.isoDate, "2026-03-01");
  EXPECT_EQ(first.dayText, "1");
  EXPECT_EQ(first.label, "Sunday 1 March 2026");
  EXPECT_TRUE(first.isToday);
  EXPECT_FALSE(month.weeks[1][0].isToday);
  // The last week starts on Monday the 30th, so the 31st is its second cell and the cells after it
  // are empty.
  EXPECT_EQ(month.weeks[5][1].isoDate, "2026-03-31");
  EXPECT_EQ(month.weeks[5][2].isoDate, "");
  EXPECT_EQ(month.moves.nextMonth, "2026-04-14");
  EXPECT_EQ(month.moves.previousYear, "2025-03-14");
  // 14 March 2026 is a Saturday, and the Monday of its week is the 9th.
  EXPECT_EQ(month.moves.weekStart, "2026-03-09");
  // No text, words that are no date, and a day that February does not have all open the month on
  // today.
  for (const char* none : {"", "next monday", "2026-02-30"}) {
    EXPECT_EQ(planner->calendarMonth(none).focusedIso, "2026-03-01") << none;
  }
}

// The taper chart's words: where the curve begins and ends, its steps as
// the summary counts them, and its jump dose line.
TEST_F(PlannerTest, TheCurveIsSaidInWords) {
  planner->createNewSchedule("Empty");
  EXPECT_EQ(planner->curveText(), "No schedule yet: Generate draws the curve.");
  createGenerated();
  // The curve starts at the Initial row, the day before step 1. Step 53 comes 52 × 14 = 728 days
  // after 1 March 2026, on 27 February 2028.
  EXPECT_EQ(planner->curveText(),
            "The daily amount goes from 7.50 mg on 28th Feb 2026 to 0.49 mg on 27th Feb 2028 in "
            "53 steps; the dashed line is the jump dose, 0.5 mg.");
  // A deleted step lowers the count by one, in the summary and in this text alike.
  planner->deleteRow(3);
  EXPECT_EQ(planner->summary()->totalSteps, "52");
  EXPECT_NE(planner->curveText().find(" in 52 steps;"), std::string::npos);
  while (planner->tableRowCount() > 2) planner->deleteRow(planner->tableRows().back().id);
  // Two rows are left, the Initial row and step 1, so the text must say "step" in the singular.
  EXPECT_EQ(planner->curveText(),
            "The daily amount goes from 7.50 mg on 28th Feb 2026 to 7.13 mg on 1st Mar 2026 in 1 "
            "step; the dashed line is the jump dose, 0.5 mg.");
  // Leaves the Initial row alone: one point, with no end to describe.
  planner->deleteRow(1);
  EXPECT_EQ(planner->curveText(),
            "The daily amount is 7.50 mg on 28th Feb 2026, with no steps yet; the dashed line is "
            "the jump dose, 0.5 mg.");

  // Steps beyond the calendar have no day to name.
  planner->createNewSchedule("Far");
  // Step 3 falls on 29 December 9999 and step 4 would fall in the year 10000. The end dose is
  // still named, without a date.
  planner->setSetupField(*setupFieldNamed("startDate"), "9999-12-01");
  ASSERT_EQ(planner->generate().kind, GenerateResult::Applied);
  EXPECT_EQ(planner->curveText(),
            "The daily amount goes from 7.50 mg on 30th Nov 9999 to 0.49 mg in 53 steps; the "
            "dashed line is the jump dose, 0.5 mg.");
}

TEST_F(PlannerTest, DatesBeyondTheCalendarAreShownAsADash) {
  planner->createNewSchedule("Far");
  planner->setSetupField(*setupFieldNamed("startDate"), "9999-12-01");
  ASSERT_EQ(planner->generate().kind, GenerateResult::Applied);
  EXPECT_EQ(row(3).dateText, "29th Dec 9999");
  EXPECT_EQ(row(4).dateText, "\u2014");
  EXPECT_EQ(row(4).dayName, "");
  const Summary summary = *planner->summary();
  // The number of steps does not depend on dates and stays, while the weeks, the months and the
  // end date need the last day and become dashes.
  EXPECT_EQ(summary.totalSteps, "53");
  EXPECT_EQ(summary.totalWeeks, "\u2014");
  EXPECT_EQ(summary.totalMonths, "\u2014");
  EXPECT_EQ(summary.endDateText, "\u2014");
  // Points are in the table's order, so index 4 is step 4, the first one without a date.
  const std::vector<ChartPointView> points = planner->chartPoints();
  EXPECT_TRUE(points[3].hasDate);
  EXPECT_FALSE(points[4].hasDate);
  EXPECT_EQ(points[4].dateText, "\u2014");
  EXPECT_EQ(points[1].doseText, "7.13");
  EXPECT_FALSE(points[0].holds) << "the Initial row has no cut";
  EXPECT_FALSE(points[1].holds);
  // A cut of 0 holds the amount: the chart marks it.
  planner->completeEdit(2, EditField::ReductionPercent, "0");
  EXPECT_TRUE(planner->chartPoints()[2].holds);
  // Step 3 still cuts 5 %, so the mark belongs to the step with the cut of 0 and does not spread.
  EXPECT_FALSE(planner->chartPoints()[3].holds);
}

TEST_F(PlannerTest, TheTableAndSummarySayWhatTheToolsMakeOfEachStep) {
  createGenerated();
  // No tool set: nothing checked, nothing said.
  EXPECT_FALSE(row(1).dryCheck.has_value());
  EXPECT_EQ(row(1).pillPerServingMeasuredText, "");
  EXPECT_FALSE(planner->summary()->scale.has_value());
  EXPECT_EQ(planner->summary()->measurableText, "");
  EXPECT_TRUE(planner->summary()->toolNotes.empty());

  planner->setSetupField(*setupFieldNamed("scaleResolutionMg"), "1");
  // Typed with a decimal comma, this is 0.1 ml.
  planner->setSetupField(*setupFieldNamed("liquidResolutionMl"), "0,1");
  // 200 mg in two doses is 100 mg each, and step 1 makes it 95 mg. The scale sees that change of 5
  // mg, but it is under ten readings of 1 mg, so the step is coarse.
  EXPECT_EQ(row(1).dryCheck, StepCheck::Coarse);
  EXPECT_EQ(row(1).pillPerServingMeasuredText, "");  // 95 mg is weighed as shown
  EXPECT_EQ(row(1).dryCheckNote,
            "Hard to weigh: the weight per dose changes by 5.0 mg, less than ten readings of your "
            "scale (10 mg). Weighed to the nearest 1 mg it is 95 mg: the real cut is 5.0%. What "
            "would help: measuring the dose from liquid, or waiting twice as long and cutting "
            "twice as much.");
  // Two cuts of 5 % remove 300 × (1 - 0.9025) = 29.25 ml, which the syringe can only show to the
  // nearest 0.1 ml.
  EXPECT_EQ(row(2).liquidRemoveMeasuredText, "\u2248 29.3 ml");
  EXPECT_EQ(row(2).liquidCheck, StepCheck::Ok);
  EXPECT_EQ(row(2).liquidCheckNote, "");
  // The scale shows 17 mg at step 35 as at step 34: doubling the cut cannot help there.
  EXPECT_EQ(row(35).dryCheck, StepCheck::Unmeasurable);
  // The weight per dose goes from 17.48 mg at step 34 to 16.61 mg at step 35, and both are read as
  // 17 mg.
  EXPECT_EQ(row(35).pillPerServingMeasuredText, "\u2248 17 mg");
  EXPECT_EQ(row(35).dryCheckNote,
            "Your scale cannot show this step: the weight per dose changes by 0.87 mg, and your "
            "scale reads to 1 mg. Weighed to the nearest 1 mg it is 17 mg: the real cut is 0.0%, "
            "not 5.0%. What would help: measuring the dose from liquid.");

  Summary summary = *planner->summary();
  ASSERT_TRUE(summary.scale.has_value());
  // The chip counts both kinds together: 44 coarse steps and 9 that the scale cannot show.
  EXPECT_EQ(summary.scale->chipText, "53 steps too fine for your scale");
  EXPECT_EQ(summary.scale->firstPosition, 1);
  EXPECT_FALSE(summary.syringe.has_value());
  // One tool with problems is enough to withhold the line that calls the steps measurable.
  EXPECT_EQ(summary.measurableText, "");
  EXPECT_EQ(summary.toolNotes,
            (std::vector<std::string>{
                "Scale reads to 1 mg: 44 steps coarse (a change under 10 mg per dose), 9 steps "
                "NOT MEASURABLE (the scale shows no change). No household scale weighs every "
                "step; measuring the dose from liquid is the usual remedy.",
                "Syringe graduation 0.1 ml: every step is measurable."}));

  // With the dry columns hidden the scale is not in use: the syringe finds every step fine.
  planner->setSetupField(*setupFieldNamed("showDryTaper"), "false");
  EXPECT_FALSE(row(35).dryCheck.has_value());
  EXPECT_EQ(row(35).dryCheckNote, "");
  summary = *planner->summary();
  EXPECT_FALSE(summary.scale.has_value());
  EXPECT_EQ(summary.measurableText, "Every step measurable");
  // The scale's note is gone with the dry columns, and the syringe's remains.
  EXPECT_EQ(summary.toolNotes.size(), 1u);

  // A syringe that cannot measure the liquid's small changes.
  planner->setSetupField(*setupFieldNamed("liquidResolutionMl"), "1");
  summary = *planner->summary();
  ASSERT_TRUE(summary.syringe.has_value());
  EXPECT_EQ(summary.measurableText, "");
  // The position the summary gives is used as an index into the table, so the chip must point to a
  // row that really carries the check.
  EXPECT_EQ(row(static_cast<std::size_t>(summary.syringe->firstPosition)).liquidCheck,
            StepCheck::Coarse);
  EXPECT_NE(row(static_cast<std::size_t>(summary.syringe->firstPosition))
                .liquidCheckNote.find("What would help: preparing "),
            std::string::npos);
  // A syringe marked every 0.1 ml, as a 10 ml one is, measures every step.
  EXPECT_NE(row(static_cast<std::size_t>(summary.syringe->firstPosition))
                .liquidCheckNote.find(", or a syringe marked every 0.1 ml"),
            std::string::npos);
  EXPECT_NE(summary.toolNotes.at(0).find(" A syringe marked every 0.1 ml measures every step."),
            std::string::npos)
      << summary.toolNotes.at(0);

  // A fine graduation on a 1 ml syringe: most steps take more than ten
  // draws, and the table, the chip and the closing line say so alike.
  planner->setSetupField(*setupFieldNamed("liquidResolutionMl"), "0.01");
  planner->setSetupField(*setupFieldNamed("syringeSizeMl"), "1");
  summary = *planner->summary();
  // The graduation is fine enough now; the step is coarse because of how many draws it takes.
  EXPECT_EQ(row(1).liquidCheck, StepCheck::Coarse);
  // Step 1 removes 5 % of 300 ml, which is 15 ml and so 15 draws of 1 ml.
  EXPECT_EQ(row(1).liquidCheckNote,
            "15 draws of your 1 ml syringe: more than 10 draws are hard to measure reliably, each "
            "adds its error. What would help: a 60 ml syringe.");
  ASSERT_TRUE(summary.syringe.has_value());
  EXPECT_EQ(summary.syringe->chipText, "53 steps hard to measure with your syringe");
  EXPECT_EQ(summary.measurableText, "");
  // Later steps remove more than step 1, up to about 280 ml at step 53. A 60 ml syringe takes five
  // draws for that, within the limit of ten.
  EXPECT_EQ(summary.toolNotes,
            std::vector<std::string>{"Syringe graduation 0.01 ml, 1 ml syringe: 53 steps take more "
                                     "than 10 draws. A 60 ml syringe draws every step in 10 draws "
                                     "or fewer."});
}

}  // namespace
}  // namespace vuo
