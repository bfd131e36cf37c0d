/*
 * Reads a typed date by trimming it, cutting it into tokens and trying four readers in turn until
 * one returns a day. A reader checks the count and kinds of the whole token list, so stray text
 * before, between or after the parts makes it return none. The two forms written in numbers end in
 * dayWithCarry, while the two with a month name end in realDay, which refuses a day the calendar
 * lacks.
 */
#include "date_reading.hpp"

#include <optional>
#include <vector>

#include "date_format.hpp"
#include "js_text.hpp"

namespace vuo {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A text cut into runs of digits, runs of letters, runs of white space and
// single other characters; enough to match each accepted form exactly.
struct Token {
  enum Kind { Digits, Letters, Space, Other } kind;
  // A view into the text given to tokenize, which must outlive the tokens.
  std::string_view text;
};

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char c = text[pos];
    Token::Kind kind;
    if (isDigit(c)) {
      kind = Token::Digits;
      while (pos < text.size() && isDigit(text[pos])) ++pos;
    } else if (isLetter(c)) {
      kind = Token::Letters;
      while (pos < text.size() && isLetter(text[pos])) ++pos;
    } else {
      std::size_t next = pos;
      // White space can take several bytes in UTF-8, so a whole character is decoded; next then
      // stands just after it. A run of such characters becomes one token, which lets "1  Mar 2026"
      // match like "1 Mar 2026".
      if (isJsWhiteSpace(decodeUtf8(text, next))) {
        kind = Token::Space;
        pos = next;
        while (pos < text.size()) {
          std::size_t after = pos;
          if (!isJsWhiteSpace(decodeUtf8(text, after))) break;
          pos = after;
        }
      } else {
        kind = Token::Other;
        pos = next;
      }
    }
    tokens.push_back({kind, text.substr(start, pos - start)});
  }
  return tokens;
}

// Has no overflow check: callers first limit the digits with isNumber, to 4 at most.
int numberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool isNumber(const Token& t, std::size_t minDigits, std::size_t maxDigits) {
  return t.kind == Token::Digits && t.text.size() >= minDigits && t.text.size() <= maxDigits;
}

bool isChar(const Token& t, char c) {
  return t.kind == Token::Other && t.text.size() == 1 && t.text[0] == c;
}

std::optional<int> monthFromName(std::string_view name) {
  const std::string lower = asciiLower(name);
  for (int m = 1; m <= 12; ++m) {
    const std::string full = asciiLower(fullMonthName(m));
    // Matches the full name or exactly its first three letters, in either case: "mar" and "MARCH"
    // give 3, "marc" gives none.
    if (lower == full || lower == full.substr(0, 3)) return m;
  }
  return std::nullopt;
}

MaybeDay realDay(int year, std::optional<int> month, int day) {
  if (!month || !isRealDay(year, *month, day)) return std::nullopt;
  return CalendarDay{year, *month, day};
}

// YYYY-MM-DD, with carry-over.
MaybeDay readIsoForm(const std::vector<Token>& t) {
  // Exactly 4, 2 and 2 digits are needed, so 2026-3-1 is not read here.
  if (t.size() != 5 || !isNumber(t[0], 4, 4) || !isChar(t[1], '-') || !isNumber(t[2], 2, 2) ||
      !isChar(t[3], '-') || !isNumber(t[4], 2, 2)) {
    return std::nullopt;
  }
  return dayWithCarry(numberOf(t[0].text), numberOf(t[2].text), numberOf(t[4].text));
}

