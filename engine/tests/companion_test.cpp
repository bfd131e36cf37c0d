#include "engine/companion.hpp"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "engine/derived.hpp"
#include "engine/pace.hpp"
#include "engine/plan_day.hpp"
#include "engine/schedule.hpp"
#include "engine/step_edits.hpp"
#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;

// The default plan: the Initial row on 28 Feb 2026, step 1 on 1 Mar, every
// 14 days to step 53 on 27 Feb 2028, the plan's end; 5 % per step.
TEST(PlanDay, WhereADayFalls) {
  struct Case {
    CalendarDay day;
    PlanDayPlace place;
    std::size_t position;
    double dayOfStep;
    double daysInStep;
  };
  const Case cases[] = {
      {{2026, 2, 1}, PlanDayPlace::BeforeStart, 0, 0, 0},
      {{2026, 2, 28}, PlanDayPlace::BeforeStart, 0, 0, 0},  // the baseline day
      {{2026, 3, 1}, PlanDayPlace::InStep, 1, 1, 14},       // the first cut's own day
      // Across the start of daylight-saving time in America (8 Mar) and
      // Europe (29 Mar): whole calendar days, whatever the zone.
      {{2026, 3, 10}, PlanDayPlace::InStep, 1, 10, 14},
      {{2026, 3, 14}, PlanDayPlace::InStep, 1, 14, 14},
      {{2026, 3, 15}, PlanDayPlace::InStep, 2, 1, 14},  // a step's first day
      {{2026, 3, 30}, PlanDayPlace::InStep, 3, 2, 14},
      {{2026, 11, 2}, PlanDayPlace::InStep, 18, 9, 14},  // after the autumn changes
      {{2028, 2, 26}, PlanDayPlace::InStep, 52, 14, 14},
      // The end the summary gives: the last step's date, its one day.
      {{2028, 2, 27}, PlanDayPlace::EndDay, 53, 1, 1},
      {{2028, 2, 28}, PlanDayPlace::AfterEnd, 53, 2, 1},
      {{2028, 3, 12}, PlanDayPlace::AfterEnd, 53, 15, 1},
  };
  const Rows rows = defaultRows();
  for (const Case& c : cases) {
    const PlanDay where = planDay(rows, c.day);
    EXPECT_EQ(where.place, c.place) << isoText(c.day);
    EXPECT_EQ(where.position, c.position) << isoText(c.day);
    EXPECT_EQ(where.endDate, (CalendarDay{2028, 2, 27})) << isoText(c.day);
    EXPECT_EQ(where.stepCount, 53) << isoText(c.day);
    if (c.place == PlanDayPlace::BeforeStart) continue;
    EXPECT_EQ(where.stepNumber, c.position) << isoText(c.day);
    EXPECT_EQ(where.dayOfStep, c.dayOfStep) << isoText(c.day);
    EXPECT_EQ(where.daysInStep, c.daysInStep) << isoText(c.day);
  }
  EXPECT_EQ(planDay(rows, {2026, 2, 1}).firstCut, (CalendarDay{2026, 3, 1}));
  EXPECT_EQ(planDay({}, {2026, 3, 1}).place, PlanDayPlace::NoSteps);
}

TEST(PlanDay, StepsCountedAsTheSummaryCountsThemWhenStepsAreDeleted) {
  const vuo::Setup setup = defaultSetup();
  Rows rows = *deleteRow(setup, defaultRows(), 3);
  rows = *deleteRow(setup, rows, 4);
  const PlanDay where = planDay(rows, *rows[3].date);  // step 5, the third left
  EXPECT_EQ(rows[3].id, 5);
  EXPECT_EQ(where.stepNumber, 3);
  EXPECT_EQ(where.stepCount, vuo::stats(setup, processedRows(setup, rows))->totalSteps);
  EXPECT_EQ(planDay(rows, *rows.back().date).place, PlanDayPlace::EndDay);
}

