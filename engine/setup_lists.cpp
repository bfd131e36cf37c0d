/*
 * Turns the free text of a list field into sorted, distinct values and writes those in one fixed
 * form. An entry is trimmed and split by `items` with the separator rule of its kind, then each
 * item is read alone, and one that fails is dropped with a note. `listReading` ties a reader to
 * its writer; `strengthsOf` and `minutesOf` run the same readers without notes, so their values
 * match the written text.
 */
#include "setup_lists.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "js_text.hpp"
#include "number_format.hpp"
#include "typed_number.hpp"

namespace vuo {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The items of a list, split where `separates` says a character ends one.
template <class Separates>
std::vector<std::string> items(std::string_view text, Separates separates) {
  // The last element is the item being built. A separator opens a new one only when that is
  // non-empty, so "2;; 0.5" gives two items; an empty one left at the end is popped, and empty
  // text gives no items.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (separates(text, i)) {
      if (!out.back().empty()) out.emplace_back();
    } else {
      out.back().push_back(text[i]);
    }
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

void addNote(std::string& notes, const std::string& note) {
  if (!notes.empty()) notes += "; ";
  notes += note;
}

template <class T>
std::string joined(const std::vector<T>& values, std::string (*write)(T)) {
  std::string text;
  for (const T& value : values) {
    // The space matters on reading back: "2, 5" splits into two strengths, while "2,5" would be
    // 2.5.
    if (!text.empty()) text += ", ";
    text += write(value);
  }
  return text;
}

std::string strengthText(double strength) {
  return numberText(strength);
}

std::string timeText(int minutes) {
  char buf[8];
  // The remainder by 100 holds the hour to two digits, so the five characters and the terminator
  // fit; 485 gives "08:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60 % 100, minutes % 60);
  return buf;
}

std::vector<double> readStrengths(std::string_view entry, std::string* note) {
  const std::string_view text = trimJs(entry);
  const bool pointWritten = text.find('.') != std::string_view::npos;
  const auto separates = [&](std::string_view t, std::size_t i) {
    const char c = t[i];
    // A plus joins strengths ("2 + 0.5"), except in an exponent ("1e+21").
    const bool exponentSign = c == '+' && i > 0 && (t[i - 1] == 'e' || t[i - 1] == 'E');
    if (c == ';' || (c == '+' && !exponentSign) || isSpace(c)) return true;
    if (c != ',') return false;
    const bool betweenDigits = i > 0 && isDigit(t[i - 1]) && i + 1 < t.size() && isDigit(t[i + 1]);
    return pointWritten || !betweenDigits;
  };
  std::vector<std::string> typed = items(text, separates);
  // Removed before the items are counted, so "2,5 mg" is still a single item and gets the note
  // about two strengths.
  std::erase_if(typed, [](const std::string& item) { return asciiLower(item) == "mg"; });
  std::vector<double> strengths;
  for (const std::string& item : typed) {
    const TypedNumber read = readTypedNumber(item);
    // A zero, negative or infinite number falls through to the last branch and is noted as no
    // strength.
    if (read.kind == TypedKind::Number && read.value > 0 && std::isfinite(read.value)) {
      strengths.push_back(read.value);
      // "2,5" alone may be meant as two strengths; "0,5" cannot.
      const bool twoStrengths = typed.size() == 1 && read.value >= 1;
      if (note != nullptr && twoStrengths && item.find(',') != std::string::npos) {
        addNote(*note, item + " is read as " + numberText(read.value) +
                           " mg; for two strengths write them with a space between");
      }
    } else if (note != nullptr && read.kind == TypedKind::Ambiguous) {
      addNote(*note, item + " may mean " + numberText(read.asThousands) + " or " +
                         numberText(read.asDecimal) + " mg: left out");
    } else if (note != nullptr) {
      addNote(*note, "\u2018" + item + "\u2019 is not a tablet strength: left out");
    }
  }
  // `unique` drops only equal neighbours, so sorting has to come first.
  std::sort(strengths.begin(), strengths.end(), [](double a, double b) { return a > b; });
  strengths.erase(std::unique(strengths.begin(), strengths.end()), strengths.end());
  return strengths;
}

// Needs digits only, and few enough for an int; `readTime` checks both before calling. Empty text
// gives 0, which makes "8" mean 8:00.
int digitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Minutes after midnight of one item, or -1.
int readTime(std::string_view item) {
  std::string_view rest = item;
  int half = 0;  // 1 am, 2 pm
  // The length test keeps a bare "am" whole; having no hour, it is refused below.
  if (rest.size() > 2 && (rest.ends_with("am") || rest.ends_with("pm"))) {
    half = rest.ends_with("am") ? 1 : 2;
    rest.remove_suffix(2);
  }
  std::size_t i = 0;
  while (i < rest.size() && isDigit(rest[i])) ++i;
  std::string_view hourDigits = rest.substr(0, i);
  std::string_view minuteDigits;
  // Four digits alone are hours and minutes: "0830" is 8:30. The minutes are taken first, while
  // `hourDigits` still holds all four. Three digits, as in "830", fail the length check below.
  if (i == rest.size() && i == 4) {
    minuteDigits = hourDigits.substr(2);
    hourDigits = hourDigits.substr(0, 2);
  } else if (i < rest.size()) {
    if (rest[i] != ':' && rest[i] != '.') return -1;
    minuteDigits = rest.substr(i + 1);
    if (minuteDigits.size() != 2 || !isDigit(minuteDigits[0]) || !isDigit(minuteDigits[1])) {
      return -1;
    }
  }
  if (hourDigits.empty() || hourDigits.size() > 2) return -1;
  int hour = digitsValue(hourDigits);
  const int minute = digitsValue(minuteDigits);
  if (minute > 59) return -1;
  if (half != 0) {
    if (hour < 1 || hour > 12) return -1;
    // 12 wraps to 0 before the afternoon's 12 hours are added: 12 am is 0, 12 pm is 12 and 8 pm is
    // 20.
    hour = hour % 12 + (half == 2 ? 12 : 0);
  }
  if (hour > 23) return -1;
  return hour * 60 + minute;
}

std::vector<int> readTimes(std::string_view entry, std::string* note) {
  const std::string text = asciiLower(trimJs(entry));
  const auto separates = [](std::string_view t, std::size_t i) {
    return t[i] == ',' || t[i] == ';' || isSpace(t[i]);
  };
  std::vector<std::string> parts = items(text, separates);
  // "8 am": the half of the day belongs to the time before it.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "am" || parts[i] == "pm") {
      parts[i - 1] += parts[i];
      // Erasing moves the next part into this index, so `i` steps back for the loop to look at it:
      // "8 am 8 pm" becomes "8am" and "8pm". A leading "am" has no part before it and is left to
      // fail in `readTime`.
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i--));
    }
  }
  std::vector<int> times;
  for (const std::string& part : parts) {
    const int minutes = readTime(part);
    if (minutes >= 0) {
      times.push_back(minutes);
    } else if (note != nullptr) {
      addNote(*note, "\u2018" + part + "\u2019 is not a time of day: left out");
    }
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

template <class T>
ListReading listReading(std::string_view entry,
                        std::vector<T> (*read)(std::string_view, std::string*),
                        std::string (*write)(T)) {
  ListReading reading;
  reading.text = joined(read(entry, &reading.note), write);
  return reading;
}

}  // namespace

ListReading readStrengthList(std::string_view entry) {
  return listReading(entry, readStrengths, strengthText);
}

std::vector<double> strengthsOf(std::string_view written) {
  return readStrengths(written, nullptr);
}

ListReading readTimeList(std::string_view entry) {
  return listReading(entry, readTimes, timeText);
}

std::vector<int> minutesOf(std::string_view written) {
  return readTimes(written, nullptr);
}

}  // namespace vuo
