// Each step's diary: notes for the interval from its date to the next step's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_day.hpp"
#include "row.hpp"

namespace vuo {

// A row has a diary when its text holds more than white space.
bool hasDiary(const Row& row);

// "Diary from <date> until <next date>", "… onward" for the last step (or
// when the next has no date), "Diary" for a position without a row.
std::string getDiaryRangeLabel(const Rows& rows, std::size_t position, std::string_view dateFormat);

// The diary's lines, trimmed, empty ones dropped, at most `limit` of them.
std::vector<std::string> diaryPreviewLines(std::string_view text, std::size_t limit);

// The rows with one step's diary set to the text exactly as typed.
Rows withDiaryText(const Rows& rows, std::size_t position, std::string text);

// A text written for a step that is no longer in the plan, kept in a diary
// that is: after what the diary of the row whose days hold `day` holds (a
// blank line between), or, when that diary has no room for both, in the
// nearest row's diary that has. The row and its diary's new text; none
// without rows, or when no diary has room.
struct DiaryAddition {
  std::size_t position = 0;
  std::string text;
};
std::optional<DiaryAddition> addedToDiaryOn(const Rows& rows, CalendarDay day,
                                            std::string_view text);

}  // namespace vuo
