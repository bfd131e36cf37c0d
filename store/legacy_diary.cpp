/*
 * Moves hourly diary notes into the rows' diary texts. For each row without a text,
 * migrateLegacyDiary finds the notes of its stored date, and migratedText joins them into one line
 * per hour, sorted by hour.
 */
#include "legacy_diary.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"

namespace vuo {
namespace {

// A note as the browser's String() writes it; none for objects and arrays.
std::optional<std::string> noteText(const Json& note) {
  if (note.is_string()) return note.get<std::string>();
  if (note.is_number()) return numberText(note.get<double>());
  if (note.is_boolean()) return note.get<bool>() ? "true" : "false";
  if (note.is_null()) return "null";
  return std::nullopt;
}

struct Line {
  double hour;
  std::string text;
};

std::optional<std::string> migratedText(const Json& notes) {
  if (!notes.is_object()) return std::nullopt;
  std::vector<Line> lines;
  for (const auto& [hour, note] : notes.items()) {
    const std::optional<std::string> text = noteText(note);
    // One note that is an object or an array gives up the whole day, so no partial text is made;
    // an empty note is merely passed over.
    if (!text) return std::nullopt;
    const std::string trimmed(trimJs(*text));
    if (trimmed.empty()) continue;
    // The key "9" with the note "slept" becomes "09:00 - slept".
    const std::string padded = hour.size() < 2 ? std::string(2 - hour.size(), '0') + hour : hour;
    lines.push_back({readInteger(hour).value_or(NAN), padded + ":00 - " + trimmed});
  }
  if (lines.empty()) return std::nullopt;
  // Hours that are no number go last, in their stored order.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    // A comparison with NAN is false both ways, which would make such an hour equal to every other
    // and break the consistent order the sort depends on.
    if (std::isnan(a.hour)) return false;
    return std::isnan(b.hour) || a.hour < b.hour;
  });
  std::string joined;
  for (const Line& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line.text;
  }
  return joined;
}

}  // namespace

void migrateLegacyDiary(Rows& rows, const Json& storedRows, const Json& diary) {
  if (!diary.is_object() || !storedRows.is_array()) return;
  // Rows and stored rows are paired by index, so both must be in the same order.
  const std::size_t count = std::min(rows.size(), storedRows.size());
  for (std::size_t i = 0; i < count; ++i) {
    Row& row = rows[i];
    if (row.diaryText && !row.diaryText->empty()) continue;
    const std::optional<std::string> date = jsonString(storedRows[i], "date");
    if (!date) continue;
    // The first ten characters are the day: "2026-03-05T00:00:00.000Z" looks up "2026-03-05".
    const Json* notes = jsonMember(diary, date->substr(0, 10));
    if (notes == nullptr) continue;
    if (std::optional<std::string> text = migratedText(*notes)) row.diaryText = std::move(text);
  }
}

}  // namespace vuo
