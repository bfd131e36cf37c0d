// What happens when storage cannot be read or written: nothing is destroyed,
// and a failed write is reported until a later write succeeds.
#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace vuo {
namespace {

using testing::SessionTest;

TEST_F(SessionTest, AnUnreadableEntryIsKeptBeforeItIsReplaced) {
  // A map whose history nests deeper than the stack allows to write back.
  const std::string deep = "{\"a\":{\"id\":\"a\",\"history\":[" + std::string(100000, '[') +
                           std::string(100000, ']') + "]}}";
  for (const std::string& text :
       {std::string("{not json"), std::string("[1,2]"), std::string("42"), deep}) {
    storage.values = {{kPlanStoreKey, text}};
    restart();
    EXPECT_TRUE(session().planList().empty()) << text.substr(0, 20);
    EXPECT_EQ(storage.values.count(kUnreadableStoreKey), 0u);  // nothing written at start
    session().createNewSchedule("New");
    EXPECT_EQ(storage.values.at(kUnreadableStoreKey), text);
    EXPECT_EQ(stored().size(), 1u);
    storage.values.erase(kUnreadableStoreKey);
  }
}

TEST_F(SessionTest, AnEarlierSetAsideEntryIsNotOverwritten) {
  storage.values = {{kPlanStoreKey, "first damage"}};
  restart().createNewSchedule("A");
  storage.values[kPlanStoreKey] = "second damage";
  restart().createNewSchedule("B");
  EXPECT_EQ(storage.values.at(kUnreadableStoreKey), "first damage");
  EXPECT_EQ(storage.values.at(std::string(kUnreadableStoreKey) + "_2"), "second damage");
}

TEST_F(SessionTest, WhenTheSetAsideFailsTheEntryStays) {
  storage.values = {{kPlanStoreKey, "{damaged"}};
  restart();
  storage.refuseWrites = true;
  session().createNewSchedule("New");
  EXPECT_EQ(storage.values.at(kPlanStoreKey), "{damaged");
  EXPECT_TRUE(session().lastWriteFailed());
  EXPECT_EQ(session().planList().size(), 1u);  // the map in memory holds the plan
}

TEST_F(SessionTest, AFailedWriteIsReportedUntilOneSucceeds) {
  const std::string id = createGenerated("Plan");
  session().autosave();
  session().takeConsoleMessages();
  storage.refuseWrites = true;
  Rows rows = session().rows();
  rows[1].comment = "not saved yet";
  session().updateState(session().setup(), rows);
  session().autosave();
  EXPECT_TRUE(session().lastWriteFailed());
  EXPECT_EQ(session().takeConsoleMessages(), std::vector<std::string>{"Save failed"});
  session().renameSchedule(id, "Renamed");
  EXPECT_EQ(session().takeConsoleMessages(),
            (std::vector<std::string>{"Save failed", "Force save failed"}));

  storage.refuseWrites = false;
  rows[2].comment = "now saved";
  session().updateState(session().setup(), rows);
  session().autosave();
  EXPECT_FALSE(session().lastWriteFailed());
  EXPECT_EQ(stored()[id]["rows"][1]["comment"], "not saved yet");
  EXPECT_EQ(stored()[id]["name"], "Renamed");
}

}  // namespace
}  // namespace vuo
