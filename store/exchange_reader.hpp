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
std::vector<std::string> parseCsvLine(std::string_view line);

// Undoes encodeText: \\ becomes a backslash and \n a line feed; a backslash
// before anything else stays.
std::string decodeText(std::string_view text);

// A plan from the text of a file, starting from the default Setup. Lines and
// values the reader does not understand are skipped or replaced by defaults;
// none when a row's date names no calendar day (a YYYY-MM-DD text must be a
// real day; other texts are read as a person's date in the file's format).
std::optional<PlanState> parseVUOFile(std::string_view text, const Clock& clock,
                                      const Locale& locale);

// The chosen file's name without its first ".vuo" and then its first ".csv".
std::string cleanedFileName(std::string_view fileName);

}  // namespace vuo
