// Numbers read and written exactly as a web browser does, so values, stored
// JSON and exchange files agree with those written by a browser-based version.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuo {

// Number-to-text of ECMAScript: the shortest decimal that reads back to the
// same double; exponent form below 1e-6 and from 1e21 up ("1e-7", "1e+21");
// integers without ".0"; "NaN", "Infinity", "-Infinity"; -0 gives "0".
std::string numberText(double value);

// Fixed-point text with `digits` decimals (0..100), rounding the exact binary
// value half away from zero, as Number.prototype.toFixed does.
std::string fixedText(double value, int digits);

// Integer reading as parseInt(text) does: leading white space, an optional
// sign, then decimal digits or hexadecimal digits after 0x/0X, up to the first
// other character. None when no digit is read.
std::optional<double> readInteger(std::string_view text);

// Decimal reading: leading white space, then the longest leading decimal
// number (sign, digits, point, digits, exponent); "7.5mg" gives 7.5 and ".5"
// gives 0.5. None when nothing reads or the value is not finite.
std::optional<double> readDecimal(std::string_view text);

// Digits after "0." of a fraction in [0, 1) written in base 36, as
// Number.prototype.toString(36) writes them; empty for 0.
std::string base36Fraction(double fraction);

}  // namespace vuo
