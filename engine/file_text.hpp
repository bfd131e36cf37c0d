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

}  // namespace vuo
