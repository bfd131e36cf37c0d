/*
 * Prints the tablets a plan takes, as a text table or as JSON. Both functions get their figures
 * from planTablets and word them with tabletCountText, so table and JSON agree; they differ in the
 * form of the dates and in the bare counts the JSON adds. Without a result from planTablets both
 * return none, which the caller has to test.
 */
#include "pills_output.hpp"

#include "engine/date_format.hpp"
#include "engine/json_text.hpp"
#include "engine/number_format.hpp"
#include "engine/shown_values.hpp"
#include "engine/tablets.hpp"
#include "text_table.hpp"

namespace vuo::cli {
namespace {

Json countsJson(const std::vector<TabletCount>& counts) {
  Json list = Json::array();
  for (const TabletCount& count : counts) {
    list.push_back({{"strengthMg", count.strengthMg}, {"count", count.tablets}});
  }
  return list;
}

}  // namespace

std::optional<std::string> pillsText(const Setup& setup, const Rows& rows) {
  const std::optional<PlanTablets> plan = planTablets(setup, rows);
  if (!plan) return std::nullopt;
  Column step{"Step", false, {}};
  Column date{"Date", false, {}};
  Column days{"Days", true, {}};
  Column tablets{"Tablets", false, {}};
  for (const StepTablets& s : plan->steps) {
    // position is an index into rows, so these must be the rows planTablets was given, in the same
    // order.
    const Row& row = rows[s.position];
    step.cells.push_back(numberText(row.id));
    date.cells.push_back(shownDate(row.date, setup.dateFormat));
    days.cells.push_back(numberText(s.days));
    tablets.cells.push_back(tabletCountText(s.counts));
  }
  return tabletsOnHandText(setup) + "\n" + layOut({step, date, days, tablets}) +
         "Whole plan: " + tabletCountText(plan->counts) + "\n";
}

std::optional<std::string> pillsJson(const Setup& setup, const Rows& rows) {
  const std::optional<PlanTablets> plan = planTablets(setup, rows);
  if (!plan) return std::nullopt;
  Json steps = Json::array();
  for (const StepTablets& s : plan->steps) {
    const Row& row = rows[s.position];
    // The date is not in the plan's own format here, so a reader need not know setup.dateFormat.
    steps.push_back({{"step", row.id},
                     {"date", formatDateForInput(row.date)},
                     {"days", s.days},
                     {"tablets", countsJson(s.counts)},
                     {"text", tabletCountText(s.counts)}});
  }
  Json json = Json::object();
  json["onHand"] = tabletsOnHandText(setup);
  json["steps"] = std::move(steps);
  json["plan"] = countsJson(plan->counts);
  json["planText"] = tabletCountText(plan->counts);
  return jsonText(json) + "\n";
}

}  // namespace vuo::cli
