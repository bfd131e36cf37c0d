/*
 * Turns a calendar day into display text by looking names up in fixed tables and joining the parts
 * as strings. formatDateDisplay picks a layout by key, while formatDateLongOrdinal starts from
 * text and reads the year, month and day out of it first. Both take their suffixes from
 * getOrdinalSuffix. A missing day becomes an empty text, not an error.
 */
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

}  // namespace

bool isDateFormatKey(std::string_view key) {
  return std::any_of(DATE_FORMATS.begin(), DATE_FORMATS.end(),
                     [&](const DateFormat& f) { return f.key == key; });
}

std::string_view getOrdinalSuffix(int n) {
  // 4 to 20 are settled first, because 11, 12 and 13 would otherwise get st, nd and rd. From 21 to
  // 31 the last digit decides, so 22 gives nd.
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
  // Months count from 1 and the table from 0. at() throws std::out_of_range for month 0 or 13
  // instead of reading outside the table.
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
  const std::optional<IsoShape> shape = readIsoShape(trimJs(text));
  // The month is checked before fullMonthName is called, which would throw on 0 or 13.
  if (!shape || shape->month < 1 || shape->month > 12) return std::string(text);
  const auto [year, month, day] = *shape;
  const int lastTwo = day % 100;
  // Passing on the last digit alone hides the teens, so 11 to 13 are caught here: 12 gives th,
  // while 22 passes 2 and gives nd.
  const std::string_view suffix =
      (lastTwo >= 11 && lastTwo <= 13) ? std::string_view("th") : getOrdinalSuffix(day % 10);
  return std::to_string(day) + std::string(suffix) + " " + std::string(fullMonthName(month)) + " " +
         std::to_string(year);
}

}  // namespace vuo
