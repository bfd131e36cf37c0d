// Content lines of an iCalendar file (RFC 5545): TEXT values escaped, long
// lines folded, every line ended by CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuo {

// Longest line in octets, CR LF not counted; a continuation line's leading
// space counts.
inline constexpr std::size_t kIcalLineOctets = 75;

// A TEXT value: backslash, semicolon and comma escaped by a backslash, each
// line break (CR LF, CR or LF) written as \n. Other control characters, which
// TEXT cannot hold, are dropped; invalid UTF-8 becomes U+FFFD.
std::string icalText(std::string_view text);

// Appends one content line to `out`, folded so that no line passes
// kIcalLineOctets and no UTF-8 character is split, each line ended by CR LF.
void appendContentLine(std::string& out, std::string_view line);

}  // namespace vuo
