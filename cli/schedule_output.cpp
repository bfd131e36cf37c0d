#include "schedule_output.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/date_format.hpp"
#include "engine/derived.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_json.hpp"
#include "engine/step_edits.hpp"

namespace vuo::cli {
namespace {

constexpr const char* kNotAvailable = "n/a";
constexpr const char* kDash = "\u2014";

std::string fixed(double value, int digits) {
  return std::isfinite(value) ? fixedText(value, digits) : kNotAvailable;
}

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
  return text.empty() ? kDash : text;
}

}  // namespace

std::string scheduleTable(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  std::vector<Column> columns;
  const auto add = [&](std::string header, bool right, auto cellOf) {
    Column column{std::move(header), right, {}};
    for (const ProcessedRow& row : processed) column.cells.push_back(cellOf(row));
    columns.push_back(std::move(column));
  };
  add("Step", false, [](const ProcessedRow& r) {
    return (r.isInitial ? std::string("Initial") : numberText(r.id)) +
           (r.atJumpDose ? " JUMP" : "");
  });
  add("Date", false, [&](const ProcessedRow& r) {
    const std::string date = formatDateDisplay(r.date, setup.dateFormat);
    return date.empty() ? std::string(kDash) : date;
  });
  add("Since", true, [](const ProcessedRow& r) {
    return r.daysFromPrev > 0 ? "+" + numberText(r.daysFromPrev) + "d" : std::string();
  });
  add("Day", false, [](const ProcessedRow& r) { return getDayName(r.date); });
  add("% Cut", true, [](const ProcessedRow& r) {
    return r.isInitial ? std::string(kDash) : fixed(r.reductionPercent, 1) + "%";
  });
  add("Daily Active Ingredient (mg)", true, [](const ProcessedRow& r) { return fixed(r.dose, 2); });
  add("Doses/Day", true, [](const ProcessedRow& r) { return fixed(r.dosesPerDay, 0); });
  add("API Per Dose (mg)", true, [](const ProcessedRow& r) { return fixed(r.dosePerServing, 2); });
  if (setup.showDryTaper) {
    add("Total Daily Pill Wt (mg)", true,
        [](const ProcessedRow& r) { return fixed(r.pillWeight, 0); });
    add("Pill Wt/Dose (mg)", true,
        [](const ProcessedRow& r) { return fixed(r.pillPerServing, 0); });
  }
  if (setup.useLiquidMethod) {
    add("Total Daily Liquid", true, [](const ProcessedRow& r) { return fixed(r.liquidMl, 2); });
    add("Total Daily ML Removal", true,
        [](const ProcessedRow& r) { return fixed(r.liquidRemove, 2); });
    add("ML Per Dose", true, [](const ProcessedRow& r) { return fixed(r.liquidPerDose, 2); });
  }
  add("% Left", true, [](const ProcessedRow& r) {
    return std::isfinite(r.percentOfOriginal) ? fixedText(r.percentOfOriginal, 1) + "%"
                                              : std::string(kNotAvailable);
  });
  add("Comment", false, [](const ProcessedRow& r) { return oneLine(r.comment); });

  std::string out = layOut(columns);
  if (const std::optional<ScheduleStats> summary = stats(processed)) {
    out += "\n" + fixed(summary->totalSteps, 0) + " steps, " + fixed(summary->totalWeeks, 0) +
           " weeks, " + summary->totalMonths +
           " months, End: " + formatDateDisplay(summary->endDate, setup.dateFormat) + "\n";
  }
  return out;
}

std::string scheduleJson(const Setup& setup, const Rows& rows) {
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  Json json = Json::object();
  json["setup"] = setupToJson(setup);
  Json list = Json::array();
  for (const ProcessedRow& row : processed) list.push_back(processedRowToJson(row, isoDateJson));
  json["rows"] = std::move(list);
  json["stats"] = statsToJson(stats(processed));
  return jsonText(json) + "\n";
}

}  // namespace vuo::cli