TEST(PlanDay, PlannedAmountOfADay) {
  const Rows rows = defaultRows();
  EXPECT_EQ(plannedDose(rows, {2026, 2, 20}), 7.5);
  EXPECT_EQ(plannedDose(rows, {2026, 3, 14}), 7.125);
  EXPECT_EQ(plannedDose(rows, {2026, 3, 15}), rows[2].dose);
  EXPECT_EQ(plannedDose(rows, {2028, 2, 27}), rows.back().dose);  // the jump dose, its day
  EXPECT_EQ(plannedDose(rows, {2028, 2, 28}), 0);                 // stopped
  EXPECT_EQ(plannedDose({}, {2026, 3, 1}), std::nullopt);
}

// The pace of a step from 10 mg to `amount` mg held `days` days.
TEST(Pace, ShareCutPer14DaysAndItsMarks) {
  struct Case {
    double amount;
    double days;
    double pace;
    PaceCheck check;
  };
  const Case cases[] = {
      {9.5, 14, 5, PaceCheck::Ok},                         // the default plan
      {9, 14, 10, PaceCheck::Ok},                          // 10 % is still within the guidance
      {8.9, 14, 11, PaceCheck::Fast},                      // above 10 %
      {7.5, 14, 25, PaceCheck::Fast},                      // 25 % is fast, not very fast
      {7.4, 14, 26, PaceCheck::VeryFast},                  // above 25 %
      {9, 7, 19, PaceCheck::Fast},                         // 10 % every week: 19 % per 14 days
      {9, 28, 100 * (1 - std::sqrt(0.9)), PaceCheck::Ok},  // 10 % every 4 weeks
      {10, 14, 0, PaceCheck::Ok},                          // a hold
      {11, 14, -10, PaceCheck::Ok},                        // an increase
      {0, 14, 100, PaceCheck::VeryFast},                   // a cut to nothing
      // Judged as the figure reads: 10 % per 14 days spread over daily cuts
      // of 0.75 % computes to 10.0035 % and reads 10.0 %.
      {9.925, 1, 100 * (1 - std::pow(0.9925, 14)), PaceCheck::Ok},
      {8.996, 14, 10.04, PaceCheck::Ok},    // reads 10.0
      {8.995, 14, 10.05, PaceCheck::Fast},  // reads 10.1: a half rounds up
      {7.4951, 14, 25.049, PaceCheck::Fast},
      {6.7, 7, 100 * (1 - 0.67 * 0.67), PaceCheck::VeryFast},  // 33 % every week
  };
  for (const Case& c : cases) {
    const std::optional<double> pace = pacePer14Days(10, c.amount, c.days);
    ASSERT_TRUE(pace) << c.amount << " " << c.days;
    EXPECT_NEAR(*pace, c.pace, 1e-9) << c.amount << " " << c.days;
    EXPECT_EQ(paceCheck(*pace), c.check) << c.amount << " " << c.days;
  }
  // Cuts of exactly 10 % and 25 % stay at their limit whatever binary rounding
  // each generated amount carries.
  for (const auto& [cut, check] :
       {std::pair{10.0, PaceCheck::Ok}, std::pair{25.0, PaceCheck::Fast}}) {
    double amount = 4.73;
    for (int step = 0; step < 40; ++step) {
      const double next = amountAfterCut(amount, cut);
      EXPECT_EQ(paceCheck(*pacePer14Days(amount, next, 14)), check) << cut << " % at step " << step;
      amount = next;
    }
  }
  EXPECT_EQ(pacePer14Days(0, 0, 14), std::nullopt);
  EXPECT_EQ(pacePer14Days(10, 9, 0), std::nullopt);
  EXPECT_EQ(pacePer14Days(10, 9, std::nan("")), std::nullopt);
}

