/*
 * Turns the core's calendar results for one focused day into ready display text, so that the
 * interface can draw the cells and look up a key's target day without counting dates itself.
 */
#include "date_picker_month.hpp"

#include "engine/calendar_month.hpp"

namespace vuo {

PickerMonth pickerMonth(CalendarDay focused, CalendarDay today) {
  PickerMonth out;
  out.focusedIso = isoText(focused);
  out.title = monthTitle(focused);
  for (const std::string_view name : kWeekdaysFromMonday) {
    out.weekdays.push_back({std::string(name), std::string(name.substr(0, 2))});
  }
  for (const auto& week : monthWeeks(focused)) {
    std::vector<PickerDay>& cells = out.weeks.emplace_back();
    for (const MaybeDay& day : week) {
      if (!day) {
        // A default cell still takes its place in the row, so the days after it stay under their
        // own weekday.
        cells.emplace_back();
        continue;
      }
      cells.push_back({isoText(*day), std::to_string(day->day), spokenDay(*day), *day == today});
    }
  }
  const MonthMoves moves = monthMoves(focused);
  out.moves = {isoText(moves.previousDay),   isoText(moves.nextDay),   isoText(moves.previousWeek),
               isoText(moves.nextWeek),      isoText(moves.weekStart), isoText(moves.weekEnd),
               isoText(moves.previousMonth), isoText(moves.nextMonth), isoText(moves.previousYear),
               isoText(moves.nextYear)};
  return out;
}

}  // namespace vuo
