// The exchange file (.vuo): a plan carried out of the program and back in,
// as comment lines, the Setup as key-value lines and the rows as
// comma-separated lines. UTF-8, lines joined by a line feed, none at the end.
#pragma once

#include <string>
#include <string_view>

#include "engine/check_in.hpp"
#include "engine/ports/clock.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo {

// The first line of every exchange file.
inline constexpr std::string_view kExchangeTitleLine = "# Vuoplan (VUO) Export";
// The line after it in files that end with kExchangeEndLine; earlier files
// have neither, and every reader skips both as comments.
inline constexpr std::string_view kExchangeFormatLine = "# Format,2";
inline constexpr std::string_view kExchangeEndLine = "# END";

// The check-ins follow the rows in lines that earlier readers skip; the end
// line closes the file, so a file cut short is known as such.
std::string exportVUO(std::string_view name, const Setup& setup, const Rows& rows,
                      const CheckIns& checkIns = {});

// Backslashes doubled, each line break (CR LF, CR or LF) written as \n.
std::string encodeText(std::string_view text);
// encodeText, guarded from spreadsheets, quotes doubled, the whole enclosed
// in quotes.
std::string csvEscape(std::string_view text);

// A spreadsheet opening the file runs a cell that begins with =, +, -, @ or
// TAB as a formula. Such a cell is written with the mark \' before it (and
// so is one that begins with the mark itself): a spreadsheet shows it as
// text, and the reader drops the mark.
std::string spreadsheetGuard(std::string_view cell);
std::string_view withoutSpreadsheetGuard(std::string_view cell);

// The file-name stem of a plan name: characters no file system takes become
// "_", runs of white space one space, at most 80 UTF-16 code units; "VUO"
// when nothing is left.
std::string sanitizeFileName(std::string_view name);

// The local date and time of a moment as 2026-03-01_0905.
std::string formatDateForFileName(double moment, const Clock& clock);

// <stem>_<date and time><extension>: the name an exported file of the plan is
// offered under (".vuo" for the exchange file, ".ics" for its calendar).
std::string exportFileName(std::string_view name, double moment, const Clock& clock,
                           std::string_view extension);

}  // namespace vuo
