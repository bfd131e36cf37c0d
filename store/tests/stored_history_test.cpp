// A history kept as the changes between its snapshots reads back exactly.
#include "store/stored_history.hpp"

#include <gtest/gtest.h>

#include "engine/schedule.hpp"
#include "engine/step_edits.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/snapshot.hpp"

namespace vuo {
namespace {

// Checks that snapshots stored as changes against another snapshot read back character for
// character and take less room. The fixture supplies one setup, its generated rows and a clock,
// from which every test makes its base snapshot. Tests go from single pairs of snapshots to
// damaged entries and then to a whole history, where a change is read with the help of the entry
// after it.
class StoredHistoryTest : public ::testing::Test {
 protected:
  StoredHistoryTest() {
    setup.startDate = "2026-03-01";
    rows = *generateRows(setup);
  }
  std::string snapshot(const vuo::Setup& s, const Rows& r) const {
    return snapshotText(s, r, clock);
  }

  testing::FixedClock clock;
  // The vuo:: is needed: GoogleTest's Test class has a member called Setup, which would hide the
  // type here and in the tests.
  vuo::Setup setup;
  Rows rows;
};

TEST_F(StoredHistoryTest, EveryKindOfEditReadsBackExactlyFromItsChanges) {
  const std::string base = snapshot(setup, rows);
  // Works on copies of the setup and rows, so each case differs from the base by its own edit
  // alone.
  const auto edited = [&](auto change) {
    vuo::Setup s = setup;
    Rows r = rows;
    change(s, r);
    return snapshot(s, r);
  };
  const struct {
    const char* edit;
    std::string target;
  } cases[] = {
      {"a cut near the top (every row below changes)",
       snapshot(setup, *completeEdit(setup, rows, 2, EditField::ReductionPercent, "7"))},
      {"a diary with quotes, a line feed and characters beyond ASCII",
       edited([](vuo::Setup&, Rows& r) { r[3].diaryText = "Slept \"well\"\n\u00e4 \U0001F33F"; })},
      {"a row deleted in the middle",
       edited([](vuo::Setup&, Rows& r) { r.erase(r.begin() + 10); })},
      {"rows added at the end", edited([](vuo::Setup&, Rows& r) { r.push_back(r.back()); })},
      {"the last rows removed", edited([](vuo::Setup&, Rows& r) { r.resize(5); })},
      {"every row removed", edited([](vuo::Setup&, Rows& r) { r.clear(); })},
      {"a Setup field", edited([](vuo::Setup& s, Rows&) { s.dateFormat = "iso"; })},
      {"nothing", base},
  };
  for (const auto& c : cases) {
    const std::string stored = storedSnapshot(c.target, base);
    EXPECT_EQ(snapshotFromStored(stored, base), c.target) << c.edit;
    // Reading back exactly is not enough, since storing the whole text would do that too; the
    // stored form must also be shorter.
    EXPECT_LT(stored.size(), c.target.size()) << c.edit;
  }
}

TEST_F(StoredHistoryTest, TextsThatAreNoSnapshotsAreKeptWholeAndDamagedChangesReadAsNone) {
  const std::string base = snapshot(setup, rows);
  for (const std::string text : {"", "{not json", "[1, 2 ,3]", "{\"setup\" : {} }"}) {
    EXPECT_EQ(storedSnapshot(text, base), text);
    // The last text is valid JSON with unusual spacing, which writing it out again would lose.
    EXPECT_EQ(snapshotFromStored(text, base), text);
  }
  // A base that cannot be read gives nothing to compare with, so the snapshot is stored whole.
  EXPECT_EQ(storedSnapshot(base, "{not json"), base);
  for (const std::string damaged : {"~5", "~999999.0.0:", "~0.0.99:ab", "~x.1.1:a"}) {
    EXPECT_EQ(snapshotFromStored(damaged, base), "") << damaged;
  }
  // Changes after a damaged entry, or with none after them, cannot be read.
  const std::string changed = storedSnapshot(
      snapshot(setup, *completeEdit(setup, rows, 2, EditField::ReductionPercent, "7")), base);
  // Damage spreads towards the front of the list, because the first entry needs the second to be
  // readable.
  EXPECT_EQ(historyFromStored(Json::array({changed, "~bad"})), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(historyFromStored(Json::array({changed})), std::vector<std::string>{""});
}

TEST_F(StoredHistoryTest, AFullHistoryOfALongPlanTakesAFractionOfItsSnapshots) {
  vuo::Setup longPlan = setup;
  longPlan.defaultRate = 0.1;  // some 2,700 steps
  Rows r = *generateRows(longPlan);
  while (r.size() < 2700) r = adjustScheduleLength(std::move(r), longPlan);
  std::vector<std::string> entries{snapshot(longPlan, r)};
  std::size_t full = entries.back().size();
  // Fourteen edits give 15 entries. Every third one changes a cut and with it the rows below, the
  // costly case; the others touch one diary.
  for (int edit = 1; edit < 15; ++edit) {
    if (edit % 3 == 0) {
      r = *completeEdit(longPlan, r, 20 + edit, EditField::ReductionPercent, "0.2");
    } else {
      r[40 + edit].diaryText = "Day " + std::to_string(edit) + ": steady";
    }
    entries.push_back(snapshot(longPlan, r));
    full += entries.back().size();
  }
  StoredHistoryWriter writer;
  const Json list = writer.storedList(entries);
  EXPECT_EQ(historyFromStored(list), entries);
  EXPECT_LT(jsonText(list).size(), full / 5);

  // One more edit: the same list as one worked out from scratch.
  entries.erase(entries.begin());
  r[3].comment = "held";
  entries.push_back(snapshot(longPlan, r));
  // The writer has already handled the earlier list. Whatever it keeps from that must not show in
  // the result, even now that the oldest entry is gone.
  EXPECT_EQ(writer.storedList(entries), StoredHistoryWriter().storedList(entries));
  EXPECT_EQ(historyFromStored(writer.storedList(entries)), entries);
}

}  // namespace
}  // namespace vuo
