/*
 * Shows a plan's schedule as an aligned text table with a summary, or as JSON. Both ways start
 * alike: processedRows computes the values, shownPlan turns them into texts, and shownColumns says
 * which columns the setup calls for. The table is built column by column, with most cells picked
 * by cellText; the JSON is built row by row and keeps computed values and texts side by side.
 * processed and shown.rows run in step, so an index must mean the same row in both.
 */
#include "schedule_output.hpp"

#include <algorithm>
#include <vector>

#include "engine/derived.hpp"
#include "engine/js_text.hpp"
#include "engine/measuring_texts.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_columns.hpp"
#include "engine/plan_json.hpp"
#include "engine/shown_values.hpp"
#include "text_table.hpp"
#include "tool_notes.hpp"

namespace vuo::cli {
namespace {

// A comment on one line: line breaks shown as spaces.
std::string oneLine(std::string comment) {
  // A line break within a cell would split its row of the table. Each character is replaced on its
  // own, so a carriage return with a line feed becomes two spaces.
  std::replace(comment.begin(), comment.end(), '\n', ' ');
  std::replace(comment.begin(), comment.end(), '\r', ' ');
  return comment.empty() ? std::string(kNoValue) : comment;
}

// The tablets of a dose, what they make where it differs and the mark of a
// cut they lose: "1 × 2 mg + ½ × 0.5 mg (makes 3.5 mg) LOST".
std::string tabletsCell(const ShownRow& shown) {
  std::string text = shown.tablets;
  if (!shown.tabletsMade.empty()) text += " (" + shown.tabletsMade + ")";
  if (!shown.tabletsLostNote.empty()) text += " CUT LOST";
  return text;
}

// The texts of one column of the table, as the program shows them.
std::string cellText(PlanColumn key, const ProcessedRow& row, const ShownRow& shown) {
  switch (key) {
    case PlanColumn::Step:
      // JUMP is added here and not in shown.step, so the shown texts of the JSON do not have it.
      return shown.step + (row.atJumpDose ? " JUMP" : "");
    case PlanColumn::Date:
      return shown.date;
    case PlanColumn::Day:
      return shown.dayName;
    case PlanColumn::Cut:
      return shown.cut;
    case PlanColumn::Dose:
      return shown.dose;
    case PlanColumn::DosesPerDay:
      return shown.dosesPerDay;
    case PlanColumn::PerDose:
      return shown.dosePerServing;
    case PlanColumn::Tablets:
      return tabletsCell(shown);
    case PlanColumn::PillWeight:
      return shown.pillWeight;
    case PlanColumn::PillPerDose:
      return shown.pillPerServing;
    case PlanColumn::Liquid:
      return shown.liquidMl;
    case PlanColumn::LiquidRemove:
      return liquidChangeFigure(shown);
    case PlanColumn::LiquidPerDose:
      return shown.liquidPerDose;
    case PlanColumn::Left:
      return shown.percentLeft;
    case PlanColumn::Comment:
      return oneLine(shown.comment);
    case PlanColumn::Diary:
    case PlanColumn::Delete:
      break;
  }
  return "";
}

// Words and dates stand left; the columns not named here stand right, so that their figures line
// up. A new column of words has to be added here.
bool leftAligned(PlanColumn key) {
  return key == PlanColumn::Step || key == PlanColumn::Date || key == PlanColumn::Day ||
         key == PlanColumn::Tablets || key == PlanColumn::Comment;
}

// The comment keeps its line breaks here, and the tablets, what they make and the lost note stay
// separate fields, where the table joins them in one cell.
Json shownRowJson(const ShownRow& row) {
  Json json = Json::object();
  json["step"] = row.step;
  json["date"] = row.date;
  json["dayName"] = row.dayName;
  json["since"] = row.since;
  json["cut"] = row.cut;
  json["dose"] = row.dose;
  json["dosesPerDay"] = row.dosesPerDay;
  json["dosePerServing"] = row.dosePerServing;
  json["pillWeight"] = row.pillWeight;
  json["pillPerServing"] = row.pillPerServing;
  json["liquidMl"] = row.liquidMl;
  json["liquidRemove"] = row.liquidRemove;
  json["liquidPerDose"] = row.liquidPerDose;
  json["percentLeft"] = row.percentLeft;
  json["pillPerServingMeasured"] = row.pillPerServingMeasured;
  json["liquidRemoveMeasured"] = row.liquidRemoveMeasured;
  json["tablets"] = row.tablets;
  json["tabletsMade"] = row.tabletsMade;
  json["tabletsLostNote"] = row.tabletsLostNote;
  json["comment"] = row.comment;
  return json;
}

}  // namespace

std::string scheduleTable(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const ShownPlan shown = shownPlan(setup, processed);
  std::vector<Column> columns;
  // Fills a whole column at once, calling cellOf for each row with its values and its texts.
  // Columns appear in the order of these calls, so an extra column must be added right after the
  // one it belongs to.
  const auto add = [&](std::string header, bool right, auto cellOf) {
    Column column{std::move(header), right, {}};
    for (std::size_t i = 0; i < processed.size(); ++i) {
      column.cells.push_back(cellOf(processed[i], shown.rows[i]));
    }
    columns.push_back(std::move(column));
  };
  const bool scaleShown = scaleInUse(setup);
  const bool syringeShown = syringeInUse(setup);
  for (const ColumnHeading& heading : shownColumns(setup)) {
    if (!heading.written) continue;
    const PlanColumn key = heading.key;
    add(std::string(heading.heading), !leftAligned(key),
        [key](const ProcessedRow& r, const ShownRow& s) { return cellText(key, r, s); });
    // The days since the step before stand under the date in the program.
    if (key == PlanColumn::Date) {
      add("Since", true, [](const ProcessedRow&, const ShownRow& s) { return s.since; });
    }
    // The tool's column needs two things: the setup shows the amount column and a scale is in use.
    // The heading names the scale's resolution; the cell joins the check's result with the
    // measured amount.
    if (key == PlanColumn::PillPerDose && scaleShown) {
      add("Scale " + numberText(setup.scaleResolutionMg) + " mg", false,
          [](const ProcessedRow& r, const ShownRow& s) {
            return toolCell(r.dryCheck, s.pillPerServingMeasured);
          });
    }
    if (key == PlanColumn::LiquidRemove && syringeShown) {
      add("Syringe " + numberText(setup.liquidResolutionMl) + " ml", false,
          [](const ProcessedRow& r, const ShownRow& s) {
            return toolCell(r.liquidCheck, s.liquidRemoveMeasured);
          });
    }
  }

  std::string out = layOut(columns);
  // A plan without a summary ends with the table. The notes on scale and syringe use shown.stats
  // without a test, so a summary must come with stats.
  if (shown.summary) {
    const ShownSummary& s = *shown.summary;
    out += "\nCuts: " + s.method + "\n";
    out += s.steps + " " + s.stepsWord + ", " + s.weeks + " " + s.weeksWord + ", " + s.months +
           " " + s.monthsWord + ", End: " + s.endDate + "\n";
    if (!s.endNote.empty()) out += s.endNote + "\n";
    if (scaleShown) out += scaleNote(setup, *shown.stats) + "\n";
    if (syringeShown) out += syringeNote(setup, *shown.stats) + "\n";
  }
  return out;
}

std::string scheduleJson(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const ShownPlan shown = shownPlan(setup, processed);
  Json json = Json::object();
  json["setup"] = setupToJson(setup, SetupJsonForm::Complete);
  Json columns = Json::array();
  // Lists only the headings marked as written: the Since, Scale and Syringe columns that
  // scheduleTable puts in itself are not among them.
  for (const ColumnHeading& heading : shownColumns(setup)) {
    if (heading.written) columns.push_back(std::string(heading.heading));
  }
  json["columns"] = std::move(columns);
  Json list = Json::array();
  for (std::size_t i = 0; i < processed.size(); ++i) {
    // Computed values stand at the top of the row, the program's texts under "shown".
    Json row = processedRowToJson(processed[i], isoDateJson);
    row["shown"] = shownRowJson(shown.rows[i]);
    list.push_back(std::move(row));
  }
  json["rows"] = std::move(list);
  Json stats = statsToJson(shown.stats);
  if (shown.summary) {
    Json summary = Json::object();
    summary["steps"] = shown.summary->steps;
    summary["weeks"] = shown.summary->weeks;
    summary["months"] = shown.summary->months;
    summary["endDate"] = shown.summary->endDate;
    summary["method"] = shown.summary->method;
    summary["endNote"] = shown.summary->endNote;
    stats["shown"] = std::move(summary);
  }
  json["stats"] = std::move(stats);
  return jsonText(json) + "\n";
}

}  // namespace vuo::cli
