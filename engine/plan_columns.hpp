// The schedule's columns in the order every output shows them: their
// headings and help texts, and which of them the plan's switches show.
#pragma once

#include <string_view>
#include <vector>

#include "setup.hpp"

namespace vuo {

enum class PlanColumn {
  Step,
  Date,
  Diary,
  Day,
  Cut,
  Dose,
  DosesPerDay,
  PerDose,
  Tablets,
  PillWeight,
  PillPerDose,
  Liquid,
  LiquidRemove,
  LiquidPerDose,
  Left,
  Comment,
  Delete,
};

// The columns that only a switch of the plan shows.
enum class ColumnGroup { Always, Dry, Liquid, Tablets };

struct ColumnHeading {
  PlanColumn key;
  std::string_view heading;  // empty for the delete buttons' column
  std::string_view help;     // empty where the heading has none
  ColumnGroup group = ColumnGroup::Always;
  // Whether a written schedule (outside the program's table) carries the
  // column: the diary buttons and the delete buttons are the table's own.
  bool written = true;
};

// Every column, in order.
const std::vector<ColumnHeading>& planColumns();

// The columns the plan shows: the dry ones while `showDryTaper`, the liquid
// ones while `useLiquidMethod`, the tablets while strengths are set.
std::vector<ColumnHeading> shownColumns(const Setup& setup);

}  // namespace vuo
