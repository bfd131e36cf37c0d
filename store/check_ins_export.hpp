// The check-ins taken out of the program: a CSV file for a spreadsheet or
// the prescriber, and the JSON that `vuo-plan checkins --json` prints.
#pragma once

#include <string>

#include "engine/check_in.hpp"
#include "engine/json_text.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo {

// One line a day, oldest first: date, step, planned mg, taken mg ("skipped"
// for a skipped dose), one column per symptom of the list, hours slept and
// the note. Fields holding a comma, a quote or a line break are quoted;
// lines end in CR LF as RFC 4180 has them.
std::string checkInsCsv(const Setup& setup, const Rows& rows, const CheckIns& checkIns);

// An array of {date, takenMg (the plan's amount for "as planned", null when
// skipped), skipped, ratings {symptom: 0..10}, sleepHours (or null), note}.
Json checkInsJson(const Setup& setup, const Rows& rows, const CheckIns& checkIns);

// The amount taken on the entry's day: the plan's for "as planned", none
// when skipped or when the plan has no amount for the day.
std::optional<double> takenMg(const CheckIn& entry, const Rows& rows);

}  // namespace vuo
