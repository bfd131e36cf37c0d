#include "shown_values.hpp"

#include <cmath>

#include "amount_text.hpp"
#include "date_format.hpp"
#include "number_format.hpp"
#include "number_reading.hpp"

namespace vuo {
namespace {

std::string percentText(double value) {
  return std::isfinite(value) ? figureText(value, 1) + "%" : std::string(kNotAvailable);
}

// One amount of every row, by the amount rule of a column.
template <class Member>
std::vector<std::string> column(const std::vector<ProcessedRow>& rows, Member member,
                                int minDecimals) {
  std::vector<double> values;
  values.reserve(rows.size());
  for (const ProcessedRow& row : rows) values.push_back(row.*member);
  return amountColumn(values, minDecimals);
}

}  // namespace

std::string shownDate(const MaybeDay& day, std::string_view dateFormat) {
  return day ? formatDateDisplay(day, dateFormat) : std::string(kNoValue);
}

std::vector<ShownRow> shownRows(const std::vector<ProcessedRow>& rows,
                                std::string_view dateFormat) {
  const auto dose = column(rows, &ProcessedRow::dose, 2);
  const auto dosePerServing = column(rows, &ProcessedRow::dosePerServing, 2);
  const auto pillWeight = column(rows, &ProcessedRow::pillWeight, 0);
  const auto pillPerServing = column(rows, &ProcessedRow::pillPerServing, 0);
  const auto liquidMl = column(rows, &ProcessedRow::liquidMl, 2);
  const auto liquidRemove = column(rows, &ProcessedRow::liquidRemove, 2);
  const auto liquidPerDose = column(rows, &ProcessedRow::liquidPerDose, 2);
  std::vector<ShownRow> out;
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ProcessedRow& row = rows[i];
    out.push_back({
        .date = shownDate(row.date, dateFormat),
        .dayName = getDayName(row.date),
        .cut = row.isInitial ? std::string(kNoValue) : percentText(row.reductionPercent),
        .dose = dose[i],
        .dosesPerDay = figureText(row.dosesPerDay, 0),
        .dosePerServing = dosePerServing[i],
        .pillWeight = pillWeight[i],
        .pillPerServing = pillPerServing[i],
        .liquidMl = liquidMl[i],
        .liquidRemove = liquidRemove[i],
        .liquidPerDose = liquidPerDose[i],
        .percentLeft = percentText(row.percentOfOriginal),
    });
  }
  return out;
}

ShownSummary shownSummary(const ScheduleStats& stats, std::string_view dateFormat) {
  const bool counted = std::isfinite(stats.totalDays);
  return {
      .steps = numberText(stats.totalSteps),
      .weeks = counted ? numberText(stats.totalWeeks) : std::string(kNoValue),
      .months = counted ? stats.totalMonths : std::string(kNoValue),
      .endDate = shownDate(stats.endDate, dateFormat),
  };
}

}  // namespace vuo
