// The two Setup fields that hold a list: the strengths of the tablets on hand
// and the times of the day's doses. Typed in many ways ("2, 0.5", "2; 0,5",
// "2 mg + 0.5 mg"; "8:00, 20:00", "8 am 8 pm"), each is kept in one written
// form ("2, 0.5"; "08:00, 20:00"), which the stored record and the exchange
// file carry and which reads back as itself. Items that do not read are left
// out, and a note says which.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vuo {

struct ListReading {
  std::string text;  // the written form; empty for no item
  std::string note;  // what was left out or read in a way to check; else empty
};

// Strengths in mg, each above 0, largest first, each once. Items are
// separated by ";", "+", white space, or a comma before white space; a comma
// between digits is a decimal comma as in every number field ("2,5" is 2.5,
// and the note says so), unless the list writes a decimal point somewhere
// ("2,0.5" is 2 and 0.5).
ListReading readStrengthList(std::string_view entry);
std::vector<double> strengthsOf(std::string_view written);

// Times of the day as HH:MM, earliest first, each once. Items are separated
// by commas, ";" or white space; each is H, HH, H:MM, HH:MM or H.MM on the
// 24-hour clock, or 1 to 12 with "am" or "pm".
ListReading readTimeList(std::string_view entry);
// The written times as minutes after midnight.
std::vector<int> minutesOf(std::string_view written);

}  // namespace vuo
