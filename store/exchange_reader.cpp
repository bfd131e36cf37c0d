/*
 * Reads exchange-file text back into a plan, or into a refusal that says why it holds none.
 * parseVUOFile walks the lines once: lines with "#" give the name, the check-ins and the end mark,
 * lines before the column line give the Setup, and lines after it give rows. Since rows fall back
 * on Setup values, the Setup has to stand before them. Rows that cannot be read are noted and left
 * out, and the refusal is settled after the walk, except for too many rows, which stops it.
 */
#include "exchange_reader.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "engine/amount_text.hpp"
#include "engine/date_reading.hpp"
#include "engine/entered_text.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "engine/schedule.hpp"
#include "engine/setup_fields.hpp"
#include "engine/setup_reading.hpp"
#include "engine/typed_number.hpp"
#include "exchange_check_ins.hpp"
#include "exchange_file.hpp"

namespace vuo {
namespace {

// The order gives the standard positions that readRow asks for by number, and is the one exportVUO
// writes.
constexpr std::array<std::string_view, 6> kColumns{
    "id", "date", "dosesPerDay", "reductionPercent", "comment", "diaryText"};

// Keys of earlier versions' files.
std::string_view currentKey(std::string_view key) {
  // These apply to Setup keys alone: as a key reductionPercent is the plan's default rate, while
  // as a column it keeps its name and is the cut of one row.
  if (key == "initialDoseMg") return "initialActiveDose";
  if (key == "reductionPercent") return "defaultRate";
  if (key == "intervalDays") return "defaultInterval";
  if (key == "minDoseMg") return "jumpDose";
  return key;
}

// Each line in turn, without its line feed (and a carriage return before
// it); `take` returns false to stop. Lines are not gathered first: a file of
// millions of empty lines must not take millions of entries.
template <class Take>
void forEachLine(std::string_view text, Take take) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // Text that ends in a line feed gives one last empty line, and empty text gives a single empty
    // line.
    if (!take(line) || end == std::string_view::npos) return;
    start = end + 1;
  }
}

bool isColumnLine(std::string_view trimmed) {
  // Case and white space around the comma do not matter, so "ID , Date" is a column line. Only the
  // beginning of the second name is compared, and what follows it is left to columnPlaces.
  const std::string lower = asciiLower(trimmed.substr(0, std::min<std::size_t>(trimmed.size(), 2)));
  if (lower != "id") return false;
  std::string_view rest = trimStartJs(trimmed.substr(2));
  if (rest.empty() || rest[0] != ',') return false;
  rest = trimStartJs(rest.substr(1));
  return asciiLower(rest.substr(0, std::min<std::size_t>(rest.size(), 4))) == "date";
}

// "Line 5: initialActiveDose "1,000" could be 1000 or 1, so it was not read".
std::string twoWaysNote(std::size_t line, std::string_view what, std::string_view value,
                        std::string_view then) {
  const TypedNumber typed = readTypedNumber(value);
  return "Line " + std::to_string(line) + ": " + std::string(what) + " \"" +
         std::string(trimJs(value)) + "\" could be " + numberText(typed.asThousands) + " or " +
         numberText(typed.asDecimal) + ", so " + std::string(then);
}

// A setup line by the reader of Setup values; keys that are no field are
// skipped, and so is a number that reads two ways, with a note.
void applySetupLine(Setup& setup, std::string_view key, std::string_view value, std::size_t line,
                    std::vector<std::string>& notes) {
  const SetupFieldRule* field = setupFieldNamed(key);
  if (field == nullptr) return;
  // The setting then keeps what it had, the default or the value of an earlier line with the same
  // key.
  if (field->number != nullptr && readFileNumber(value).ambiguous) {
    notes.push_back(twoWaysNote(line, key, value, "it was not read."));
    return;
  }
  // Only text fields are written with the guard, so only they have it taken off.
  if (field->text != nullptr) value = withoutSpreadsheetGuard(value);
  setup = *readSetupValue(std::move(setup), *field, SetupValue::file(value));
}

