#include "base36_fraction.hpp"

#include <algorithm>
#include <cmath>

namespace vuo {

std::string base36Fraction(double fraction) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  if (!(fraction > 0 && fraction < 1)) return out;
  // Digits are produced only up to the precision of the double, as the
  // browser's radix conversion does, with round-half-even on the last one.
  double delta = 0.5 * (std::nextafter(fraction, 2.0) - fraction);
  delta = std::max(std::nextafter(0.0, 1.0), delta);
  if (fraction < delta) return out;
  do {
    fraction *= 36;
    delta *= 36;
    const int digit = static_cast<int>(fraction);
    out.push_back(kDigits[digit]);
    fraction -= digit;
    if (fraction > 0.5 || (fraction == 0.5 && (digit & 1) != 0)) {
      if (fraction + delta > 1) {
        while (!out.empty()) {
          const char c = out.back();
          const int last = c > '9' ? c - 'a' + 10 : c - '0';
          if (last + 1 < 36) {
            out.back() = kDigits[last + 1];
            break;
          }
          out.pop_back();
        }
        break;
      }
    }
  } while (fraction >= delta);
  return out;
}

}  // namespace vuo
