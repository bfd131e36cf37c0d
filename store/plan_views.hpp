// What the views show of a plan, as pure functions of its Setup and rows:
// the table, the summary bar, the chart and the prescriber summary. The
// planner hands them to the interface; `vuo-plan` and the calendar file use
// the same texts (engine/shown_values.hpp), so a step reads alike in all.
// Each view is drawn from one PlanShown, made once for a state of the plan.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/derived.hpp"
#include "engine/ports/clock.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"
#include "engine/shown_values.hpp"
#include "planner_types.hpp"

namespace vuo {

// The columns the table shows, in order.
std::vector<TableColumn> tableColumns(const Setup& setup);

// Every row's derived values and the texts it is shown with.
struct PlanShown {
  std::vector<ProcessedRow> processed;
  ShownPlan shown;
};

PlanShown planShown(const Setup& setup, const Rows& rows);

// The table's lines at the positions from `first` up to `end`, as far as
// the plan has rows.
std::vector<TableRow> tableRows(const Setup& setup, const PlanShown& plan, std::size_t first,
                                std::size_t end);

// None for a plan of fewer than two rows.
std::optional<Summary> planSummary(const Setup& setup, const PlanShown& plan);

std::vector<ChartPointView> chartPoints(const Rows& rows, const PlanShown& plan,
                                        const Clock& clock);

// The curve in words, for whoever cannot see it: "The daily amount goes
// from 7.50 mg on 28th Feb 2026 to 0.49 mg on 27th Feb 2028 in 53 steps",
// steps counted as the summary counts them, and where the chart draws the
// jump dose's line (`jumpLine`) "; the dashed line is the jump dose, 0.5 mg".
std::string curveText(const Setup& setup, const PlanShown& plan, bool jumpLine);

// From 0 to a round value at or above the largest amount.
ChartAxis chartAxis(const Rows& rows);

// The plan named `name` as of the clock's today.
PrescriberSummary prescriberSummary(const std::string& name, const Setup& setup, const Rows& rows,
                                    const PlanShown& plan, const Clock& clock);

}  // namespace vuo
