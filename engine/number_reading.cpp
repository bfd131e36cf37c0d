/*
 * Both readers scan for the prefix they accept and hand that prefix alone to strtod. The wider
 * forms strtod knows, such as "inf" or a hexadecimal fraction, therefore cannot slip in. An empty
 * result means no digit was found, which callers can tell apart from a real 0.
 */
#include "number_reading.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "js_text.hpp"

// The scanners below find the browser's prefix; strtod, in the "C" numeric
// locale that no part of the core changes, converts it exactly.

namespace vuo {
namespace {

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

std::optional<double> readInteger(std::string_view text) {
  std::size_t i = skipWhiteSpace(text);
  bool negative = false;
  // The sign is kept out of `number` and applied after the conversion, so "-0x10" gives -16.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string number;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    i += 2;
    number = "0x";
    while (i < text.size() && isHexDigit(text[i])) number.push_back(text[i++]);
    // A bare "0x" is none, not the 0 in front of the x.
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
    // The point is taken when a digit stands on either side: "5." reads as 5, a lone "." as
    // nothing.
    if (digits + fraction > 0) i = j;
    digits += fraction;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponentStart = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    // An "e" without digits is left out, so "5e+" still reads as 5.
    if (j > exponentStart) i = j;
  }
  const std::string number(text.substr(start, i - start));
  const double value = std::strtod(number.c_str(), nullptr);
  // "1e999" overflows to infinity and ends here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace vuo
