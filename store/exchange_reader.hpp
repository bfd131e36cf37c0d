// Reading an exchange file back into a Setup and rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ports/clock.hpp"
#include "engine/ports/locale.hpp"
#include "snapshot.hpp"

namespace vuo {

// Fields of one line: quotes group text that may hold commas, two quotes in
// a row stand for one; fields are not trimmed; every line has one field.
// Past `mostFields` fields the rest of the line is left unread.
std::vector<std::string> parseCsvLine(std::string_view line,
                                      std::size_t mostFields = std::size_t(-1));

// A file's columns and rows beyond these are no plan's: a line of a million
// commas, or a million rows, would take the memory of the program (the
// program's own plans stay far below).
inline constexpr std::size_t kMostColumns = 64;
inline constexpr std::size_t kMostPlanRows = 10000;
// Rows left out that are named one by one; the others are only counted.
inline constexpr std::size_t kListedSkippedRows = 100;

// Undoes encodeText: \\ becomes a backslash and \n a line feed; a backslash
// before anything else stays.
std::string decodeText(std::string_view text);

// What a file holds, read as an import reads it.
struct FileReading {
  // The Setup (from the defaults) and the rows the file gave. Lines and
  // values the reader does not understand are skipped or replaced by
  // defaults.
  PlanState plan;
  // Why the file holds no plan to open, with the line where one applies;
  // empty when it holds one. A plan needs its Initial row (id 0).
  std::string refusal;
  // Rows left out, one note each ("Line 7: the date '2026-13-01' is not a
  // calendar day"), the first kListedSkippedRows of them, and their count:
  // a row needs a step number and a date that names a day (a YYYY-MM-DD
  // text a real day; other texts are read as a person's date in the file's
  // format).
  std::vector<std::string> skippedRows;
  double skippedRowCount = 0;
  // Values read otherwise than the file writes them, one note each: a
  // number with a comma that could be either a decimal or a thousands
  // comma ("1,000") is not read. A decimal comma alone ("7,5") reads as the
  // setup panel reads it.
  std::vector<std::string> readNotes;
  // The plan's name as the file's second line writes it; empty without one.
  std::string planName;
  // Texts cut to what their kind keeps (entered_text.hpp), one note each
  // ("Line 21: the comment is cut to its first 2000 characters."), the first
  // kListedSkippedRows of them, and their count.
  std::vector<std::string> cutTexts;
  double cutTextCount = 0;

  bool holdsPlan() const { return refusal.empty(); }
};

FileReading parseVUOFile(std::string_view text, const Clock& clock, const Locale& locale);

// The most bytes a plan's file can have: a plan of thousands of steps, each
// with a long diary, is far smaller. A larger file is refused before it is
// read.
inline constexpr double kLargestPlanFileBytes = 20e6;

// Why a file of `bytes` bytes is no plan's file; empty when it may be one.
// Without a size (standard input read up to the limit), only that it is over.
std::string fileSizeRefusal(std::optional<double> bytes);

// The chosen file's name without its first ".vuo" and then its first ".csv".
std::string cleanedFileName(std::string_view fileName);

}  // namespace vuo
