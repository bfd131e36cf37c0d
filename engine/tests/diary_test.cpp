/*
 * Checks the heading, preview and saved state of the diary that belongs to a step. The heading
 * runs from the step's own date to that of the next row, so it depends on two rows at once.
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
  // Index 54 is past the last row, 53, which leaves no dates to show.
  EXPECT_EQ(getDiaryRangeLabel(rows, 54, "ordinal"), "Diary");
  // Clearing one date changes two headings: step 1 loses its end, and step 2 shows a dash for its
  // start.
  rows[2].date.reset();
  EXPECT_EQ(getDiaryRangeLabel(rows, 1, "ordinal"), "Diary from 1st Mar 2026 onward");
  EXPECT_EQ(getDiaryRangeLabel(rows, 2, "ordinal"), "Diary from \u2014 until 29th Mar 2026");
}

TEST(Diary, PreviewLinesAndWhatCountsAsADiary) {
  EXPECT_EQ(diaryPreviewLines("  one \r\n\n two\n   \nthree", 10),
            (std::vector<std::string>{"one", "two", "three"}));
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "line " + std::to_string(i) + "\n";
  // The second argument caps the number of lines, counted from the top.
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
  // withDiaryText returns changed rows and leaves the ones passed in as they were.
  EXPECT_FALSE(rows[3].diaryText);
}

}  // namespace
}  // namespace vuo
