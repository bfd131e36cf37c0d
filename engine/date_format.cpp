#include "date_format.hpp"

#include <algorithm>
#include <cstdio>

#include "js_text.hpp"

namespace vuo {
namespace {

constexpr std::array<std::string_view, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kFullMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool isDateFormatKey(std::string_view key) {
  return std::any_of(DATE_FORMATS.begin(), DATE_FORMATS.end(),
                     [&](const DateFormat& f) { return f.key == key; });
}

std::string_view getOrdinalSuffix(int n) {
  if (n > 3 && n < 21) return "th";
  switch (n % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

std::string_view shortMonthName(int month) {
  return kShortMonths.at(month - 1);
}
std::string_view fullMonthName(int month) {
  return kFullMonths.at(month - 1);
}

std::string formatDateDisplay(const MaybeDay& day, std::string_view key) {
  if (!day) return "";
  const std::string d = std::to_string(day->day);
  const std::string y = std::to_string(day->year);
  const std::string mon(shortMonthName(day->month));
  if (key == "dd/mm/yyyy") return twoDigits(day->day) + "/" + twoDigits(day->month) + "/" + y;
  if (key == "mm/dd/yyyy") return twoDigits(day->month) + "/" + twoDigits(day->day) + "/" + y;
  if (key == "yyyy-mm-dd") return y + "-" + twoDigits(day->month) + "-" + twoDigits(day->day);
  if (key == "long-us") return mon + " " + d + ", " + y;
  if (key == "long-eu") return d + " " + mon + " " + y;
  return d + std::string(getOrdinalSuffix(day->day)) + " " + mon + " " + y;
}

std::string getDayName(const MaybeDay& day) {
  if (!day) return "";
  return std::string(kWeekdays[weekday(*day)]);
}

std::string formatDateForInput(const MaybeDay& day) {
  return day ? isoText(*day) : "";
}

std::string formatDateLongOrdinal(std::string_view text) {
  const std::string_view t = trimJs(text);
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::string(text);
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!isDigit(t[i])) return std::string(text);
  }
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (t[i] - '0');
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  if (month < 1 || month > 12) return std::string(text);
  const int lastTwo = day % 100;
  const std::string_view suffix =
      (lastTwo >= 11 && lastTwo <= 13) ? std::string_view("th") : getOrdinalSuffix(day % 10);
  return std::to_string(day) + std::string(suffix) + " " + std::string(fullMonthName(month)) + " " +
         std::to_string(year);
}

}  // namespace vuo
