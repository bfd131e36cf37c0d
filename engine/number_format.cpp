#include "number_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

namespace vuo {
namespace {

// A positive decimal 0.d1d2...dk × 10^exponent: the form in which a
// browser's number-to-text conversion chooses its digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// fmt's Dragonbox: the shortest digits that read back to `value` and, among
// equally short ones, the closest to it, as the browser's conversion picks
// them. It is called where fmt's own default format calls it; the formatting
// layer above would lay the digits out by other rules and add some 10 KB to
// the WebAssembly module.
Decimal shortestDecimal(double value) {
  const auto shortest = fmt::detail::dragonbox::to_decimal(value);
  Decimal d;
  d.digits = fmt::format_int(shortest.significand).str();
  d.exponent = shortest.exponent + static_cast<int>(d.digits.size());
  return d;
}

std::string layOut(const Decimal& d) {
  const std::string& s = d.digits;
  const int k = static_cast<int>(s.size());
  const int n = d.exponent;
  std::string out;
  if (k <= n && n <= 21) {  // 123000
    out.append(s).append(n - k, '0');
  } else if (0 < n && n <= 21) {  // 123.45
    out.append(s, 0, n).append(1, '.').append(s, n);
  } else if (-6 < n && n <= 0) {  // 0.00123
    out.append("0.").append(-n, '0').append(s);
  } else {  // 1.23e+25, 1e-7
    const int e = n - 1;
    out.append(s, 0, 1);
    if (k > 1) out.append(1, '.').append(s, 1);
    out.append(e >= 0 ? "e+" : "e-").append(fmt::format_int(std::abs(e)).c_str());
  }
  return out;
}

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  if (value < 0) return '-' + numberText(-value);
  if (value < 9007199254740992.0 && value == std::floor(value)) {
    // Whole numbers (ids, counts, most amounts) are most of what the store
    // writes; their digits need no floating-point formatting.
    return fmt::format_int(static_cast<std::uint64_t>(value)).str();
  }
  return layOut(shortestDecimal(value));
}

std::string fixedText(double value, int digits) {
  digits = std::clamp(digits, 0, 100);
  if (std::isnan(value)) return "NaN";
  if (std::fabs(value) >= 1e21) return numberText(value);
  const bool negative = value < 0;
  // The exact decimal expansion of the double (at most 22 integer digits and
  // 1074 fraction digits), which musl and glibc both write in the "C" numeric
  // locale that no part of the core changes.
  std::string exact(1200, '\0');
  int length = std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(value));
  exact.resize(static_cast<std::size_t>(length));
  const std::size_t point = exact.find('.');
  std::string kept = exact.substr(0, point) + exact.substr(point + 1, digits);
  // Half-way values go up: the larger of the two nearest results.
  if (exact[point + 1 + digits] >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      kept[i - 1] += 1;
    }
  }
  const std::size_t integerDigits = kept.size() - digits;
  std::string out = negative ? "-" : "";
  out += kept.substr(0, integerDigits);
  if (digits > 0) {
    out += '.';
    out.append(kept, integerDigits);
  }
  return out;
}

}  // namespace vuo
