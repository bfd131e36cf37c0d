/*
 * Scans an entry from left to right as sign, digits, separator, digits and exponent, while
 * building a copy with a decimal point that readDecimal turns into the value. The scan decides
 * what kind of entry it is; the conversion is left to readDecimal. File values take this path only
 * when they hold a comma.
 */
#include "typed_number.hpp"

#include <string>

#include "js_text.hpp"
#include "number_format.hpp"
#include "number_reading.hpp"

namespace vuo {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

bool isSeparator(char c) {
  return c == '.' || c == ',';
}

}  // namespace

TypedNumber readTypedNumber(std::string_view entry) {
  const std::string_view text = trimJs(entry);
  if (text.empty()) return {};
  const TypedNumber notANumber{TypedKind::NotANumber};

  std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
  const std::size_t integerStart = i;
  i = skipDigits(text, i);
  const std::string_view integer = text.substr(integerStart, i - integerStart);
  // The number in the form the decimal reading takes: the comma as a point.
  std::string number(text.substr(0, i));
  char separator = 0;
  std::string_view fraction;
  if (i < text.size() && isSeparator(text[i])) {
    separator = text[i];
    const std::size_t end = skipDigits(text, i + 1);
    fraction = text.substr(i + 1, end - i - 1);
    // A separator needs a digit on at least one side: "7," and ",5" pass, while a lone "," leaves
    // both parts empty and is refused next.
    if (!integer.empty() || !fraction.empty()) {
      number += '.';
      number += fraction;
      i = end;
    }
  }
  if (integer.empty() && fraction.empty()) return notANumber;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t end = skipDigits(text, j);
    // An "e" without digits after it is left as trailing text, so "5em" reads as 5.
    if (end > j) {
      number += text.substr(i, end - i);
      i = end;
    }
  }
  // A separator with no digit behind it is mere punctuation: "7,5, daily" still reads as 7.5.
  if (i + 1 < text.size() && isSeparator(text[i]) && isDigit(text[i + 1])) return notANumber;

  const std::optional<double> value = readDecimal(number);
  if (!value) return notANumber;
  // "0,125" and "1234,567" are plain decimals, since no thousands group starts with 0 or follows
  // four digits.
  const bool groupShaped = separator == ',' && !integer.empty() && integer.size() <= 3 &&
                           integer[0] != '0' && fraction.size() == 3 &&
                           number.find_first_of("eE") == std::string::npos;
  if (groupShaped) {
    const bool negative = text[0] == '-';
    // The digits are joined without their sign, which is put back after: "-1,500" gives -1500 here
    // and -1.5 as a decimal.
    const double thousands = readDecimal(std::string(integer) + std::string(fraction)).value_or(0);
    return {TypedKind::Ambiguous, 0, negative ? -thousands : thousands, *value};
  }
  return {TypedKind::Number, *value};
}

FileNumber readFileNumber(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return {readDecimal(text), false};
  const TypedNumber typed = readTypedNumber(text);
  switch (typed.kind) {
    case TypedKind::Number:
      return {typed.value, false};
    case TypedKind::Ambiguous:
      return {std::nullopt, true};
    // Cannot occur here, since the text holds a comma; listed so that the switch names each kind.
    case TypedKind::Empty:
    case TypedKind::NotANumber:
      break;
  }
  return {readDecimal(text), false};
}

}  // namespace vuo
