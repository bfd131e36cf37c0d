#include "store/edit_history.hpp"

#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace vuo {
namespace {

using testing::SessionTest;

TEST(RecordHistory, RecordsOnlyNewStates) {
  EditHistory history;
  EXPECT_TRUE(recordHistory(history, "a"));
  EXPECT_FALSE(recordHistory(history, "a"));
  EXPECT_TRUE(recordHistory(history, "b"));
  EXPECT_EQ(history.entries, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(history.position, 1);
}

TEST(RecordHistory, KeepsTheNewestFifteenAndDropsTheRedoTail) {
  EditHistory history;
  for (int i = 0; i < 16; ++i) recordHistory(history, std::to_string(i));
  ASSERT_EQ(history.entries.size(), 15u);
  EXPECT_EQ(history.entries.front(), "1");
  EXPECT_EQ(history.position, 14);

  history.position = 11;  // three undos
  recordHistory(history, "new");
  EXPECT_EQ(history.entries.size(), 13u);
  EXPECT_EQ(history.entries.back(), "new");
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.entries[history.position - 1], "12");
}

TEST_F(SessionTest, UndoAndRedoRestoreWholeStates) {
  createGenerated("Plan");
  EXPECT_TRUE(session().history().canUndo());
  // Undo back to the empty table restores the first snapshot's Setup too.
  vuo::Setup changed = session().setup();
  changed.dateFormat = "long-us";
  session().updateSetup(changed);
  EXPECT_TRUE(session().undo());
  EXPECT_TRUE(session().rows().empty());
  EXPECT_EQ(session().setup().dateFormat, "ordinal");
  EXPECT_TRUE(session().autosaveWanted());  // an emptied table is written back like any state
  EXPECT_TRUE(session().history().canRedo());
  EXPECT_TRUE(session().redo());
  EXPECT_EQ(session().rows().size(), 54u);
  EXPECT_FALSE(session().redo());

  // The same state again records nothing and keeps the redo tail.
  session().undo();
  session().updateState(session().setup(), session().rows());
  EXPECT_TRUE(session().history().canRedo());
}

TEST_F(SessionTest, FifteenEditsReachNoFurtherBack) {
  createGenerated("Plan");
  for (int i = 0; i < 14; ++i) {
    Rows rows = session().rows();
    rows[1].comment = "edit " + std::to_string(i);
    session().updateState(session().setup(), rows);
  }
  int undos = 0;
  while (session().undo()) ++undos;
  EXPECT_EQ(undos, 14);
  EXPECT_EQ(session().rows().size(), 54u);  // the empty first state is gone
  EXPECT_EQ(session().rows()[1].comment, "\u2190 First cut");
}

}  // namespace
}  // namespace vuo
