// How plan dates are shown: the six display formats, weekday names, ordinal
// suffixes and the long ordinal form of the start date.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calendar_day.hpp"

namespace vuo {

struct DateFormat {
  std::string_view key;
  std::string_view label;
};

// In the order the Date Format list shows them; "ordinal" is the default.
inline constexpr std::array<DateFormat, 6> DATE_FORMATS{{
    {"ordinal", "1st Mar 2026"},
    {"dd/mm/yyyy", "DD/MM/YYYY"},
    {"mm/dd/yyyy", "MM/DD/YYYY"},
    {"yyyy-mm-dd", "YYYY-MM-DD"},
    {"long-us", "Mar 1, 2026"},
    {"long-eu", "1 Mar 2026"},
}};

inline constexpr std::string_view kDefaultDateFormat = "ordinal";

bool isDateFormatKey(std::string_view key);

// "st", "nd", "rd" or "th" for a day number.
std::string_view getOrdinalSuffix(int n);

std::string_view shortMonthName(int month);
std::string_view fullMonthName(int month);

// The day in the format of `key`; a key not in the table gives the ordinal
// form; no day gives an empty text.
std::string formatDateDisplay(const MaybeDay& day, std::string_view key = kDefaultDateFormat);

// "Sun" to "Sat"; empty when there is no day.
std::string getDayName(const MaybeDay& day);

// YYYY-MM-DD, or empty when there is no day.
std::string formatDateForInput(const MaybeDay& day);

// 2026-03-01 gives "1st March 2026"; any text that is not of that shape, or
// names no month 1 to 12, comes back unchanged.
std::string formatDateLongOrdinal(std::string_view text);

}  // namespace vuo
