/*
 * Exercises the life of a taper table: generateRows builds it from a Setup, recalculateFromRow
 * recomputes amounts after an edit, and adjustScheduleLength trims or extends it to the jump dose.
 * Row 0 is the Initial row and step n stands at index n, so the tests use positions and ids side
 * by side. Edits are made directly on a copy of the default rows, which leaves later amounts stale
 * until a recalculation.
 */
#include "engine/schedule.hpp"

#include <gtest/gtest.h>

#include "plan_fixtures.hpp"

namespace vuo {
namespace {

using testing::defaultRows;
using testing::defaultSetup;

// Expected amounts are what a browser computes with the same formulas.
TEST(GenerateRows, TheDefaultPlan) {
  const Rows rows = defaultRows();
  ASSERT_EQ(rows.size(), 54u);

  const Row& initial = rows[0];
  EXPECT_TRUE(initial.isInitial);
  EXPECT_EQ(initial.id, 0);
  // The baseline row is dated one day before the start date, which belongs to step 1.
  EXPECT_EQ(initial.date, (CalendarDay{2026, 2, 28}));
  EXPECT_EQ(initial.dose, 7.5);
  EXPECT_EQ(initial.pillWeight, 200);
  EXPECT_EQ(initial.dosesPerDay, 2);
  EXPECT_EQ(initial.reductionPercent, 0);
  EXPECT_EQ(initial.comment, "Initial Amount");

  EXPECT_EQ(rows[1].date, (CalendarDay{2026, 3, 1}));
  EXPECT_EQ(rows[1].dose, 7.125);
  EXPECT_EQ(rows[1].pillWeight, 190);
  EXPECT_EQ(rows[1].reductionPercent, 5);
  EXPECT_EQ(rows[1].comment, "\u2190 First cut");
  EXPECT_EQ(rows[2].date, (CalendarDay{2026, 3, 15}));
  EXPECT_EQ(rows[2].dose, 6.76875);
  EXPECT_EQ(rows[2].pillWeight, 180.5);
  EXPECT_EQ(rows[2].comment, "");

  const Row& last = rows[53];
  EXPECT_EQ(last.id, 53);
  // Steps 1 to 53 span 52 intervals of 14 days, which makes 728.
  EXPECT_EQ(daysBetween(*rows[1].date, *last.date), 728);
  // Every step takes 5 % off the amount before it, so this is 7.5 × 0.95^53 with the rounding of
  // repeated double arithmetic. The exact comparison depends on the order of those operations.
  EXPECT_EQ(last.dose, 0.49478023633404083);
  EXPECT_EQ(last.pillWeight, 13.194139635574423);
  EXPECT_EQ(last.comment, "\u2190 Jump dose reached");
  for (const Row& row : rows) EXPECT_FALSE(row.diaryText.has_value());
}

// Generation ends at the jump dose, at a tiny floor amount or after 1000 steps, whichever comes
// first. A step that would fall below the floor is left out, so a 100 % cut leaves the Initial row
// alone. The row counts include the Initial row.
TEST(GenerateRows, EndsWhereTheAmountsSay) {
  struct Case {
    double start, rate, jump;
    std::size_t rows;
    const char* lastComment;
  } cases[] = {
      {2, 50, 0.5, 3, "\u2190 Jump dose reached"},  // 1.0, then 0.5 equals the jump dose
      {0.6, 50, 0.5, 2, "\u2190 First cut"},        // step 1 reaches it: no marker yet
      {0.5, 5, 0.5, 1, "Initial Amount"},           // starting at the jump dose
      {0, 5, 0, 1, "Initial Amount"},
      {7.5, 100, 0.5, 1, "Initial Amount"},  // the first step falls below the floor
      {7.5, 0, 0.5, 1001, ""},               // never falls: 1000 steps
      {7.5, -5, 0.5, 1001, ""},
      {7.5, 5, 0, 219, ""},  // floor reached without a marker
  };
  for (const Case& c : cases) {
    vuo::Setup setup = defaultSetup();
    setup.initialActiveDose = c.start;
    setup.defaultRate = c.rate;
    setup.jumpDose = c.jump;
    const Rows rows = *generateRows(setup);
    EXPECT_EQ(rows.size(), c.rows) << c.start << " " << c.rate << " " << c.jump;
    EXPECT_EQ(rows.back().comment, c.lastComment) << c.start << " " << c.rate << " " << c.jump;
  }
}

TEST(GenerateRows, RefusesAStartDateThatIsNoDay) {
  // Dates must be real days in zero-padded ISO form; anything else gives an empty optional, not an
  // empty table.
  for (const char* date : {"", "2026-02-30", "1st March 2026", "2026-3-1"}) {
    EXPECT_EQ(generateRows(defaultSetup(date)), std::nullopt) << date;
  }
}

TEST(RecalculateFromRow, RecomputesOnlyFromThePosition) {
  Rows rows = defaultRows();
  rows[10].reductionPercent = 50;
  const Rows out = recalculateFromRow(10, rows, defaultSetup());
  EXPECT_EQ(out[9].dose, rows[9].dose);
  EXPECT_EQ(out[10].dose, rows[9].dose / 2);
  // With the 50 % cut the amount is already down to about 0.48 at row 41, yet the length and the
  // comments stay as they were. Moving the marker is left to adjustScheduleLength.
  EXPECT_EQ(out[53].comment, rows[53].comment);  // the marker does not move
  EXPECT_EQ(out.size(), rows.size());
  // A position one past the last row is accepted and changes nothing.
  EXPECT_EQ(recalculateFromRow(54, rows, defaultSetup()), rows);

  // The Initial row takes the Setup's amounts wherever it stands; a step row
  // in first place keeps its amount.
  vuo::Setup setup = defaultSetup();
  setup.initialActiveDose = 10;
  Rows moved = {rows[1], rows[0]};
  const Rows recalculated = recalculateFromRow(0, moved, setup);
  EXPECT_EQ(recalculated[0].dose, rows[1].dose);
  EXPECT_EQ(recalculated[1].dose, 10);
  EXPECT_EQ(recalculated[1].pillWeight, 200);
}

TEST(AdjustScheduleLength, TrimsToTheFirstStepAtTheJumpDose) {
  vuo::Setup setup = defaultSetup();
  setup.jumpDose = 1.0;
  // Step 39 is still at about 1.015 and step 40 is the first at or below 1.0, so rows 0 to 40
  // remain.
  const Rows out = adjustScheduleLength(defaultRows(), setup);
  ASSERT_EQ(out.size(), 41u);
  EXPECT_EQ(out.back().id, 40);
  EXPECT_EQ(out.back().dose, 0.9638411742382756);
  EXPECT_EQ(out.back().comment, "\u2190 Jump dose reached");
}

TEST(AdjustScheduleLength, ExtendsAtTheLastRowsOwnRate) {
  vuo::Setup setup = defaultSetup();
  setup.jumpDose = 0.25;
  const Rows out = adjustScheduleLength(defaultRows(), setup);
  ASSERT_EQ(out.size(), 68u);
  // The old last row loses its marker, because the jump dose is now reached further down.
  EXPECT_EQ(out[53].comment, "");
  EXPECT_EQ(out[54].date, addDays(*out[53].date, 14));
  EXPECT_EQ(out[54].reductionPercent, 5);
  // Fourteen more cuts of 5 % are needed: step 66 is still at about 0.254, above 0.25.
  EXPECT_NEAR(out.back().dose, 0.2413, 5e-5);
  EXPECT_EQ(out.back().id, 67);
  EXPECT_EQ(out.back().comment, "\u2190 Jump dose reached");

  setup.jumpDose = 0;
  const Rows toFloor = adjustScheduleLength(defaultRows(), setup);
  // Unlike generateRows, which stops at step 218 for the same amounts, extending keeps the first
  // row below the floor.
  EXPECT_EQ(toFloor.back().id, 219);
  EXPECT_NEAR(toFloor.back().dose, 0.0000992, 1e-7);
  EXPECT_EQ(toFloor.back().comment, "");
}

TEST(AdjustScheduleLength, MarkerCommentsAreRebuilt) {
  Rows rows = defaultRows();
  rows[1].comment = "\u2190 First cut";
  rows[53].comment = "  note \u2190 Jump dose reached  ";
  rows[20].comment = "  spaced  ";
  vuo::Setup setup = defaultSetup();
  setup.jumpDose = 7.2;  // step 1 (7.125) now reaches it
  const Rows out = adjustScheduleLength(rows, setup);
  ASSERT_EQ(out.size(), 2u);
  // The marker is appended to the text already there, so step 1 carries both.
  EXPECT_EQ(out[1].comment, "\u2190 First cut \u2190 Jump dose reached");

  setup.jumpDose = 0.5;
  const Rows same = adjustScheduleLength(rows, setup);
  // The old marker is taken out, the remaining text trimmed and the marker added again, so it
  // appears once.
  EXPECT_EQ(same[53].comment, "note \u2190 Jump dose reached");
  EXPECT_EQ(same[20].comment, "  spaced  ");  // comments without the marker stay untrimmed
}

TEST(AdjustScheduleLength, AnInitialRowAloneGainsAThousandSteps) {
  vuo::Setup setup = defaultSetup();
  Rows rows = {defaultRows()[0]};
  // New steps copy the last row's rate, here 0, so the amount never falls and the 1000-step limit
  // ends the extension.
  rows[0].reductionPercent = 0;
  const Rows out = adjustScheduleLength(rows, setup);
  ASSERT_EQ(out.size(), 1001u);
  EXPECT_EQ(out.back().dose, 7.5);
  EXPECT_EQ(out.back().comment, "");
  // Without a last row there is nothing to extend from, and the empty table comes back empty.
  EXPECT_EQ(adjustScheduleLength({}, setup), Rows{});
}

}  // namespace
}  // namespace vuo
