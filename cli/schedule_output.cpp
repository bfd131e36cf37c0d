#include "schedule_output.hpp"

#include <algorithm>
#include <vector>

#include "engine/derived.hpp"
#include "engine/js_text.hpp"
#include "engine/measuring_texts.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_json.hpp"
#include "engine/shown_values.hpp"
#include "engine/step_edits.hpp"
#include "tool_notes.hpp"

namespace vuo::cli {
namespace {

struct Column {
  std::string header;
  bool alignRight;
  std::vector<std::string> cells;
};

std::string pad(const std::string& text, std::size_t width, bool right) {
  const std::size_t length = utf16Length(text);
  const std::string fill(width > length ? width - length : 0, ' ');
  return right ? fill + text : text + fill;
}

std::string layOut(const std::vector<Column>& columns) {
  std::vector<std::size_t> widths;
  for (const Column& c : columns) {
    std::size_t width = utf16Length(c.header);
    for (const std::string& cell : c.cells) width = std::max(width, utf16Length(cell));
    widths.push_back(width);
  }
  std::string out;
  const auto line = [&](const auto& cellOf) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += "  ";
      text += pad(cellOf(columns[i]), widths[i], columns[i].alignRight);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  };
  line([](const Column& c) { return c.header; });
  const std::size_t count = columns.empty() ? 0 : columns[0].cells.size();
  for (std::size_t r = 0; r < count; ++r) line([&](const Column& c) { return c.cells[r]; });
  return out;
}

// A comment on one line: line breaks shown as spaces.
std::string oneLine(const std::string& comment) {
  std::string text = stripBidiControls(comment);
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text.empty() ? std::string(kNoValue) : text;
}

}  // namespace

std::string scheduleTable(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const std::vector<ShownRow> shown = shownRows(processed, setup.dateFormat);
  std::vector<Column> columns;
  const auto add = [&](std::string header, bool right, auto cellOf) {
    Column column{std::move(header), right, {}};
    for (std::size_t i = 0; i < processed.size(); ++i) {
      column.cells.push_back(cellOf(processed[i], shown[i]));
    }
    columns.push_back(std::move(column));
  };
  const auto text = [](std::string ShownRow::*member) {
    return [member](const ProcessedRow&, const ShownRow& s) { return s.*member; };
  };
  add("Step", false, [](const ProcessedRow& r, const ShownRow&) {
    return (r.isInitial ? std::string("Initial") : numberText(r.id)) +
           (r.atJumpDose ? " JUMP" : "");
  });
  add("Date", false, text(&ShownRow::date));
  add("Since", true, [](const ProcessedRow& r, const ShownRow&) {
    if (r.daysFromPrev <= 0) return std::string();
    std::string since = "+";
    since += numberText(r.daysFromPrev);
    since += 'd';
    return since;
  });
  add("Day", false, text(&ShownRow::dayName));
  add("% Cut", true, text(&ShownRow::cut));
  add("Daily Active Ingredient (mg)", true, text(&ShownRow::dose));
  add("Doses/Day", true, text(&ShownRow::dosesPerDay));
  add("API Per Dose (mg)", true, text(&ShownRow::dosePerServing));
  const bool scaleShown = scaleInUse(setup);
  const bool syringeShown = syringeInUse(setup);
  if (setup.showDryTaper) {
    add("Total Daily Pill Wt (mg)", true, text(&ShownRow::pillWeight));
    add("Pill Wt/Dose (mg)", true, text(&ShownRow::pillPerServing));
  }
  if (scaleShown) {
    add("Scale " + numberText(setup.scaleResolutionMg) + " mg", false,
        [](const ProcessedRow& r, const ShownRow& s) {
          return toolCell(s.pillPerServing, r.pillPerServingMeasured, r.dryCheck);
        });
  }
  if (setup.useLiquidMethod) {
    add("Total Daily Liquid", true, text(&ShownRow::liquidMl));
    add("Total Daily ML Removal", true, text(&ShownRow::liquidRemove));
  }
  if (syringeShown) {
    add("Syringe " + numberText(setup.liquidResolutionMl) + " ml", false,
        [](const ProcessedRow& r, const ShownRow& s) {
          return toolCell(s.liquidRemove, r.liquidRemoveMeasured, r.liquidCheck);
        });
  }
  if (setup.useLiquidMethod) {
    add("ML Per Dose", true, text(&ShownRow::liquidPerDose));
  }
  add("% Left", true, text(&ShownRow::percentLeft));
  add("Comment", false, [](const ProcessedRow& r, const ShownRow&) { return oneLine(r.comment); });

  std::string out = layOut(columns);
  if (const std::optional<ScheduleStats> summary = stats(setup, processed)) {
    const ShownSummary s = shownSummary(*summary, setup.dateFormat);
    out += "\n" + s.steps + " steps, " + s.weeks + " weeks, " + s.months +
           " months, End: " + s.endDate + "\n";
    if (scaleShown) out += scaleNote(setup, *summary) + "\n";
    if (syringeShown) out += syringeNote(setup, *summary) + "\n";
  }
  return out;
}

std::string scheduleJson(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  Json json = Json::object();
  json["setup"] = setupToJson(setup, SetupJsonForm::Complete);
  Json list = Json::array();
  for (const ProcessedRow& row : processed) list.push_back(processedRowToJson(row, isoDateJson));
  json["rows"] = std::move(list);
  json["stats"] = statsToJson(stats(setup, processed));
  return jsonText(json) + "\n";
}

}  // namespace vuo::cli
