// A snapshot of a plan's state: the compact JSON text of its Setup and rows,
// row dates in the stored date-time form. Two states are the same state
// exactly when their snapshot texts are equal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json_text.hpp"
#include "engine/ports/clock.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo {

struct PlanState {
  Setup setup;
  Rows rows;
};

// Rows as stored: dates as the UTC text of their local first moment.
Json storedRowsJson(const Rows& rows, const Clock& clock);
Rows rowsFromStoredJson(const Json& rows, const Clock& clock);

std::string snapshotText(const Setup& setup, const Rows& rows, const Clock& clock);

// None when the text is not a snapshot. Setup members that are missing keep
// the defaults.
std::optional<PlanState> readSnapshot(std::string_view text, const Clock& clock);

}  // namespace vuo
