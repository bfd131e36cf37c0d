/*
 * Checks how notes kept by day and hour in a plan's "diary" member become the diary text of the
 * row on that day. The first test calls the migration directly. The second goes through a session,
 * where opening shows the notes at once but the record takes them only with the first real change.
 * The old member stays in the record afterwards, so a diary emptied later can be filled from it
 * again.
 */
#include "store/legacy_diary.hpp"

#include <gtest/gtest.h>

#include "engine/plan_json.hpp"
#include "session_fixture.hpp"

namespace vuo {
namespace {

using testing::SessionTest;

TEST(LegacyDiary, NotesOfADayBecomeLinesInHourOrder) {
  Rows rows(3);
  // A row that already has a text keeps it, although its day has a note below.
  rows[2].diaryText = "already";
  const Json stored = Json::array({{{"date", "2026-03-01T08:00:00.000Z"}},
                                   {{"date", "2026-03-02T08:00:00.000Z"}},
                                   {{"date", "2026-03-03T08:00:00.000Z"}}});
  // The hours are text keys out of order: as texts "14" would come before "7", so they must be
  // compared as numbers. Blank notes give no line.
  const Json diary = {
      {"2026-03-01",
       {{"14", " walked "}, {"9", "slept badly"}, {"7", "woke"}, {"20", "  "}, {"21", ""}}},
      {"2026-03-02", {{"8", "   "}}},
      {"2026-03-03", {{"8", "note"}}},
  };
  migrateLegacyDiary(rows, stored, diary);
  EXPECT_EQ(rows[0].diaryText, "07:00 - woke\n09:00 - slept badly\n14:00 - walked");
  EXPECT_FALSE(rows[1].diaryText);
  EXPECT_EQ(rows[2].diaryText, "already");
}

TEST_F(SessionTest, OpeningMigratesWithoutChangingTheRecord) {
  vuo::Setup setup;
  setup.startDate = "2026-03-01";
  const Json rows = storedRowsJson(*generateRows(setup), clock);
  // Cut from the stored date itself, so the key names the same day as row 1.
  const std::string key = rows[1]["date"].get<std::string>().substr(0, 10);
  const Json diary = {{key, {{"9", "first day"}}}};
  Json map = {{"p",
               {{"id", "p"},
                {"name", "P"},
                {"setup", setupToJson(setup, SetupJsonForm::Stored)},
                {"rows", rows},
                {"diary", diary}}}};
  storage.values[kPlanStoreKey] = jsonText(map);
  session().loadSchedule("p");
  EXPECT_EQ(session().rows()[1].diaryText, "09:00 - first day");
  // Opening writes nothing; the notes are in the record with the first change.
  session().autosave();
  // The autosave above had no change to write, so the record is still as it was put there.
  EXPECT_EQ(stored()["p"]["rows"][1].count("diaryText"), 0u);
  Rows commented = session().rows();
  commented[3].comment = "a change";
  session().updateState(session().setup(), commented);
  session().autosave();
  EXPECT_EQ(stored()["p"]["rows"][1]["diaryText"], "09:00 - first day");
  EXPECT_EQ(stored()["p"]["diary"], diary);

  // A diary emptied later receives the notes again at the next opening.
  Rows emptied = session().rows();
  emptied[1].diaryText = "";
  session().updateState(session().setup(), emptied);
  session().autosave();
  restart().loadSchedule("p");
  EXPECT_EQ(session().rows()[1].diaryText, "09:00 - first day");
}

}  // namespace
}  // namespace vuo
