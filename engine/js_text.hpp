// Text helpers with the semantics of ECMAScript strings on UTF-8 text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuo {

// True for the code points that String.prototype.trim and \s treat as white
// space (ASCII spaces and line ends, NBSP, BOM, the Unicode space separators,
// U+2028 and U+2029).
bool isJsWhiteSpace(char32_t c);

// Decodes one code point at `pos` and advances it; an invalid byte gives
// U+FFFD and advances by one.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);
void appendUtf8(std::string& out, char32_t c);

// Replaces every byte sequence that is not valid UTF-8 by U+FFFD.
std::string toValidUtf8(std::string_view text);

std::string_view trimJs(std::string_view text);
std::string_view trimStartJs(std::string_view text);

// Replaces each run of white space by one space (as .replace(/\s+/g, " ")).
std::string collapseWhiteSpace(std::string_view text);

// Length in UTF-16 code units, and the longest prefix of at most `units` code
// units that does not split a character.
std::size_t utf16Length(std::string_view text);
std::string_view utf16Prefix(std::string_view text, std::size_t units);

std::string asciiLower(std::string_view text);

}  // namespace vuo
