// A plan printed as the schedule table shows it, or as JSON.
#pragma once

#include <string>

#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo::cli {

// An aligned table of the processed rows in the table's columns and formats,
// dates in the plan's format, then the summary line.
std::string scheduleTable(const Setup& setup, const Rows& rows);

// {"setup": …, "rows": [processed rows], "stats": … or null}; dates as
// YYYY-MM-DD, values without a finite result as null.
std::string scheduleJson(const Setup& setup, const Rows& rows);

}  // namespace vuo::cli
