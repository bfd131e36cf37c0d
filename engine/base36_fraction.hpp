// Fractions written in base 36 as a web browser writes them; plan ids are made
// of these digits.
#pragma once

#include <string>

namespace vuo {

// Digits after "0." of a fraction in [0, 1) written in base 36, as
// Number.prototype.toString(36) writes them; empty for 0.
std::string base36Fraction(double fraction);

}  // namespace vuo