// a/b/yyyy or a-b-yyyy (the separators may differ), with carry-over.
MaybeDay readNumericForm(const std::vector<Token>& t, std::string_view formatKey,
                         std::string_view languageTag) {
  const auto isSeparator = [](const Token& s) { return isChar(s, '/') || isChar(s, '-'); };
  if (t.size() != 5 || !isNumber(t[0], 1, 2) || !isSeparator(t[1]) || !isNumber(t[2], 1, 2) ||
      !isSeparator(t[3]) || !isNumber(t[4], 4, 4)) {
    return std::nullopt;
  }
  const int a = numberOf(t[0].text);
  const int b = numberOf(t[2].text);
  const int year = numberOf(t[4].text);
  bool dayFirst;
  // An explicit numeric format wins even when the values suggest the other order: 03/25/2026 under
  // dd/mm/yyyy is day 3 of month 25, which carries over to 3 January 2028.
  if (formatKey == "dd/mm/yyyy") {
    dayFirst = true;
  } else if (formatKey == "mm/dd/yyyy") {
    // Under other formats a value above 12 can only be the day, so 25/03/2026 and 03/25/2026 both
    // give 25 March.
    dayFirst = false;
  } else if (a > 12 && b <= 12) {
    dayFirst = true;
  } else if (b > 12 && a <= 12) {
    dayFirst = false;
  } else {
    // Reached when both values could be months, or neither could: 03/04/2026 is 4 March for en-US
    // and 3 April for other tags.
    dayFirst = asciiLower(languageTag).find("en-us") == std::string::npos;
  }
  return dayFirst ? dayWithCarry(year, b, a) : dayWithCarry(year, a, b);
}

// "1 Mar 2026", "1 March 2026", or with an ordinal suffix on the day.
MaybeDay readDayMonthYear(const std::vector<Token>& t) {
  std::size_t i = 0;
  if (i >= t.size() || !isNumber(t[i], 1, 2)) return std::nullopt;
  const int day = numberOf(t[i++].text);
  // A suffix touches the day, so it is the very next token; in "1 Mar 2026" that token is a space
  // and this block is skipped.
  if (i < t.size() && t[i].kind == Token::Letters && t[i].text.size() == 2) {
    const std::string suffix = asciiLower(t[i].text);
    if (suffix != "st" && suffix != "nd" && suffix != "rd" && suffix != "th") return std::nullopt;
    ++i;
  }
  // Counts from i, which is 1 without a suffix and 2 with one: "1 Mar 2026" has 5 tokens and "1st
  // Mar 2026" has 6.
  if (t.size() != i + 4 || t[i].kind != Token::Space || t[i + 1].kind != Token::Letters ||
      t[i + 2].kind != Token::Space || !isNumber(t[i + 3], 4, 4)) {
    return std::nullopt;
  }
  return realDay(numberOf(t[i + 3].text), monthFromName(t[i + 1].text), day);
}

// "Mar 1, 2026" or "March 1 2026".
MaybeDay readMonthDayYear(const std::vector<Token>& t) {
  if (t.size() < 5 || t[0].kind != Token::Letters || t[1].kind != Token::Space ||
      !isNumber(t[2], 1, 2)) {
    return std::nullopt;
  }
  std::size_t i = 3;
  // t[3] exists because at least 5 tokens were required above. The comma is optional, but the
  // space after it is not.
  if (isChar(t[i], ',')) ++i;
  if (t.size() != i + 2 || t[i].kind != Token::Space || !isNumber(t[i + 1], 4, 4)) {
    return std::nullopt;
  }
  return realDay(numberOf(t[i + 1].text), monthFromName(t[0].text), numberOf(t[2].text));
}

}  // namespace

MaybeDay parseDateFlexible(std::string_view text, std::string_view formatKey,
                           std::string_view languageTag) {
  const std::string_view trimmed = trimJs(text);
  if (trimmed.empty()) return std::nullopt;
  const std::vector<Token> tokens = tokenize(trimmed);
  if (MaybeDay day = readIsoForm(tokens)) return day;
  if (MaybeDay day = readNumericForm(tokens, formatKey, languageTag)) return day;
  if (MaybeDay day = readDayMonthYear(tokens)) return day;
  return readMonthDayYear(tokens);
}

std::string notADateNote(CalendarDay example, std::string_view formatKey) {
  return "Not a date: type it like " + formatDateDisplay(example, formatKey) + " or " +
         formatDateForInput(example);
}

}  // namespace vuo