MaybeDay readRowDate(std::string_view text, const Setup& setup, const Locale& locale) {
  const std::string_view trimmed = trimJs(text);
  // A text in the ISO shape is settled here: 2026-13-01 gives no day, instead of being tried again
  // in the plan's own date format.
  if (readIsoShape(trimmed)) return readIsoText(trimmed);
  return parseDateFlexible(trimmed, setup.dateFormat, locale.languageTag());
}

}  // namespace

std::vector<std::string> parseCsvLine(std::string_view line, std::size_t mostFields) {
  // Starting with one field is what gives an empty line its single empty field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a pair must be tested before a lone quote, which closes the quoting. The
      // line "a ""b"", c",d gives the two fields a "b", c and d. A quote left open takes the rest
      // of the line, commas included.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back().push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      if (fields.size() == mostFields) break;
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

std::string decodeText(std::string_view text) {
  // The guard was put on outside the encoding, so it comes off before the escapes are read.
  text = withoutSpreadsheetGuard(text);
  // In three passes, as written: pairs of backslashes (from the left) to a
  // placeholder, backslash-n to a line feed, placeholders to backslashes.
  std::string pairs;
  pairs.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      // The placeholder keeps the second backslash of a pair from joining an n after it: the three
      // characters \\n mean a backslash and an n, and would otherwise come out as a backslash and
      // a line feed.
      pairs.push_back('\0');
      ++i;
    } else {
      pairs.push_back(text[i]);
    }
  }
  std::string out;
  out.reserve(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == '\\' && i + 1 < pairs.size() && pairs[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(pairs[i] == '\0' ? '\\' : pairs[i]);
    }
  }
  return out;
}

namespace {

constexpr std::string_view kNameLine = "# ScheduleName,";

// A row of the row part, or the note of why it is left out.
struct RowReading {
  // Without a row, `skipped` holds the reason that parseVUOFile puts after the line number.
  std::optional<Row> row;
  std::string skipped;
};

// A text of the file as an entered text; `cut` is told when it is too long.
std::string enteredText(std::string text, TextKind kind, const std::function<void(TextKind)>& cut) {
  EnteredText clean = cleanEnteredText(text, kind);
  if (clean.cut) cut(kind);
  return std::move(clean.text);
}

// `field` gives a field by its standard position.
template <class Field>
RowReading readRow(const Field& field, const Setup& setup, const Locale& locale, std::size_t line,
                   std::vector<std::string>& notes, const std::function<void(TextKind)>& cut) {
  const std::optional<double> id = readInteger(field(0));
  const std::string_view dateText = field(1);
  if (!id) return {std::nullopt, "no step number"};
  if (dateText.empty()) return {std::nullopt, "no date"};
  Row row;
  row.id = *id;
  // Step number 0 alone makes a row the Initial one, wherever it stands in the file.
  row.isInitial = *id == 0;
  row.date = readRowDate(dateText, setup, locale);
  if (!row.date) {
    return {std::nullopt, "the date '" + std::string(trimJs(dateText)) + "' is not a calendar day"};
  }
  // A number that cannot be read does not cost the row: the Setup's value stands in for it here,
  // and its default rate for the cut below.
  row.dosesPerDay = readInteger(field(2)).value_or(setup.initialDosesPerDay);
  const FileNumber cutPercent = readFileNumber(field(3));
  if (cutPercent.ambiguous) {
    notes.push_back(twoWaysNote(line, "the cut", field(3), "the plan's default cut was used."));
  }
  row.reductionPercent = cutPercent.value.value_or(setup.defaultRate);
  row.comment = enteredText(decodeText(field(4)), TextKind::Comment, cut);
  row.diaryText = enteredText(decodeText(field(5)), TextKind::DiaryText, cut);
  return {std::move(row), ""};
}

std::string lineText(std::size_t line) {
  return "line " + std::to_string(line);
}

// Where each standard column stands: by its name in the column line (the
// first equal name), else at its standard place.
std::array<std::size_t, kColumns.size()> columnPlaces(const std::vector<std::string>& names) {
  std::array<std::size_t, kColumns.size()> places{};
  for (std::size_t standard = 0; standard < kColumns.size(); ++standard) {
    // Names are compared with their case, after trimming. If a file has reductionPercent before
    // dosesPerDay, the places are 0, 1, 3, 2, 4, 5, and readRow still asks for the doses as field
    // 2.
    places[standard] = standard;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (trimJs(names[i]) == kColumns[standard]) {
        places[standard] = i;
        break;
      }
    }
  }
  return places;
}

}  // namespace

