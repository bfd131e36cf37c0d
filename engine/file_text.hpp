// A chosen file's bytes as text, decoded as a browser's TextDecoder decodes
// them, so the program's import and `vuo-plan show` read every file alike.
#pragma once

#include <string>
#include <string_view>

namespace vuo {

// UTF-8, unless a byte-order mark names UTF-16 (FF FE little-endian, FE FF
// big-endian); a leading mark is dropped (a second one is text). Each byte
// sequence that is not valid in the encoding, a truncated one at the end
// included, becomes one U+FFFD per maximal invalid part, as the Encoding
// Standard says. The result is UTF-8.
std::string decodeFileBytes(std::string_view bytes);

// UTF-16 code units without a byte-order mark (a mark at the start is
// text), decoded the same way: a browser's local storage keeps each value so.
std::string decodeUtf16Bytes(std::string_view bytes, bool littleEndian);

}  // namespace vuo
