// One step of a schedule; the first row of a generated schedule is the
// Initial row (id 0), the baseline before the first cut.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar_day.hpp"

namespace vuo {

struct Row {
  // Step number; never renumbered, so deleting a row leaves a gap. Numbers
  // of the plan are doubles throughout, as in the stored JSON.
  double id = 0;
  bool isInitial = false;
  MaybeDay date;
  double dosesPerDay = 1;
  double reductionPercent = 0;  // cut from the previous row's amount; negative raises it
  double dose = 0;              // mg of active ingredient per day
  double pillWeight = 0;        // mg of pills per day
  std::string comment;
  // Absent on rows made by the engine; absent and empty read the same, but a
  // saved empty diary is a different state of the plan than none.
  std::optional<std::string> diaryText;

  bool operator==(const Row&) const = default;
};

using Rows = std::vector<Row>;

}  // namespace vuo
