// The texts a schedule is shown with, the same in the table, the printed
// report, the chart's hover and `vuo-plan show`: dates in the plan's format,
// amounts by the amount rule, cuts and shares with one decimal, and a dash
// for what does not exist.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "derived.hpp"

namespace vuo {

// Shown for a value that does not exist: a date beyond the calendar, the
// Initial row's cut.
inline constexpr std::string_view kNoValue = "\u2014";

struct ShownRow {
  std::string date;     // in the plan's format; kNoValue without a day
  std::string dayName;  // "Sun" … "Sat"; empty without a day
  std::string cut;      // "5.0%"; kNoValue on the Initial row
  std::string dose;     // mg a day, at least 2 decimals
  std::string dosesPerDay;
  std::string dosePerServing;  // mg, at least 2 decimals
  std::string pillWeight;      // mg a day, whole or finer
  std::string pillPerServing;  // mg, whole or finer
  std::string liquidMl;        // ml, at least 2 decimals
  std::string liquidRemove;
  std::string liquidPerDose;
  std::string percentLeft;  // "95.0%"
};

std::vector<ShownRow> shownRows(const std::vector<ProcessedRow>& rows, std::string_view dateFormat);

struct ShownSummary {
  std::string steps;
  std::string weeks;   // kNoValue when a date is missing
  std::string months;  // one decimal; kNoValue when a date is missing
  std::string endDate;
};

ShownSummary shownSummary(const ScheduleStats& stats, std::string_view dateFormat);

// A date in the plan's format, kNoValue without a day.
std::string shownDate(const MaybeDay& day, std::string_view dateFormat);

}  // namespace vuo
