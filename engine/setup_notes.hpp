// What looks wrong in a plan's parameters: a plain note per field, shown
// beside the field, on `vuo-plan`'s standard error and in the Import dialog
// for a file's values. Entries are still coerced, never refused: a note only
// says what the value will do and what to enter instead.
#pragma once

#include <string>
#include <vector>

#include "calendar_day.hpp"
#include "setup.hpp"
#include "setup_fields.hpp"

namespace vuo {

struct SetupNote {
  const SetupFieldRule* field = nullptr;
  std::string text;
};

// At most one note per field, in the field table's order: a starting amount
// of 0 or less; a pill weight of 0 or less while the dry columns show, a
// liquid volume of 0 or less while the liquid ones show; a cut of 0, below 0
// or of 100 % or more (of the method in use: a percentage, or an amount not
// below the starting amount); a jump dose not below the starting amount; an
// interval of more than a year; a start date more than ten years from today;
// dose times that are not one for each of the day's doses.
std::vector<SetupNote> setupNotes(const Setup& setup, CalendarDay today);

}  // namespace vuo
