#include "js_number.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "js_text.hpp"

// strtod and snprintf are used in the "C" numeric locale, which no part of
// the core or its tools changes; musl (WebAssembly) and glibc both convert
// exactly in both directions.

namespace vuo {
namespace {

// A positive decimal 0.d1d2...dk × 10^exponent: the form in which a
// browser's number-to-text conversion chooses its digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal correctlyRounded(double value, int precision) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
  Decimal d;
  const char* p = buf;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  d.exponent = std::atoi(p + 1) + 1;
  return d;
}

double valueOf(const Decimal& d) {
  std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr);
}

// The decimal with the same number of digits one unit in the last place away.
Decimal neighbour(Decimal d, bool up) {
  std::string& s = d.digits;
  if (up) {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      d.exponent += 1;
    } else {
      s[i - 1] += 1;
    }
  } else {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] == '0') s[--i] = '9';
    s[i - 1] -= 1;
    if (s[0] == '0') {
      s.erase(s.begin());
      s.push_back('9');
      d.exponent -= 1;
    }
  }
  return d;
}

bool isPowerOfTwo(double value) {
  int exp = 0;
  return std::frexp(value, &exp) == 0.5;
}

// The shortest digits by exact arithmetic on 128-bit integers (the
// free-format algorithm of Steele and White): the value and the half-way
// points to its neighbours are scaled to R/S, M+/S and M-/S, and digits are
// produced until the rest lies within the rounding interval. None when a
// quantity would leave 124 bits (values far from 1); the caller then takes
// the slow path.
std::optional<Decimal> shortestByIntegers(double value) {
  __extension__ typedef unsigned __int128 U128;
  constexpr U128 kLimit = static_cast<U128>(1) << 124;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  const std::uint64_t f = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = biased == 0 ? -1074 : biased - 1075;
  // The gap below a power of two is half the gap above it.
  const bool lowerCloser = fraction == 0 && biased > 1;
  // A boundary that is exactly half-way reads back as this value when its
  // significand is even.
  const bool even = (f & 1) == 0;
  if (e > 60 || e < -120) return std::nullopt;

  // value = R/S, upper gap = M+/S, lower gap = M-/S, all times four.
  U128 r, s, plus, minus;
  if (e >= 0) {
    r = static_cast<U128>(f) << (e + 2);
    s = 4;
    plus = static_cast<U128>(1) << (e + 1);
    minus = lowerCloser ? static_cast<U128>(1) << e : plus;
  } else {
    r = static_cast<U128>(f) << 2;
    s = static_cast<U128>(1) << (2 - e);
    plus = 2;
    minus = lowerCloser ? 1 : 2;
  }
  const auto times10 = [&](U128& x) {
    if (x >= kLimit / 10) return false;
    x *= 10;
    return true;
  };
  // Scale by 10^-k so that the upper boundary lies just below 1.
  int k = static_cast<int>(std::ceil(std::log10(value)));
  for (int i = 0; i < k; ++i) {
    if (!times10(s)) return std::nullopt;
  }
  for (int i = 0; i < -k; ++i) {
    if (!times10(r) || !times10(plus) || !times10(minus)) return std::nullopt;
  }
  const auto atOrAboveOne = [&](U128 top) { return even ? top >= s : top > s; };
  while (atOrAboveOne(r + plus)) {
    if (!times10(s)) return std::nullopt;
    ++k;
  }
  while (true) {
    U128 top = r + plus;
    if (!times10(top) || atOrAboveOne(top)) break;
    if (!times10(r) || !times10(plus) || !times10(minus)) return std::nullopt;
    --k;
  }

  Decimal out;
  out.exponent = k;
  while (true) {
    if (!times10(r) || !times10(plus) || !times10(minus)) return std::nullopt;
    int digit = 0;
    while (r >= s) r -= s, ++digit;
    const bool low = even ? r <= minus : r < minus;
    const bool high = even ? r + plus >= s : r + plus > s;
    if (!low && !high) {
      out.digits.push_back(static_cast<char>('0' + digit));
      continue;
    }
    if (low && high) {
      const U128 twice = r * 2;  // r < s < 2^124: no overflow
      if (twice > s || (twice == s && digit % 2 == 1)) ++digit;
    } else if (high) {
      ++digit;
    }
    out.digits.push_back(static_cast<char>('0' + digit));
    return out;
  }
}

