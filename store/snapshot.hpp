// A snapshot of a plan's state: the compact JSON text of its Setup, rows
// (dates in the stored date-time form) and, once it has any, its check-ins.
// A plan without check-ins keeps the text earlier versions wrote, and their
// readers skip the member they do not know. Two states are the same state
// exactly when their snapshot texts are equal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/check_in.hpp"
#include "engine/json_text.hpp"
#include "engine/ports/clock.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo {

struct PlanState {
  Setup setup;
  Rows rows;
  CheckIns checkIns;
};

// The member of a plan's record and of its snapshots that holds the check-ins.
inline constexpr const char* kCheckInsMember = "checkins";

// Rows as stored: dates as the UTC text of their local first moment.
Json storedRowsJson(const Rows& rows, const Clock& clock);
Rows rowsFromStoredJson(const Json& rows, const Clock& clock);

std::string snapshotText(const Setup& setup, const Rows& rows, const Clock& clock,
                         const CheckIns& checkIns = {});

// None when the text is not a snapshot. Setup members that are missing keep
// the defaults; a snapshot without check-ins is a state without any.
std::optional<PlanState> readSnapshot(std::string_view text, const Clock& clock);

}  // namespace vuo
