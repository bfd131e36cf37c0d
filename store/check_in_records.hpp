// Each check-in as every output shows it: the check-in list, the CSV,
// `vuo-plan checkins`, "How it went" and the visit pack. The plan's amount
// is the table's figure for that day's step, and an amount taken that reads
// as that figure was taken as planned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/check_in.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"
#include "engine/shown_values.hpp"

namespace vuo {

struct CheckInRecord {
  const CheckIn* entry = nullptr;
  std::string dateText;  // in the plan's format
  std::string stepText;  // "Step 12", "Before the first cut", "After the end"
  std::string stepKey;   // "12", "Initial", "ended": the CSV's step column
  // The plan's daily amount as the table shows it ("6.77", "0" after the
  // end) and in words ("6.77 mg", "nothing, the plan ended on …").
  std::string plannedFigure;
  std::string plannedText;
  bool asPlanned = false;   // as planned, or an amount that reads as the plan's
  std::string takenFigure;  // "6.77", "6.5" as typed, "skipped"
  std::string takenText;    // "6.77 mg (as planned)", "6.5 mg", "Skipped"
  std::string sleepFigure;  // "7.5", empty without
};

// The check-ins oldest first, each pointing into `checkIns`.
std::vector<CheckInRecord> checkInRecords(const Setup& setup, const Rows& rows,
                                          const CheckIns& checkIns);

}  // namespace vuo