// Fewest significant digits that read back as `value`; among equally short
// candidates the one closest to it.
Decimal shortestDecimal(double value) {
  if (std::optional<Decimal> fast = shortestByIntegers(value)) return *fast;
  Decimal best;
  if (isPowerOfTwo(value)) {
    // The gap below a power of two is half the gap above it, so the closest
    // candidate of a length may miss while the other neighbour still reads back.
    for (int precision = 1; precision <= 17; ++precision) {
      Decimal closest = correctlyRounded(value, precision);
      double closestValue = valueOf(closest);
      if (closestValue == value) {
        best = closest;
        break;
      }
      Decimal other = neighbour(closest, closestValue < value);
      if (valueOf(other) == value) {
        best = other;
        break;
      }
    }
  } else {
    // Elsewhere the round-trip interval is symmetric, so whether the closest
    // candidate reads back only improves with more digits.
    int low = 1;
    int high = 17;
    while (low < high) {
      int mid = (low + high) / 2;
      if (valueOf(correctlyRounded(value, mid)) == value) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    best = correctlyRounded(value, low);
  }
  while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
  return best;
}

std::string layOut(const Decimal& d) {
  const std::string& s = d.digits;
  const int k = static_cast<int>(s.size());
  const int n = d.exponent;
  if (k <= n && n <= 21) return s + std::string(n - k, '0');
  if (0 < n && n <= 21) return s.substr(0, n) + "." + s.substr(n);
  if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + s;
  const int e = n - 1;
  std::string out = s.substr(0, 1);
  if (k > 1) out += "." + s.substr(1);
  out += e >= 0 ? "e+" : "e-";
  out += std::to_string(std::abs(e));
  return out;
}

std::size_t skipWhiteSpace(std::string_view text) {
  return text.size() - trimStartJs(text).size();
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  if (value < 0) return "-" + numberText(-value);
  if (value < 9007199254740992.0 && value == std::floor(value)) {
    // Whole numbers (ids, counts, most amounts) are most of what the store
    // writes; their digits need no floating-point formatting.
    char buf[20];
    char* const end = buf + sizeof buf;
    char* p = end;
    for (auto n = static_cast<std::uint64_t>(value); n != 0; n /= 10) {
      *--p = static_cast<char>('0' + n % 10);
    }
    return std::string(p, end);
  }
  return layOut(shortestDecimal(value));
}

std::string fixedText(double value, int digits) {
  digits = std::clamp(digits, 0, 100);
  if (std::isnan(value)) return "NaN";
  if (std::fabs(value) >= 1e21) return numberText(value);
  const bool negative = value < 0;
  // The exact decimal expansion of the double: at most 22 integer digits and
  // 1074 fraction digits.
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
  if (digits > 0) out += "." + kept.substr(integerDigits);
  return out;
}

std::optional<double> readInteger(std::string_view text) {
  std::size_t i = skipWhiteSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string number;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    i += 2;
    number = "0x";
    while (i < text.size() && isHexDigit(text[i])) number.push_back(text[i++]);
    if (number.size() == 2) return std::nullopt;
  } else {
    while (i < text.size() && isDigit(text[i])) number.push_back(text[i++]);
    if (number.empty()) return std::nullopt;
  }
  double value = std::strtod(number.c_str(), nullptr);
  return negative ? -value : value;
}

std::optional<double> readDecimal(std::string_view text) {
  const std::size_t start = skipWhiteSpace(text);
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < text.size() && isDigit(text[j])) ++j, ++fraction;
    if (digits + fraction > 0) i = j;
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponentStart = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > exponentStart) i = j;
  }
  const std::string number(text.substr(start, i - start));
  const double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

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
