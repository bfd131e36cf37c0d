// The check-ins in the exchange file. They follow the rows as lines that
// begin with "#", which every earlier reader skips as comments, so a file
// with check-ins imports unchanged, without them, in an earlier version:
//
//   # CHECKINS
//   #symptoms,"anxiety","sleep"
//   #checkin,2026-03-05,asPlanned,,7.5,"slept badly","3","6"
//   #doses,2026-03-05,1,2
//   #offerused,hold,2026-03-06
//
// A check-in line holds the date, how the dose was taken ("asPlanned",
// "amount", "skipped"), the amount for "amount", the hours slept, the note
// (quoted as comments are) and a rating per symptom of the list, empty where
// not rated. A doses line, after its day's check-in line, names the doses
// ticked off that day (earlier versions that read check-ins skip it as any
// line they do not know). An offer-used line names the offer ("hold",
// "continue") and the day Today's offer was last used.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/check_in.hpp"
#include "engine/entered_text.hpp"

namespace vuo {

// The lines, each beginning with a line feed; empty without check-ins.
std::string checkInLines(const CheckIns& checkIns);

// Takes a trimmed line of the file into the check-ins when it is one of
// theirs; false for any other line. `cut` is told of each text longer than
// its kind keeps.
bool readCheckInLine(std::string_view trimmed, CheckIns& checkIns,
                     const std::function<void(TextKind)>& cut);

}  // namespace vuo