TEST(Pace, EachStepHeldUntilTheNextAndTheLastForTheInterval) {
  vuo::Setup setup = defaultSetup();
  Rows rows = defaultRows();
  rows.resize(4);
  rows[2].date = addDays(rows[1].date, 7);  // step 1 held only 7 days
  rows[2].reductionPercent = 0;             // step 2 keeps the amount
  rows = recalculateFromRow(0, rows, setup);
  setup.defaultInterval = 7;  // the last step, step 3, is held 7 days
  const std::vector<StepPace> paces = stepPaces(rows, setup);
  EXPECT_FALSE(paces[0].pacePer14Days);  // the Initial row
  EXPECT_NEAR(*paces[1].pacePer14Days, 100 * (1 - 0.95 * 0.95), 1e-9);
  EXPECT_EQ(paces[1].check, PaceCheck::Ok);
  EXPECT_EQ(*paces[2].pacePer14Days, 0);
  EXPECT_NEAR(*paces[3].pacePer14Days, 100 * (1 - 0.95 * 0.95), 1e-9);

  rows[3].reductionPercent = 30;
  const auto stats = vuo::stats(setup, processedRows(setup, recalculateFromRow(3, rows, setup)));
  EXPECT_EQ(stats->fastSteps, 0);
  EXPECT_EQ(stats->veryFastSteps, 1);
  EXPECT_EQ(vuo::stats(defaultSetup(), processedRows(defaultSetup(), defaultRows()))->fastSteps, 0);
}

TEST(Draws, LiquidToRemoveInSyringeDraws) {
  EXPECT_EQ(drawsFor(95, 1), 95);
  EXPECT_EQ(drawsFor(0.3, 0.1), 3);  // a multiple, as nearly as decimals allow
  EXPECT_EQ(drawsFor(10.5, 1), 11);
  EXPECT_EQ(drawsFor(0, 1), 0);
  EXPECT_EQ(drawsFor(5, 0), std::nullopt);

  vuo::Setup setup = defaultSetup();
  setup.syringeSizeMl = 1;
  const std::vector<ProcessedRow> rows = processedRows(setup, defaultRows());
  EXPECT_EQ(rows[1].draws, 15);  // 15 ml to remove
  EXPECT_TRUE(rows[1].tooManyDraws);
  setup.syringeSizeMl = 5;
  EXPECT_FALSE(processedRows(setup, defaultRows())[1].tooManyDraws);  // 3 draws

  // Liquid added above the starting amount is drawn as well.
  setup.syringeSizeMl = 1;
  Rows raised = defaultRows();
  raised.resize(2);
  raised[1].reductionPercent = -10;
  raised = recalculateFromRow(1, raised, setup);
  const ProcessedRow added = processedRows(setup, raised)[1];
  EXPECT_NEAR(added.liquidRemove, -30, 1e-9);
  EXPECT_EQ(added.draws, 30);
  EXPECT_EQ(added.liquidCheck, StepCheck::Coarse);
}

// One judgement of the syringe: a step of more than ten draws is coarse in
// the row, in the counts the chip and the closing line read, whatever the
// graduation says.
TEST(Draws, TooManyDrawsCountAsCoarseEverywhere) {
  vuo::Setup setup = defaultSetup();
  setup.liquidResolutionMl = 0.01;
  setup.syringeSizeMl = 1;
  const std::vector<ProcessedRow> rows = processedRows(setup, defaultRows());
  const auto stats = vuo::stats(setup, rows);
  double coarse = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].liquidCheck == StepCheck::Coarse, rows[i].tooManyDraws) << i;
    coarse += rows[i].tooManyDraws ? 1 : 0;
  }
  EXPECT_GT(coarse, 40);
  EXPECT_EQ(stats->liquidCoarseSteps, coarse);
  EXPECT_EQ(stats->liquidManyDrawsSteps, coarse);
  EXPECT_EQ(stats->liquidCoarseForDrawsSteps, coarse);
  EXPECT_EQ(stats->suggestedSyringeMl, 60);  // the largest removal, 280 ml, in 5 draws
  EXPECT_FALSE(stats->suggestedLiquidMl);    // more liquid only adds draws
}

// Ratings of `symptom` on 7 days from `from` whose sum is `sum`: whole
// points as the check-in keeps them, spread as evenly as they go.
CheckIns weekSumming(CheckIns checkIns, const std::string& symptom, CalendarDay from, int sum) {
  checkIns.symptoms = {"anxiety", "sleep"};
  for (int i = 0; i < 7; ++i) {
    const CalendarDay day = *addDays(from, i);
    CheckIn entry = checkIns.on(day) ? *checkIns.on(day) : CheckIn{};
    entry.date = day;
    entry.ratings.emplace_back(symptom, sum / 7 + (i < sum % 7 ? 1 : 0));
    checkIns = withCheckIn(std::move(checkIns), entry);
  }
  return checkIns;
}

