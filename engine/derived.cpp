#include "derived.hpp"

#include <cmath>
#include <limits>

#include "number_format.hpp"
#include "plan_standing.hpp"

namespace vuo {

double daysBetweenDates(const MaybeDay& from, const MaybeDay& to) {
  if (!from || !to) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(daysBetween(*from, *to));
}

double roundHalfUp(double value) {
  const double down = std::floor(value);
  return value - down >= 0.5 ? down + 1 : down;
}

std::vector<ProcessedRow> processedRows(const Setup& setup, const Rows& rows) {
  std::vector<ProcessedRow> out;
  out.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    ProcessedRow p;
    static_cast<Row&>(p) = row;
    p.dosePerServing = row.dose / row.dosesPerDay;
    p.pillPerServing = row.pillWeight / row.dosesPerDay;
    p.liquidMl = setup.initialLiquidMl * row.dose / setup.initialActiveDose;
    p.liquidRemove = setup.initialLiquidMl - p.liquidMl;
    p.liquidPerDose = p.liquidMl / row.dosesPerDay;
    p.percentOfOriginal = row.dose / setup.initialActiveDose * 100;
    p.atJumpDose = !row.isInitial && row.dose <= setup.jumpDose;
    p.daysFromPrev = i == 0 ? 0 : daysBetweenDates(rows[i - 1].date, row.date);
    out.push_back(std::move(p));
  }
  return out;
}

std::optional<ScheduleStats> stats(const std::vector<ProcessedRow>& processed) {
  if (processed.size() < 2) return std::nullopt;
  ScheduleStats s;
  s.totalSteps = static_cast<double>(processed.size() - 1);
  s.totalDays = daysBetweenDates(processed.front().date, processed.back().date);
  s.totalWeeks = roundHalfUp(s.totalDays / 7);
  s.totalMonths = fixedText(s.totalDays / kDaysPerMonth, 1);
  s.endDate = processed.back().date;
  return s;
}

std::vector<ChartPoint> chartData(const std::vector<ProcessedRow>& processed, const Clock& clock) {
  std::vector<ChartPoint> points;
  points.reserve(processed.size());
  for (const ProcessedRow& row : processed) {
    const double dateValue = row.date ? clock.startOfDay(*row.date) : 0;
    points.push_back({row.id, row.dose, dateValue, row.date});
  }
  return points;
}

}  // namespace vuo
