/*
 * Checks diary labels, previews and saving on the rows of the default plan. Row 0 is the Initial
 * row and rows 1 to 53 are its steps, so a position is both an index and a step number here. A
 * row's diaryText is optional, and unset differs from saved but empty. For a text whose step is
 * gone, addedToDiaryOn picks a row by calendar day and returns its position with the joined text.
 */
#include "engine/diary.hpp"

#include <gtest/gtest.h>

#include "plan_fixtures.hpp"

namespace vuo {
namespace {

TEST(Diary, RangeLabels) {
  Rows rows = testing::defaultRows();
  EXPECT_EQ(getDiaryRangeLabel(rows, 1, "ordinal"), "Diary from 1st Mar 2026 until 15th Mar 2026");
  EXPECT_EQ(getDiaryRangeLabel(rows, 53, "ordinal"), "Diary from 27th Feb 2028 onward");
  EXPECT_EQ(getDiaryRangeLabel(rows, 1, "long-us"), "Diary from Mar 1, 2026 until Mar 15, 2026");
  // Row 53 is the last, so 54 has no dates to name and the label falls back to the bare word.
  EXPECT_EQ(getDiaryRangeLabel(rows, 54, "ordinal"), "Diary");
  // One date serves two labels: it ends step 1 and starts step 2. Without it step 1 runs onward,
  // while step 2 shows a dash but still ends at row 3's date.
  rows[2].date.reset();
  EXPECT_EQ(getDiaryRangeLabel(rows, 1, "ordinal"), "Diary from 1st Mar 2026 onward");
  EXPECT_EQ(getDiaryRangeLabel(rows, 2, "ordinal"), "Diary from \u2014 until 29th Mar 2026");
}

TEST(Diary, PreviewLinesAndWhatCountsAsADiary) {
  EXPECT_EQ(diaryPreviewLines("  one \r\n\n two\n   \nthree", 10),
            (std::vector<std::string>{"one", "two", "three"}));
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(diaryPreviewLines(twelve, 10).size(), 10u);
  EXPECT_EQ(diaryPreviewLines(twelve, 6).back(), "line 6");

  Row row;
  EXPECT_FALSE(hasDiary(row));
  row.diaryText = " \n\t ";
  EXPECT_FALSE(hasDiary(row));
  row.diaryText.emplace("x");
  EXPECT_TRUE(hasDiary(row));

  const Rows rows = testing::defaultRows();
  const Rows saved = withDiaryText(rows, 3, "");
  EXPECT_EQ(saved[3].diaryText, "");  // an empty diary is still a saved one
  EXPECT_FALSE(rows[3].diaryText);
}

TEST(Diary, ATextOfAStepNoLongerThereIsKeptInTheDiaryOfTheStepHoldingItsDayOrTheNearestWithRoom) {
  // As long as diary text may be, so a diary holding this has no room for more.
  const std::string full(20000, 'a');
  const struct {
    const char* what;
    CalendarDay day;
    std::vector<std::pair<std::size_t, std::string>> diaries;  // before
    // Step 2 runs from 15 to 29 March 2026, so 20 March belongs to row 2. With row 2 full the text
    // goes to row 3, and with both full to row 1: later before earlier.
    std::size_t position;
    std::string text;
  } cases[] = {
      {"inside a step", {2026, 3, 20}, {}, 2, "typed"},
      {"on a step's own date", {2026, 3, 15}, {}, 2, "typed"},
      {"before the start: the Initial row", {2025, 12, 1}, {}, 0, "typed"},
      {"after the end: the last step", {2030, 1, 1}, {}, 53, "typed"},
      {"after a diary's text", {2026, 3, 20}, {{2, "Slept badly\n"}}, 2, "Slept badly\n\n\ntyped"},
      {"a diary of white space only is filled", {2026, 3, 20}, {{2, " \n"}}, 2, "typed"},
      {"a full diary: the later step", {2026, 3, 20}, {{2, full}}, 3, "typed"},
      {"then the earlier", {2026, 3, 20}, {{2, full}, {3, full}}, 1, "typed"},
      {"no room after the end: earlier", {2030, 1, 1}, {{53, full}}, 52, "typed"},
  };
  for (const auto& c : cases) {
    Rows rows = testing::defaultRows();
    for (const auto& [at, text] : c.diaries) rows[at].diaryText = text;
    const std::optional<DiaryAddition> added = addedToDiaryOn(rows, c.day, "typed");
    ASSERT_TRUE(added) << c.what;
    EXPECT_EQ(added->position, c.position) << c.what;
    EXPECT_EQ(added->text, c.text) << c.what;
  }
  // Cleaned as any diary text is.
  EXPECT_EQ(addedToDiaryOn(testing::defaultRows(), {2026, 3, 20}, "took \u202e5 mg")->text,
            "took 5 mg");
  EXPECT_FALSE(addedToDiaryOn({}, {2026, 3, 20}, "typed"));
  Rows allFull = testing::defaultRows();
  for (Row& row : allFull) row.diaryText = full;
  EXPECT_FALSE(addedToDiaryOn(allFull, {2026, 3, 20}, "typed"));
}

}  // namespace
}  // namespace vuo