TEST(SymptomRise, EverySymptomTwoPointsAboveTheWeekBeforeTheStepCountedExactly) {
  const Rows rows = defaultRows();
  // Step 2 begins on 15 Mar; the week before it is 8 to 14 Mar; today is
  // 21 Mar, so the last 7 days are 15 to 21 Mar.
  const CalendarDay before{2026, 3, 8};
  const CalendarDay since{2026, 3, 15};
  const CalendarDay today{2026, 3, 21};
  struct Case {
    int beforeSum;
    int recentSum;
    bool rose;
  };
  // A rise of exactly 2 is 2, though 24/7 − 10/7 is 1.9999999999999998 in
  // binary floating point.
  const Case cases[] = {
      {10, 24, true}, {3, 17, true}, {10, 23, false}, {21, 35, true}, {21, 34, false}};
  for (const Case& c : cases) {
    const CheckIns checkIns =
        weekSumming(weekSumming({}, "anxiety", before, c.beforeSum), "anxiety", since, c.recentSum);
    const std::vector<SymptomRise> rises = symptomRises(checkIns, rows, today);
    EXPECT_EQ(!rises.empty(), c.rose) << c.beforeSum << " to " << c.recentSum;
  }
  // Both symptoms that rose are named, the larger rise first.
  CheckIns two = weekSumming(weekSumming({}, "anxiety", before, 17), "anxiety", since, 40);
  two = weekSumming(weekSumming(two, "sleep", before, 21), "sleep", since, 42);
  const std::vector<SymptomRise> rises = symptomRises(two, rows, today);
  ASSERT_EQ(rises.size(), 2u);
  EXPECT_EQ(rises[0].symptom, "anxiety");
  EXPECT_EQ(rises[0].beforeAverage, 17.0 / 7);
  EXPECT_EQ(rises[0].recentAverage, 40.0 / 7);
  EXPECT_EQ(rises[1].symptom, "sleep");

  // A hold used in this step answered what it saw: only later ratings count.
  two.heldOn = CalendarDay{2026, 3, 20};
  EXPECT_TRUE(symptomRises(two, rows, today).empty());  // one rating since
  two = weekSumming(two, "anxiety", {2026, 3, 21}, 42);
  EXPECT_EQ(symptomRises(two, rows, {2026, 3, 23}).size(), 1u);  // three since
  // A hold made in an earlier step does not.
  two.heldOn = CalendarDay{2026, 3, 14};
  EXPECT_EQ(symptomRises(two, rows, today).size(), 2u);

  // Too few ratings in the week before the step: no average to compare with.
  CheckIns few = weekSumming({}, "anxiety", since, 63);
  CheckIn lone;
  lone.date = {2026, 3, 14};
  lone.ratings = {{"anxiety", 0}};
  few = withCheckIn(few, lone);
  EXPECT_TRUE(symptomRises(few, rows, today).empty());
  // Before the first cut there is no step to hold.
  EXPECT_TRUE(
      symptomRises(weekSumming({}, "anxiety", {2026, 2, 20}, 63), rows, {2026, 2, 26}).empty());
}

CheckIns takenOn(CheckIns checkIns, CalendarDay day, DoseTaken taken, double mg = 0) {
  CheckIn entry;
  entry.date = day;
  entry.taken = taken;
  entry.takenMg = mg;
  return withCheckIn(std::move(checkIns), entry);
}

std::vector<double> amounts(const std::vector<TakenDay>& days) {
  std::vector<double> out;
  for (const TakenDay& day : days) out.push_back(day.takenMg);
  return out;
}

