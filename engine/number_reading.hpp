// Numbers read from text exactly as a web browser reads them, so what a person
// types and what an older file holds give the values a browser would.
#pragma once

#include <optional>
#include <string_view>

namespace vuo {

// Integer reading as parseInt(text) does: leading white space, an optional
// sign, then decimal digits or hexadecimal digits after 0x/0X, up to the first
// other character. None when no digit is read.
std::optional<double> readInteger(std::string_view text);

// Decimal reading: leading white space, then the longest leading decimal
// number (sign, digits, point, digits, exponent); "7.5mg" gives 7.5 and ".5"
// gives 0.5. None when nothing reads or the value is not finite.
std::optional<double> readDecimal(std::string_view text);

}  // namespace vuo
