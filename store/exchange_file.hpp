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

// The check-ins follow the rows in lines that earlier readers skip.
std::string exportVUO(std::string_view name, const Setup& setup, const Rows& rows,
                      const CheckIns& checkIns = {});

// Backslashes doubled, each line break (CR LF, CR or LF) written as \n.
std::string encodeText(std::string_view text);
// encodeText, quotes doubled, the whole enclosed in quotes.
std::string csvEscape(std::string_view text);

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