TEST(OtherAmountTaken, ThreeDaysInARowOfAnAmountThatIsNotThePlans) {
  const Rows rows = defaultRows();
  const std::vector<ShownRow> shown =
      shownPlan(defaultSetup(), processedRows(defaultSetup(), rows)).rows;
  // Step 2 is 6.76875 mg, shown as 6.77.
  CheckIns three;
  three = takenOn(three, {2026, 3, 18}, DoseTaken::Amount, 6.5);
  three = takenOn(three, {2026, 3, 19}, DoseTaken::Amount, 6.4);
  three = takenOn(three, {2026, 3, 20}, DoseTaken::Amount, 6.6);
  const std::vector<TakenDay> taken = otherAmountsTaken(three, rows, shown, {2026, 3, 20});
  EXPECT_EQ(amounts(taken), (std::vector<double>{6.5, 6.4, 6.6}));
  EXPECT_EQ(taken[0].day, (CalendarDay{2026, 3, 18}));
  EXPECT_EQ(taken[0].plannedFigure, "6.77");
  // Today not checked in yet: the three days up to yesterday count.
  EXPECT_EQ(otherAmountsTaken(three, rows, shown, {2026, 3, 21}).size(), 3u);
  EXPECT_TRUE(otherAmountsTaken(three, rows, shown, {2026, 3, 22}).empty());
  // A day as planned, a skipped day, or the plan's amount as the table shows
  // it typed, breaks the run.
  for (const CheckIns& broken : {takenOn(three, {2026, 3, 19}, DoseTaken::AsPlanned),
                                 takenOn(three, {2026, 3, 19}, DoseTaken::Skipped),
                                 takenOn(three, {2026, 3, 19}, DoseTaken::Amount, 6.77),
                                 takenOn(three, {2026, 3, 19}, DoseTaken::Amount, 6.768)}) {
    EXPECT_TRUE(otherAmountsTaken(broken, rows, shown, {2026, 3, 20}).empty());
  }
  EXPECT_EQ(otherAmountsTaken(takenOn(three, {2026, 3, 19}, DoseTaken::Amount, 6.78), rows, shown,
                              {2026, 3, 20})
                .size(),
            3u);
  // A continue answered the days up to its own.
  CheckIns continued = three;
  continued.continuedOn = CalendarDay{2026, 3, 18};
  EXPECT_TRUE(otherAmountsTaken(continued, rows, shown, {2026, 3, 20}).empty());
  continued = takenOn(continued, {2026, 3, 21}, DoseTaken::Amount, 6.6);
  EXPECT_EQ(otherAmountsTaken(continued, rows, shown, {2026, 3, 21}).size(), 3u);
}

TEST(HoldStep, MovesEveryLaterStep) {
  const Rows rows = defaultRows();
  const std::optional<Rows> held = holdStep(rows, {2026, 3, 20}, 7);  // in step 2
  ASSERT_TRUE(held);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(held->at(i).date, i <= 2 ? rows[i].date : addDays(rows[i].date, 7)) << i;
    EXPECT_EQ(held->at(i).dose, rows[i].dose) << i;
  }
  EXPECT_EQ(planDay(*held, {2026, 4, 4}).position, 2u);  // now day 21 of 21
  EXPECT_EQ(holdRow(rows, 2, 7), held);                  // the date menu's hold
  // Before the first cut the whole plan moves.
  EXPECT_EQ(holdStep(rows, {2026, 2, 28}, 3)->at(1).date, (CalendarDay{2026, 3, 4}));
  for (const double days : {0.0, -1.0, 1.5, 366.0, std::nan("")}) {
    EXPECT_FALSE(holdStep(rows, {2026, 3, 20}, days)) << days;
  }
  EXPECT_FALSE(holdStep(rows, {2028, 2, 27}, 7));  // the last day: nothing later
  EXPECT_FALSE(holdRow(rows, rows.size() - 1, 7));
}

