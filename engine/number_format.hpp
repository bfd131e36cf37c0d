// Numbers written exactly as a web browser writes them, so values, stored JSON
// and exchange files agree with those written by a browser-based version.
#pragma once

#include <string>

namespace vuo {

// Number-to-text of ECMAScript: the shortest decimal that reads back to the
// same double; exponent form below 1e-6 and from 1e21 up ("1e-7", "1e+21");
// integers without ".0"; "NaN", "Infinity", "-Infinity"; -0 gives "0".
std::string numberText(double value);

// Fixed-point text with `digits` decimals (0..100), rounding the exact binary
// value half away from zero, as Number.prototype.toFixed does.
std::string fixedText(double value, int digits);

}  // namespace vuo