FileReading parseVUOFile(std::string_view text, const Clock& clock, const Locale& locale) {
  FileReading reading{PlanState{getDefaultSetup(clock), {}, {}}, "", {}, 0, {}, "", {}, 0};
  // A reference into the result, so each return below hands back whatever had been read by then.
  PlanState& plan = reading.plan;
  // Where each of kColumns stands in a row, once the column line is read.
  std::optional<std::array<std::size_t, kColumns.size()>> columns;
  std::size_t columnLine = 0;
  std::size_t columnCount = 0;
  std::size_t firstRowLine = 0;
  bool anyLine = false;
  bool anySetupLine = false;
  // A file that says it ends with the end line must have it as its last line.
  bool ends = false;
  std::size_t lastLine = 0;
  std::size_t endLine = 0;

  std::size_t lineNumber = 0;
  // Holds lineNumber by reference, so a note names the line being read when the cut happens. Past
  // the listed notes only the count goes on.
  const std::function<void(TextKind)> cut = [&](TextKind kind) {
    if (reading.cutTexts.size() < kListedSkippedRows) {
      reading.cutTexts.push_back("Line " + std::to_string(lineNumber) + ": " +
                                 std::string(kindWords(kind)) + " is cut to its first " +
                                 std::to_string(mostUnits(kind)) + " characters.");
    }
    ++reading.cutTextCount;
  };
  forEachLine(text, [&](std::string_view line) {
    // Blank lines are counted before they are skipped, so the numbers in notes match the file as
    // an editor shows it.
    ++lineNumber;
    const std::string_view trimmed = trimJs(line);
    if (trimmed.empty()) return true;
    anyLine = true;
    lastLine = lineNumber;
    if (trimmed[0] == '#') {
      // The first name that is not empty wins, and none is taken after the column line.
      if (!columns && reading.planName.empty() && trimmed.starts_with(kNameLine)) {
        reading.planName =
            cleanEnteredText(withoutSpreadsheetGuard(trimJs(trimmed.substr(kNameLine.size()))),
                             TextKind::PlanName)
                .text;
      }
      ends = ends || trimmed == kExchangeFormatLine;
      // The latest end line counts. As lastLine passes over blank lines, empty lines after the end
      // line do not make the file look cut short.
      endLine = trimmed == kExchangeEndLine ? lineNumber : endLine;
      readCheckInLine(trimmed, plan.checkIns, cut);
      return true;
    }
    if (!columns) {
      // From here on each line that is neither blank nor a comment is read as a row, so a Setup
      // line further down no longer reaches the Setup.
      if (isColumnLine(trimmed)) {
        const std::vector<std::string> names = parseCsvLine(trimmed, kMostColumns);
        columns = columnPlaces(names);
        columnCount = names.size();
        columnLine = lineNumber;
        return true;
      }
      const std::size_t comma = trimmed.find(',');
      if (comma == std::string_view::npos) return true;
      const std::string_view key = currentKey(trimJs(trimmed.substr(0, comma)));
      // A known key counts even when its value is not read; this later decides whether the file is
      // said to hold no plan at all or only no steps.
      anySetupLine = anySetupLine || setupFieldNamed(key) != nullptr;
      applySetupLine(plan.setup, key, trimJs(trimmed.substr(comma + 1)), lineNumber,
                     reading.readNotes);
      return true;
    }
    const std::vector<std::string> fields = parseCsvLine(line, kMostColumns);
    // A decimal comma outside quotes splits its number in two ("2,5"): say
    // so, since the fields after it have moved.
    if (fields.size() > columnCount && columnCount > 0) {
      // With six columns, the row 1,2026-03-01,2,2,5,"","" has seven fields: the cut reads as 2
      // and the 5 lands in the comment. The row is still read, with this note.
      reading.readNotes.push_back("Line " + std::to_string(lineNumber) + ": " +
                                  std::to_string(fields.size()) +
                                  " fields where the column line "
                                  "names " +
                                  std::to_string(columnCount) +
                                  ": a number with a decimal comma must be quoted (\"2,5\").");
    }
    const auto field = [&](std::size_t standard) {
      // A row shorter than the column line gives empty text for the fields it lacks. The views
      // point into `fields`, so they last only while this line is handled.
      const std::size_t index = (*columns)[standard];
      return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
    };
    RowReading row = readRow(field, plan.setup, locale, lineNumber, reading.readNotes, cut);
    if (!row.row) {
      if (reading.skippedRows.size() < kListedSkippedRows) {
        reading.skippedRows.push_back("Line " + std::to_string(lineNumber) + ": " + row.skipped);
      }
      ++reading.skippedRowCount;
      return true;
    }
    if (firstRowLine == 0) firstRowLine = lineNumber;
    // Only rows that were read count towards the limit. The first one past it ends the walk, so
    // the rest of a huge file is never looked at.
    if (plan.rows.size() == kMostPlanRows) {
      reading.refusal = "The file has more rows than a plan can hold: over " +
                        numberText(kMostPlanRows) + " by " + lineText(lineNumber) + ".";
      return false;
    }
    plan.rows.push_back(std::move(*row.row));
    return true;
  });
  // Here the rows are still in file order and have not been recalculated.
  if (!reading.refusal.empty()) return reading;
  // The Initial row is looked for at the front alone, so rows must be in step order first. Rows
  // with equal numbers keep their order in the file.
  std::stable_sort(plan.rows.begin(), plan.rows.end(),
                   [](const Row& a, const Row& b) { return a.id < b.id; });
  plan.rows = recalculateFromRow(0, std::move(plan.rows), plan.setup);

  // The order picks the message: each test relies on those before it having failed. A file cut
  // short is reported as such before any complaint about missing steps, which may be only a result
  // of the cut.
  if (!anyLine) {
    reading.refusal = "The file is empty.";
  } else if (ends && endLine != lastLine) {
    reading.refusal = "The file is cut short: it stops at " + lineText(lastLine) +
                      " without its last line (" + std::string(kExchangeEndLine) +
                      "), so part of the plan is missing. It was not saved completely; an "
                      "earlier copy of it may be whole.";
  } else if (plan.rows.empty() && !anySetupLine) {
    reading.refusal = "The file holds no plan: no setup values and no steps.";
  } else if (!columns) {
    reading.refusal = "The file holds no steps: no line names the columns (id,date,\u2026).";
  } else if (plan.rows.empty()) {
    reading.refusal =
        "The file holds no steps: no row follows the column line (" + lineText(columnLine) + ").";
  } else if (!plan.rows.front().isInitial) {
    reading.refusal =
        "The file has no Initial row: no row has the step number 0 (its rows begin on " +
        lineText(firstRowLine) + ").";
  }
  return reading;
}

std::string fileSizeRefusal(std::optional<double> bytes) {
  // A file of exactly the limit passes. An unknown size never does, so callers pass none only when
  // they know the limit was exceeded.
  if (bytes && *bytes <= kLargestPlanFileBytes) return "";
  const std::string size = bytes ? " (" + figureText(*bytes / 1e6, 1) + " MB)" : "";
  return "The file is too large to be a plan" + size + ": a plan's file is under " +
         numberText(kLargestPlanFileBytes / 1e6) + " MB.";
}

std::string cleanedFileName(std::string_view fileName) {
  std::string name(fileName);
  // The first match is removed wherever it stands, with its case as written here: "plan.vuo.csv"
  // becomes "plan", and "plan.vuo (1).vuo" becomes "plan (1).vuo".
  for (const std::string_view extension : {".vuo", ".csv"}) {
    const std::size_t at = name.find(extension);
    if (at != std::string::npos) name.erase(at, extension.size());
  }
  return name;
}

}  // namespace vuo