TEST(ContinueFrom, LaterStepsFromTheAmountTaken) {
  const Rows rows = defaultRows();
  vuo::Setup setup = defaultSetup();
  setup.defaultRate = 10;
  const std::optional<Rows> next = continueFrom(setup, rows, {2026, 3, 20}, 6);
  ASSERT_TRUE(next);
  // Rows up to step 2 stay; step 3 takes 6 mg from today; then 10 % every 14 days.
  for (std::size_t i = 0; i <= 2; ++i) EXPECT_EQ(next->at(i), rows[i]) << i;
  EXPECT_EQ(next->at(3).id, 3);
  EXPECT_EQ(next->at(3).date, (CalendarDay{2026, 3, 20}));
  EXPECT_NEAR(next->at(3).dose, 6, 1e-12);
  EXPECT_EQ(next->at(4).date, (CalendarDay{2026, 4, 3}));
  EXPECT_EQ(next->at(4).reductionPercent, 10);
  EXPECT_NEAR(next->at(4).dose, 5.4, 1e-12);
  EXPECT_LE(next->back().dose, setup.jumpDose);
  EXPECT_GT(next->at(next->size() - 2).dose, setup.jumpDose);
  EXPECT_NE(next->back().comment.find("Jump"), std::string::npos);

  // On a step's own first day that step takes the amount.
  const std::optional<Rows> sameDay = continueFrom(setup, rows, {2026, 3, 15}, 7);
  EXPECT_EQ(sameDay->at(2).id, 2);
  EXPECT_NEAR(sameDay->at(2).dose, 7, 1e-12);
  EXPECT_EQ(sameDay->at(3).date, (CalendarDay{2026, 3, 29}));

  EXPECT_FALSE(continueFrom(setup, rows, {2026, 2, 27}, 6));  // before the first cut
  EXPECT_FALSE(continueFrom(setup, rows, {2026, 3, 20}, -1));
}

TEST(CheckIns, OneEntryADayCleanedToTheSymptomList) {
  CheckIn entry;
  entry.date = {2026, 3, 2};
  entry.ratings = {{"sleep", 11.6}, {"anxiety", 3.4}, {"tinnitus", 4}};
  entry.sleepHours = 30;
  const std::optional<CheckIn> clean = cleanCheckIn(entry, {"anxiety", "sleep"});
  ASSERT_TRUE(clean);
  EXPECT_EQ(clean->ratings,
            (std::vector<std::pair<std::string, double>>{{"anxiety", 3}, {"sleep", 10}}));
  EXPECT_EQ(clean->sleepHours, 24);
  entry.taken = DoseTaken::Amount;
  entry.takenMg = -1;
  EXPECT_FALSE(cleanCheckIn(entry, {}));

  CheckIns checkIns;
  for (const int day : {5, 2, 9, 2}) {
    CheckIn e;
    e.date = {2026, 3, day};
    e.note = std::to_string(day);
    checkIns = withCheckIn(std::move(checkIns), e);
  }
  ASSERT_EQ(checkIns.entries.size(), 3u);
  EXPECT_EQ(checkIns.entries[0].date, (CalendarDay{2026, 3, 2}));
  EXPECT_EQ(checkIns.entries[2].date, (CalendarDay{2026, 3, 9}));
  EXPECT_TRUE(withoutCheckIn(checkIns, {2026, 3, 5}).on({2026, 3, 9}));
  EXPECT_FALSE(withoutCheckIn(checkIns, {2026, 3, 5}).on({2026, 3, 5}));

  EXPECT_EQ(cleanSymptoms({" anxiety ", "", "anxiety", "my  own", "a", "b", "c", "d", "e"}),
            (std::vector<std::string>{"anxiety", "my own", "a", "b", "c", "d"}));
}

TEST(CheckIns, JsonKeepsEveryMember) {
  CheckIns checkIns;
  checkIns.symptoms = {"anxiety", "low mood"};
  CheckIn entry;
  entry.date = {2026, 3, 2};
  entry.taken = DoseTaken::Amount;
  entry.takenMg = 6.5;
  entry.ratings = {{"anxiety", 4}, {"tinnitus", 2}};  // a symptom no longer on the list stays
  entry.sleepHours = 6.5;
  entry.note = "slept \"badly\"\nwoke at 4";
  checkIns = withCheckIn(checkIns, entry);
  CheckIn skipped;
  skipped.date = {2026, 3, 3};
  skipped.taken = DoseTaken::Skipped;
  checkIns = withCheckIn(checkIns, skipped);
  EXPECT_EQ(checkInsFromJson(*parseJson(jsonText(checkInsToJson(checkIns)))), checkIns);
  // Entries without a day or with an unknown dose are left out.
  const Json damaged = *parseJson(
      R"({"symptoms":["anxiety"],"entries":[{"date":"2026-02-30","taken":"asPlanned"},)"
      R"({"date":"2026-03-01","taken":"most"},{"date":"2026-03-02","taken":"skipped"}]})");
  EXPECT_EQ(checkInsFromJson(damaged).entries.size(), 1u);
}

}  // namespace
}  // namespace vuo
