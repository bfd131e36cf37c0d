/*
 * Labels, previews and extends the diary texts that plan rows carry. The caller's rows are never
 * changed: withDiaryText returns an edited copy, and addedToDiaryOn only works out a position and
 * a joined text, in the form withDiaryText takes.
 */
#include "diary.hpp"

#include "date_format.hpp"
#include "entered_text.hpp"
#include "js_text.hpp"
#include "plan_day.hpp"
#include "shown_values.hpp"

namespace vuo {

bool hasDiary(const Row& row) {
  return row.diaryText && !trimJs(*row.diaryText).empty();
}

std::string getDiaryRangeLabel(const Rows& rows, std::size_t position,
                               std::string_view dateFormat) {
  if (position >= rows.size()) return "Diary";
  const std::string from = shownDate(rows[position].date, dateFormat);
  if (position + 1 < rows.size() && rows[position + 1].date) {
    return "Diary from " + from + " until " +
           formatDateDisplay(rows[position + 1].date, dateFormat);
  }
  return "Diary from " + from + " onward";
}

std::vector<std::string> diaryPreviewLines(std::string_view text, std::size_t limit) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A start equal to the size is still allowed: after "a\n" it reads one last empty line, which is
  // dropped, and then ends the loop.
  while (start <= text.size() && lines.size() < limit) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimJs(line);
    if (!line.empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

Rows withDiaryText(const Rows& rows, std::size_t position, std::string text) {
  Rows next = rows;
  // The text is neither cleaned nor cut here, and a position past the end gives an unchanged copy.
  if (position < next.size()) next[position].diaryText = std::move(text);
  return next;
}

std::optional<DiaryAddition> addedToDiaryOn(const Rows& rows, CalendarDay day,
                                            std::string_view text) {
  if (rows.empty()) return std::nullopt;
  const std::size_t home = planDay(rows, day).position;
  // Cleaning also cuts the text to the diary limit, so a row without a diary has room for it.
  const std::string added = cleanEnteredText(text, TextKind::DiaryText).text;
  const auto joined = [&](std::size_t at) -> std::optional<std::string> {
    if (!hasDiary(rows[at])) return added;
    // The two line feeds count towards the limit of 20000 units: a diary of 19000 takes 998 more,
    // not 999.
    std::string both = *rows[at].diaryText + "\n\n" + added;
    if (utf16Length(both) > mostUnits(TextKind::DiaryText)) return std::nullopt;
    return both;
  };
  // Outward from the home row: the later row first at each distance.
  for (std::size_t distance = 0; distance < rows.size(); ++distance) {
    for (const std::size_t at : {home + distance, home - distance}) {
      // Also catches positions before the first row, since the unsigned subtraction wraps to a
      // huge number. From home 1 of 4 rows the order is 1, 2, 0, 3.
      if (at >= rows.size()) continue;
      if (std::optional<std::string> both = joined(at)) return DiaryAddition{at, std::move(*both)};
    }
  }
  return std::nullopt;
}

}  // namespace vuo
