/*
 * Holds the single table of schedule columns and picks from it those a plan needs. planColumns
 * hands out the same vector on each call, and shownColumns walks it in order and copies the
 * entries whose group the setup switches on, so moving an entry here moves it in the output.
 */
#include "plan_columns.hpp"

namespace vuo {

const std::vector<ColumnHeading>& planColumns() {
  // Built once, on the first call, so the returned reference stays valid while the program runs.
  // Entries that stop after the help text take the defaults of ColumnHeading, group Always and
  // written true; Diary and Delete name Always only to reach the false behind it.
  static const std::vector<ColumnHeading> columns{
      {PlanColumn::Step, "Step", ""},
      {PlanColumn::Date, "Date", ""},
      {PlanColumn::Diary, "Diary", "Click to add/edit diary.", ColumnGroup::Always, false},
      {PlanColumn::Day, "Day", ""},
      {PlanColumn::Cut, "% Cut", "% reduction from previous"},
      {PlanColumn::Dose, "Daily Active Ingredient (mg)", "Total daily active ingredient."},
      {PlanColumn::DosesPerDay, "Doses/Day", "Number of daily doses."},
      {PlanColumn::PerDose, "API Per Dose (mg)", "Amount in each dose."},
      {PlanColumn::Tablets, "Tablets Per Dose",
       "The tablets on hand that make each dose: the nearest amount their pieces can make, with "
       "the fewest pieces. Where that differs from the amount per dose, what they make is shown "
       "beside it; a step they make no lower than the step before is marked.",
       ColumnGroup::Tablets},
      {PlanColumn::PillWeight, "Total Daily Pill Wt (mg)",
       "The total combined weight (in mg) of your pills, powder, or crumbs for the entire day. "
       "This applies to this step and all subsequent days until the next reduction.",
       ColumnGroup::Dry},
      {PlanColumn::PillPerDose, "Pill Wt/Dose (mg)",
       "IMPORTANT: The specific weight (in mg) of pills, powder, or crumbs you need to prepare "
       "and take for each individual dose.",
       ColumnGroup::Dry},
      {PlanColumn::Liquid, "Total Daily Liquid",
       "The starting total volume of liquid (in ml) that you prepare for the entire day.",
       ColumnGroup::Liquid},
      {PlanColumn::LiquidRemove, "Total Daily ML Removal",
       "The volume of liquid in milliliters to remove and discard from your total daily "
       "preparation to achieve the correct dose.",
       ColumnGroup::Liquid},
      {PlanColumn::LiquidPerDose, "ML Per Dose",
       "IMPORTANT: The calculated volume of liquid (in ml) you should drink for each individual "
       "dose.",
       ColumnGroup::Liquid},
      {PlanColumn::Left, "% Left",
       "The percentage of the original starting dose that remains at this step."},
      {PlanColumn::Comment, "Comment", ""},
      {PlanColumn::Delete, "", "", ColumnGroup::Always, false},
  };
  return columns;
}

// With both switches off and no tablet strengths, 11 of the 17 columns remain. `written` is not
// looked at, so Diary and Delete are in the result and a caller that writes a schedule has to drop
// them itself.
std::vector<ColumnHeading> shownColumns(const Setup& setup) {
  std::vector<ColumnHeading> out;
  for (const ColumnHeading& column : planColumns()) {
    // A group without a test here counts as shown.
    if (column.group == ColumnGroup::Dry && !setup.showDryTaper) continue;
    if (column.group == ColumnGroup::Liquid && !setup.useLiquidMethod) continue;
    if (column.group == ColumnGroup::Tablets && setup.tabletStrengthsMg.empty()) continue;
    out.push_back(column);
  }
  return out;
}

}  // namespace vuo
