// What the plan session hands to the program's store: each change writes the
// plans it changed and no other, and a refused write is written again with
// the next one.
#include <gtest/gtest.h>

#include "engine/schedule.hpp"
#include "engine/tests/test_clock.hpp"
#include "store/plan_session.hpp"
#include "test_ports.hpp"

namespace vuo {
namespace {

// A write reduced to what these tests compare: plan names for the records written, ids for the
// plans removed, and the reason for the backup made before it. The default comparison lets one
// check cover all three.
struct Written {
  std::vector<std::string> records;
  std::vector<std::string> removed;
  BackupBefore backup = BackupBefore::None;
  bool operator==(const Written&) const = default;
};

// Keeps the records in the order the session handed them over, so a comparison checks that order
// too.
Written written(const PlanWrite& write) {
  Written out{{}, write.removed, write.backup};
  for (const StoredPlan& plan : write.records) out.records.push_back(plan.name);
  return out;
}

class PlanWritesTest : public ::testing::Test {
 protected:
  PlanWritesTest() { clock.set(clock.startOfDay({2026, 3, 1}) + 9 * 3600000.0); }

  // Creates a plan, generates its rows and saves, so that nothing of it is waiting when the test
  // goes on. The plan stays open, and the last write is its own.
  std::string generated(const std::string& name) {
    session.createNewSchedule(name);
    session.updateState(session.setup(), *generateRows(session.setup()));
    session.autosave();
    return *session.currentScheduleId();
  }
  // Needs at least one recorded write, since back() on an empty list is undefined.
  Written last() const { return written(storage.writes.back()); }

  testing::RecordingStorage storage;
  testing::FixedClock clock;
  testing::SequenceRandom random;
  // Built from the three members above it, so it has to be declared after them.
  PlanSession session{storage, clock, random};
};

TEST_F(PlanWritesTest, EachChangeWritesOnlyThePlansItChanged) {
  session.start();
  const std::string a = generated("A");
  const std::string b = generated("B");
  EXPECT_EQ(last(), (Written{{"B"}, {}, BackupBefore::None}));

  session.renameSchedule(a, "A2");
  EXPECT_EQ(last(), (Written{{"A2"}, {}, BackupBefore::None}));
  session.duplicateSchedule(a);
  EXPECT_EQ(last(), (Written{{"A2 (Copy)"}, {}, BackupBefore::None}));
  session.deleteSchedule(b);
  // A deletion names the plan's id and carries no record; the plan that stays open is not written
  // with it.
  EXPECT_EQ(last(), (Written{{}, {b}, BackupBefore::Delete}));
  session.completeImport(ImportMode::CreateNew, {session.setup(), {}, {}}, "Imported");
  EXPECT_EQ(last(), (Written{{"Imported"}, {}, BackupBefore::Import}));

  // Opening is reading: nothing is written.
  const std::size_t writes = storage.writes.size();
  session.loadSchedule(a);
  session.autosave();
  EXPECT_EQ(storage.writes.size(), writes);
  // An import over the open plan is its next autosave, with a copy first.
  session.completeImport(ImportMode::ReplaceCurrent, {session.setup(), session.rows(), {}}, "");
  // Replacing the open plan changes the working copy first, so the backup reason has to be kept
  // until this autosave hands it over.
  session.autosave();
  EXPECT_EQ(last(), (Written{{"A2"}, {}, BackupBefore::Import}));

  // Nothing is written twice: the store holds what the session holds.
  std::vector<std::string> stored;
  for (const StoredPlan& plan : storage.stored) stored.push_back(plan.name);
  EXPECT_EQ(stored, (std::vector<std::string>{"A2", "A2 (Copy)", "Imported"}));
}

TEST_F(PlanWritesTest, ARefusedWriteIsWrittenAgainWithTheNextOne) {
  session.start();
  const std::string a = generated("A");
  const std::string b = generated("B");
  // The store goes on recording what it is handed while it refuses it, so last() shows the refused
  // writes too.
  storage.refuseWrites = true;
  session.loadSchedule(a);
  Rows rows = session.rows();
  rows[1].comment = "kept";
  session.updateState(session.setup(), rows);
  session.autosave();
  session.deleteSchedule(b);
  EXPECT_TRUE(session.lastWriteFailed());
  // The autosave with A's comment was refused, so the deletion carries A again beside the removal
  // of B.
  EXPECT_EQ(last(), (Written{{"A"}, {b}, BackupBefore::Delete}));

  storage.refuseWrites = false;
  session.duplicateSchedule(a);
  // Both the change to A and the removal of B are repeated with the copy, as neither has been
  // accepted yet.
  EXPECT_EQ(last(), (Written{{"A", "A (Copy)"}, {b}, BackupBefore::None}));
  EXPECT_FALSE(session.lastWriteFailed());
  session.renameSchedule(a, "A2");
  // After an accepted write the backlog is gone, and a rename writes its own plan alone again.
  EXPECT_EQ(last(), (Written{{"A2"}, {}, BackupBefore::None}));
}

TEST_F(PlanWritesTest, ARecordThatDoesNotReadIsKeptAsItIsUnlessDeleted) {
  // The first record is JSON cut off in the middle of a text, so it cannot be parsed, and the name
  // stored with it is empty.
  storage.stored = {testing::storedPlan("bad", "", "{\"name\":\"Broken"),
                    testing::storedPlan("ok", "Fine", R"({"id":"ok","name":"Fine"})")};
  session.start();
  ASSERT_EQ(session.planList().size(), 2u);
  // The rename, the copy and the opening all meet a record that does not read. None of them may
  // lead to a write under the id "bad", which would replace the text still there.
  session.renameSchedule("bad", "Mended");
  session.duplicateSchedule("bad");
  session.loadSchedule("bad");
  session.autosave();
  session.renameSchedule("ok", "Fine2");
  for (const PlanWrite& write : storage.writes) {
    for (const StoredPlan& plan : write.records) EXPECT_NE(plan.id, "bad");
  }
  // The text is the same character for character, so whatever it still holds is not lost.
  EXPECT_EQ(storage.stored[0].record, "{\"name\":\"Broken");
  session.deleteSchedule("bad");
  EXPECT_EQ(last().removed, std::vector<std::string>{"bad"});
}

TEST_F(PlanWritesTest, ARestoredPlanIsANewPlanBesideTheOthersWithItsHistory) {
  session.start();
  const std::string a = generated("A");
  Rows rows = session.rows();
  const std::string generatedComment = rows[1].comment;
  rows[1].comment = "later";
  session.updateState(session.setup(), rows);
  session.autosave();
  const std::string kept = storage.stored[0].record;  // as a copy of the store holds it
  // A minute later than A, so the two plans' creation times can differ and the list order below is
  // settled.
  clock.set(clock.now() + 60000);

  EXPECT_FALSE(session.restorePlan("{not a record"));
  ASSERT_TRUE(session.restorePlan(kept));
  // The restored plan is written at once, with its own backup reason and a name that tells it from
  // the plan still there.
  EXPECT_EQ(last(), (Written{{"A (Restored)"}, {}, BackupBefore::Restore}));
  EXPECT_EQ(session.currentScheduleId(), a);  // the open plan stays open
  const std::vector<PlanCard> cards = session.planList();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].name, "A (Restored)");
  EXPECT_NE(cards[0].id, a);

  session.loadSchedule(cards[0].id);
  EXPECT_EQ(session.rows()[1].comment, "later");
  // The history came with the record, so the comment edit can be undone in the restored plan too.
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.rows()[1].comment, generatedComment);
}

}  // namespace
}  // namespace vuo
