/*
 * Drives a plan session through its operations and compares the stored map with what the session
 * shows. Edits change a working copy that autosave writes, while creating, renaming, copying and
 * deleting reach the storage at once. Opening or creating another plan first writes a change that
 * is still waiting. A restart followed by a load shows what was really stored, and session() then
 * means the restarted one. Several tests put older forms of the record straight into the storage
 * and check that they open and keep their history.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "engine/plan_json.hpp"
#include "engine/stored_date.hpp"
#include "session_fixture.hpp"

namespace vuo {
namespace {

using testing::SessionTest;

TEST_F(SessionTest, ANewPlanIsOpenedAndWrittenInItsStoredForm) {
  // Fixes the id drawn for the plan: 0.5 is 18/36, and the base-36 digit for 18 is "i".
  random.next = {0.5};
  session().createNewSchedule("My plan");
  EXPECT_EQ(session().currentScheduleId(), "i");
  EXPECT_EQ(session().currentScheduleName(), "My plan");
  EXPECT_TRUE(session().rows().empty());
  // The empty plan is itself the first history entry, so a later undo has a state to return to.
  EXPECT_EQ(session().history().entries.size(), 1u);
  EXPECT_EQ(session().history().position, 0);

  const std::string now = isoMomentText(clock.now());
  // Compared as text, so the order of the members and the way numbers are written count too.
  // Measuring tools that are not set have no member here.
  const std::string snapshot =
      "{\"setup\":{\"initialActiveDose\":7.5,\"initialPillWeight\":200,\"initialLiquidMl\":300,"
      "\"initialDosesPerDay\":2,\"startDate\":\"2026-03-01\",\"jumpDose\":0.5,"
      "\"defaultInterval\":14,\"defaultRate\":5,\"useLiquidMethod\":true,\"showDryTaper\":true,"
      "\"dateFormat\":\"ordinal\"},\"rows\":[]}";
  EXPECT_EQ(session().history().entries[0], snapshot);
  Json record = stored()["i"];
  std::vector<std::string> members;
  for (const auto& [key, value] : record.items()) members.push_back(key);
  // The names are not in alphabetical order, so this also checks that the map keeps members in the
  // order they were added.
  EXPECT_EQ(members, (std::vector<std::string>{"id", "name", "createdAt", "updatedAt", "setup",
                                               "rows", "diary", "history", "historyIndex"}));
  EXPECT_EQ(record["createdAt"], now);
  EXPECT_EQ(record["updatedAt"], now);
  EXPECT_EQ(record["history"][0], snapshot);
  EXPECT_EQ(record["diary"], Json::object());
  // Stored as it is: nothing waits to be written until it changes.
  EXPECT_FALSE(session().autosaveWanted());
}

TEST_F(SessionTest, SetupTypedBeforeTheFirstGenerateIsWrittenAndOpensAgain) {
  session().createNewSchedule("Before Generate");
  const std::string id = *session().currentScheduleId();
  // Taken before the edit, to show below that the stored history did not grow.
  const Json created = stored()[id];
  vuo::Setup typed = session().setup();
  typed.initialActiveDose = 10;
  typed.initialPillWeight = 250;
  session().updateSetup(typed);
  EXPECT_TRUE(session().autosaveWanted());
  later(1000);
  session().autosave();
  EXPECT_EQ(stored()[id]["setup"]["initialActiveDose"], 10);
  EXPECT_EQ(stored()[id]["history"], created["history"]);  // a Setup edit records nothing

  PlanSession& again = restart();
  again.loadSchedule(id);
  EXPECT_EQ(again.setup(), typed);
  EXPECT_TRUE(again.rows().empty());
  // Opening a plan without rows rewrites nothing.
  EXPECT_FALSE(again.autosaveWanted());
}

TEST_F(SessionTest, AnEmptiedTableIsWrittenWithTheHistoryThatBringsItBack) {
  const std::string id = createGenerated("Plan");
  session().autosave();
  // The table is emptied through updateState, which records a history entry; a change made by
  // updateSetup would record none and leave nothing to undo.
  session().updateState(session().setup(), {});  // a file without rows replaced it
  EXPECT_TRUE(session().autosaveWanted());
  session().autosave();
  EXPECT_TRUE(stored()[id]["rows"].empty());

  PlanSession& again = restart();
  again.loadSchedule(id);
  EXPECT_TRUE(again.rows().empty());
  ASSERT_TRUE(again.undo());
  // 54 rows are the Initial row and 53 steps. They come from the stored history, since the
  // restarted session opened the plan with an empty table.
  EXPECT_EQ(again.rows().size(), 54u);
}

TEST_F(SessionTest, AChangeWaitingForADeletedPlanIsNotWritten) {
  const std::string id = createGenerated("Gone");
  session().autosave();
  vuo::Setup typed = session().setup();
  typed.jumpDose = 1;
  session().updateSetup(typed);
  // The edit above is still waiting to be written. Deleting has to drop it as well, or the next
  // autosave would put the deleted plan back.
  session().deleteSchedule(id);
  session().autosave();
  EXPECT_TRUE(stored().empty());
}

TEST_F(SessionTest, TheStorageEntryIsAsciiAndReadsBackAsTheSameMap) {
  const std::string id = createGenerated("Plan \u00e9 \U0001F4DD");
  session().autosave();
  const std::string& text = storage.values.at(kPlanStoreKey);
  // The name holds an accented letter and an emoji, so a byte of 0x80 or more would mean that one
  // was written without an escape.
  for (char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  // The text searched for is a backslash, "u2190" and the words, not the arrow itself.
  EXPECT_NE(text.find("\\u2190 First cut"), std::string::npos);
  EXPECT_EQ(stored()[id]["name"], "Plan \u00e9 \U0001F4DD");
  // Snapshot texts inside are kept as a browser writes them: "←" unescaped.
  EXPECT_NE(stored()[id]["history"][1].get<std::string>().find("\u2190 First cut"),
            std::string::npos);
}

TEST_F(SessionTest, AutosaveWritesTheWorkingCopyBack) {
  const std::string id = createGenerated("A");
  EXPECT_TRUE(session().autosaveWanted());
  // Moves the clock on by a second, so that the time of writing differs from the time of creation.
  later(1000);
  session().autosave();
  EXPECT_FALSE(session().autosaveWanted());
  const Json record = stored()[id];
  EXPECT_EQ(record["updatedAt"], isoMomentText(clock.now()));
  EXPECT_NE(record["createdAt"], record["updatedAt"]);
  EXPECT_EQ(record["rows"].size(), 54u);
  // Row 0 is the Initial row; the first step, in row 1, falls on the start date.
  EXPECT_EQ(record["rows"][1]["date"], storedDateText({2026, 3, 1}, clock));
  // The two entries are the empty plan as created and the generated table, and index 1 is the
  // second of them.
  EXPECT_EQ(record["history"].size(), 2u);
  EXPECT_EQ(record["historyIndex"], 1);

  // A Setup change in the panel is a trigger too.
  vuo::Setup changed = session().setup();
  changed.initialLiquidMl = 600;
  session().updateSetup(changed);
  EXPECT_TRUE(session().autosaveWanted());
  session().autosave();
  EXPECT_EQ(stored()[id]["setup"]["initialLiquidMl"], 600);
  EXPECT_EQ(stored()[id]["history"].size(), 2u);  // and records nothing
}

TEST_F(SessionTest, PlansKeepTheirPlaceAndListNewestCreatedFirst) {
  const std::string a = createGenerated("A");
  later(1000);
  const std::string b = createGenerated("B");
  later(1000);
  // B's generated rows are still unwritten at this point; leaving B without writing them would
  // lose them.
  session().loadSchedule(a);  // writes B back first
  later(1000);
  session().autosave();
  std::vector<std::string> order;
  const Json map = stored();
  for (const auto& [id, record] : map.items()) order.push_back(id);
  // The map keeps the order in which the plans were added, while the list below is sorted by
  // creation time with the newest first.
  EXPECT_EQ(order, (std::vector<std::string>{a, b}));
  // A, opened and written last, keeps its place below B, made after it.
  const auto list = session().planList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "B");
  EXPECT_EQ(list[1].name, "A");
  // Three seconds have passed since 09:00, which the text does not show, as it stops at minutes.
  EXPECT_EQ(list[1].changedText, "Changed 1 Mar 2026, 09:00");
}

TEST_F(SessionTest, OpeningAnotherPlanWritesAPendingChangeFirst) {
  const std::string a = createGenerated("A");
  // A's rows were generated but not saved, so creating B must write them before B takes over the
  // working copy.
  session().createNewSchedule("B");
  EXPECT_EQ(stored()[a]["rows"].size(), 54u);
  // A restarted session knows only what the storage holds, so both plans must be there.
  EXPECT_EQ(restart().planList().size(), 2u);
}

TEST_F(SessionTest, ATakenIdIsDrawnAgain) {
  // The first plan takes 0.5 and becomes "i". The second draws 0.5 again, finds "i" taken and
  // draws 0.25, which is 9/36 and gives "9".
  random.next = {0.5, 0.5, 0.25};
  session().createNewSchedule("first");
  session().createNewSchedule("second");
  EXPECT_EQ(session().currentScheduleId(), "9");
  EXPECT_EQ(stored().size(), 2u);
}

TEST_F(SessionTest, RenameTrimsAndKeepsUpdatedAt) {
  const std::string id = createGenerated("Old");
  session().autosave();
  const Json before = stored()[id];
  later(5000);
  // A name of nothing but spaces is empty once trimmed, and the rename is ignored.
  session().renameSchedule(id, "   ");
  EXPECT_EQ(stored()[id]["name"], "Old");
  session().renameSchedule(id, "  New name ");
  EXPECT_EQ(stored()[id]["name"], "New name");
  // Five seconds passed before the rename, so a new time would show here.
  EXPECT_EQ(stored()[id]["updatedAt"], before["updatedAt"]);
  EXPECT_EQ(session().currentScheduleName(), "New name");
}

TEST_F(SessionTest, DeletingTheOpenPlanClosesIt) {
  const std::string keep = createGenerated("Keep");
  const std::string gone = createGenerated("Gone");
  // Deleting a plan that is not open leaves the open one alone.
  session().deleteSchedule(keep);
  EXPECT_EQ(session().currentScheduleId(), gone);
  session().deleteSchedule(gone);
  EXPECT_FALSE(session().currentScheduleId());
  EXPECT_EQ(session().currentScheduleName(), "");
  EXPECT_TRUE(session().rows().empty());
  // With no plan open there is no history entry to stand on, which -1 expresses; 0 would mean the
  // first entry.
  EXPECT_EQ(session().history().position, -1);
  EXPECT_FALSE(session().autosaveWanted());  // a pending autosave does not bring it back
  EXPECT_TRUE(stored().empty());
}

TEST_F(SessionTest, ACopyCarriesTheStoredPlanAndIsNotOpened) {
  const std::string id = createGenerated("Plan");
  session().autosave();
  // Empties the working copy without saving. The copy is made from the stored record, so it still
  // has 54 rows.
  session().updateState(session().setup(), {});  // not yet written back
  later(1000);
  session().duplicateSchedule(id);
  const auto list = session().planList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Plan (Copy)");
  EXPECT_EQ(session().currentScheduleId(), id);
  const Json copy = stored()[list[0].id];
  EXPECT_EQ(copy["id"], list[0].id);
  EXPECT_EQ(copy["rows"].size(), 54u);
  EXPECT_EQ(copy["history"], stored()[id]["history"]);
  EXPECT_EQ(copy["createdAt"], isoMomentText(clock.now()));
  // Gives the next copy a later creation time, which puts it first in the list.
  later(1000);
  session().duplicateSchedule(list[0].id);
  EXPECT_EQ(session().planList()[0].name, "Plan (Copy) (Copy)");
}

TEST_F(SessionTest, HistoryTravelsWithThePlan) {
  const std::string id = createGenerated("Plan");
  Rows rows = session().rows();
  rows[3].comment = "edited";
  session().updateState(session().setup(), rows);
  session().undo();
  session().autosave();
  PlanSession& again = restart();
  again.loadSchedule(id);
  // Created, generated and edited make three entries. The undone edit stays in the list after
  // position 1, so redo still works after the restart.
  EXPECT_EQ(again.history().entries.size(), 3u);
  EXPECT_EQ(again.history().position, 1);
  EXPECT_EQ(again.rows()[3].comment, "");
  EXPECT_TRUE(again.redo());
  EXPECT_EQ(again.rows()[3].comment, "edited");
}

TEST_F(SessionTest, RecordsOfEarlierVersionsOpen) {
  Json map = Json::object();
  vuo::Setup setup;
  setup.startDate = "2026-03-01";
  Json rows = storedRowsJson(*generateRows(setup), clock);
  // This record has no times, no diary and no history, and must still open.
  map["old"] = {{"id", "old"},
                {"name", "Old"},
                {"setup", setupToJson(setup, SetupJsonForm::Stored)},
                {"rows", rows}};
  storage.values[kPlanStoreKey] = jsonText(map);
  session().loadSchedule("old");
  EXPECT_EQ(session().rows().size(), 54u);
  // Opening builds a first entry from the stored setup and rows, so later edits can be undone back
  // to the plan as it was found.
  ASSERT_EQ(session().history().entries.size(), 1u);
  EXPECT_FALSE(session().history().canUndo());
  EXPECT_EQ(session().history().entries[0],
            jsonText(Json{{"setup", map["old"]["setup"]}, {"rows", rows}}));

  // A history without a position opens at its last entry; one out of range is kept inside.
  map["old"]["history"] = Json::array({"a", "b", "c"});
  storage.values[kPlanStoreKey] = jsonText(map);
  restart().loadSchedule("old");
  EXPECT_EQ(session().history().position, 2);
  // With three entries the last valid position is 2, so 9 is brought down to 2.
  map["old"]["historyIndex"] = 9;
  storage.values[kPlanStoreKey] = jsonText(map);
  restart().loadSchedule("old");
  EXPECT_EQ(session().history().position, 2);
  // A damaged snapshot makes undo do nothing.
  EXPECT_FALSE(session().undo());
  EXPECT_EQ(session().history().position, 2);
  EXPECT_EQ(session().rows().size(), 54u);
}

}  // namespace
}  // namespace vuo

namespace vuo {
namespace {

using testing::SessionTest;

// Writes reuse the text of records that did not change: whatever the order
// of operations, the entry must be the whole map as it is now, each plan
// listed as the session lists it and the open one as it is open.
TEST_F(SessionTest, EveryWriteIsTheWholeCurrentMap) {
  const auto check = [&](const char* step) {
    // Reads from a copy of the storage, so that the check works from the stored text alone and
    // leaves the storage under test untouched.
    testing::MemoryStorage copy = storage;
    PlanMapStorage entry(copy);
    const std::vector<PlanListing> listed = entry.readListings();
    // A failure here leaves the lambda and not the test; the step's name tells which operation
    // came before.
    ASSERT_EQ(listed.size(), session().listings().size()) << step;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const PlanListing& expected = session().listings()[i];
      EXPECT_EQ(std::tie(listed[i].id, listed[i].name, listed[i].changed, listed[i].steps),
                std::tie(expected.id, expected.name, expected.changed, expected.steps))
          << step;
    }
    if (session().autosaveWanted()) return;  // the open plan's change is still to be written
    // Needs an open plan and a record that reads, since all three results are dereferenced without
    // a test. Every call of the check below is made with a plan open.
    const Json open = *parseJson(*entry.readRecord(*session().currentScheduleId()));
    EXPECT_EQ(rowsFromStoredJson(open["rows"], clock), session().rows()) << step;
  };
  const std::string a = createGenerated("A");
  session().autosave();
  check("autosave");
  // The generated rows of B are not saved yet, so the check that follows compares the listings and
  // stops there.
  const std::string b = createGenerated("B");
  check("create");
  for (int edit = 0; edit < 3; ++edit) {
    Rows rows = session().rows();
    // The three long comments differ in their last character alone, so a reused text of an earlier
    // edit would still be noticed.
    rows[2].comment = std::string(5000, 'x') + std::to_string(edit);
    session().updateState(session().setup(), rows);
    session().autosave();
    check("edit");
  }
  session().renameSchedule(a, "A renamed");
  check("rename");
  session().duplicateSchedule(b);
  check("duplicate");
  session().loadSchedule(a);
  // Goes back to the empty table that A was created with, so the write must replace A's rows and
  // not reuse them.
  session().undo();
  session().autosave();
  check("undo");
  session().deleteSchedule(b);
  check("delete");
  // A and the copy of B remain, and both must be found by a session that starts from the storage.
  EXPECT_EQ(restart().planList().size(), 2u);
}

}  // namespace
}  // namespace vuo

namespace vuo {
namespace {

using testing::SessionTest;

// Works on its own copy of the setup, so the caller's stays as it was. 0 stands for a tool that is
// not set.
vuo::Setup withTools(vuo::Setup setup, double scale, double syringe) {
  setup.scaleResolutionMg = scale;
  setup.liquidResolutionMl = syringe;
  return setup;
}

TEST_F(SessionTest, MeasuringToolsTravelWithThePlanAndItsHistory) {
  const std::string id = createGenerated("Tools");
  // Setting the tools records no history entry by itself; they enter the history with the comment
  // edit below.
  session().updateSetup(withTools(session().setup(), 1, 0.05));
  Rows rows = session().rows();
  rows[2].comment = "weighed";
  session().updateState(session().setup(), rows);
  session().autosave();
  EXPECT_EQ(stored()[id]["setup"]["scaleResolutionMg"], 1);
  EXPECT_EQ(stored()[id]["setup"]["liquidResolutionMl"], 0.05);

  PlanSession& again = restart();
  again.loadSchedule(id);
  EXPECT_EQ(again.setup().scaleResolutionMg, 1);
  EXPECT_EQ(again.setup().liquidResolutionMl, 0.05);
  // The generated state was recorded before the tools were set.
  EXPECT_TRUE(again.undo());
  EXPECT_EQ(again.setup().scaleResolutionMg, 0);
  EXPECT_TRUE(again.redo());
  EXPECT_EQ(again.setup().liquidResolutionMl, 0.05);

  // Cleared, a tool leaves the stored Setup as an earlier version wrote it.
  again.updateSetup(withTools(again.setup(), 0, 0.05));
  // The scale was set to 0 just before, so its member is left out of the stored setup, while the
  // syringe's 0.05 is still written.
  again.autosave();
  EXPECT_FALSE(stored()[id]["setup"].contains("scaleResolutionMg"));
  EXPECT_EQ(stored()[id]["setup"]["liquidResolutionMl"], 0.05);
}

// A plan stored by an earlier version, whose Setup and snapshots have no
// measuring tools, opened here with a state undone: the same value typed
// again must record nothing and keep the redo step, as it did before.
TEST_F(SessionTest, PlansOfEarlierVersionsKeepTheirHistory) {
  vuo::Setup setup;
  setup.startDate = "2026-03-01";
  const Rows generated = *generateRows(setup);
  Json earlierSetup = setupToJson(setup, SetupJsonForm::Complete);
  // The complete form also writes fields that are normally stored only when set. Removing them
  // gives the setup as it looked before those fields existed.
  for (const SetupFieldRule& field : kSetupFields) {
    if (field.storedOnlyWhenSet()) earlierSetup.erase(std::string(field.name));
  }
  // Builds history texts by hand from the reduced setup, so they lack the tool fields as well.
  const auto snapshot = [&](const Rows& rows) {
    return jsonText(Json{{"setup", earlierSetup}, {"rows", storedRowsJson(rows, clock)}});
  };
  Rows edited = generated;
  edited[1].comment = "edited";
  Json map = Json::object();
  // Two snapshots with index 0: the edit has been undone and can be redone.
  map["old"] = {{"id", "old"},
                {"name", "Old"},
                {"setup", earlierSetup},
                {"rows", storedRowsJson(generated, clock)},
                {"history", Json::array({snapshot(generated), snapshot(edited)})},
                {"historyIndex", 0}};
  storage.values[kPlanStoreKey] = jsonText(map);

  session().loadSchedule("old");
  EXPECT_EQ(session().setup().scaleResolutionMg, 0);
  EXPECT_EQ(session().setup().liquidResolutionMl, 0);
  // Hands the session its own state back. If the missing tools counted as a difference from the
  // snapshot, this would add an entry and cut off the redo.
  session().updateState(session().setup(), session().rows());
  EXPECT_EQ(session().history().entries.size(), 2u);
  EXPECT_TRUE(session().history().canRedo());
  EXPECT_TRUE(session().redo());
  EXPECT_EQ(session().rows()[1].comment, "edited");
  session().autosave();
  // Saving must not add tools of value 0 to a setup that had none.
  EXPECT_EQ(stored()["old"]["setup"], earlierSetup);
  // Kept as the changes from the snapshot after it, which read back exactly.
  const Json list = stored()["old"]["history"];
  // The two snapshots differ in one comment, so what is stored for the first is less than a tenth
  // of its full text.
  EXPECT_LT(list[0].get<std::string>().size(), snapshot(generated).size() / 10);
  EXPECT_EQ(historyFromStored(list),
            (std::vector<std::string>{snapshot(generated), snapshot(edited)}));
}

}  // namespace
}  // namespace vuo
