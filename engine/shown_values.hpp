// The texts a plan is shown with, made once for every output: the table,
// the printed report, the chart's hover, the summary bar, the calendar, the
// prescriber summary and `vuo-plan`. A step's figure is the same text in all
// of them: dates in the plan's format, amounts by the column rule of
// amount_text.hpp, cuts that never read as 0, and a dash or "n/a" for what
// does not exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "derived.hpp"

namespace vuo {

// Shown for a value that does not exist: a date beyond the calendar, the
// Initial row's cut, an empty comment.
inline constexpr std::string_view kNoValue = "\u2014";

struct ShownRow {
  std::string step;     // "Initial", or the step's id
  std::string date;     // in the plan's format; kNoValue without a day
  std::string dayName;  // "Sun" … "Sat"; empty without a day
  std::string since;    // "+14d": the days since the row before; empty for none
  std::string cut;      // "5.0%", "0.04%"; kNoValue on the Initial row
  std::string dose;     // mg a day
  std::string dosesPerDay;
  std::string dosePerServing;  // mg
  std::string pillWeight;      // mg a day
  std::string pillPerServing;  // mg
  std::string liquidMl;        // ml
  std::string liquidRemove;    // the figure without its sign where liquid is added
  // The step holds more than the starting amount: its liquid is added to the
  // day's preparation, not removed from it.
  bool liquidAdded = false;
  std::string liquidPerDose;
  std::string percentLeft;  // "95.0%"
  // What the user's scale weighs and syringe draws, where that reads
  // otherwise than the amount ("≈ 17 mg"); empty without the tool in use.
  std::string pillPerServingMeasured;
  std::string liquidRemoveMeasured;
  // The tablets that make a dose ("1 × 2 mg + ½ × 0.5 mg"), what they make
  // where it reads otherwise than the amount per dose ("makes 3.5 mg"), and
  // why a step they make no lower than the one before is marked; all empty
  // without tablets.
  std::string tablets;
  std::string tabletsMade;
  std::string tabletsLostNote;
  std::string comment;  // cleaned as an entered comment (entered_text.hpp); empty for none
};

struct ShownSummary {
  std::string steps;
  std::string weeks;   // kNoValue when a date is missing
  std::string months;  // one decimal; kNoValue when a date is missing
  // The words after each count: "1 step", "53 steps", "1 week", "23.9 months".
  std::string stepsWord;
  std::string weeksWord;
  std::string monthsWord;
  std::string endDate;
  // How the steps cut, in words ("5% every 14 days"; cut_method.hpp).
  std::string method;
  // Where the schedule ends above the jump dose (the step limit reached, a
  // step deleted at its end, a jump dose raised without Apply); else empty.
  std::string endNote;
};

struct ShownPlan {
  std::vector<ShownRow> rows;
  std::optional<ScheduleStats> stats;  // none for fewer than two rows
  std::optional<ShownSummary> summary;
};

ShownPlan shownPlan(const Setup& setup, const std::vector<ProcessedRow>& rows);

// A date in the plan's format, kNoValue without a day.
std::string shownDate(const MaybeDay& day, std::string_view dateFormat);

// A cut in percent as every output writes it: "5.0%", "0.04%", "-5.0%".
std::string cutText(double percent);

// "Liquid to remove" or, above the start, "Liquid to add".
std::string_view liquidChangeLabel(const ShownRow& row);
// The liquid as the table's removal column writes it: "15.00", "add 30.00".
std::string liquidChangeFigure(const ShownRow& row);

}  // namespace vuo
