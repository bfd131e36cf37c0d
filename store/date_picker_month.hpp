// The month a date picker draws, as the interface takes it: the days with
// their numbers and spoken names, today marked, and the days its keys move
// to, all as the core counts them (engine/calendar_month.hpp).
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/calendar_day.hpp"
#include "fields.hpp"

namespace vuo {

// A cell of the month: a day of it, or an empty cell (no isoDate) before
// its first day or after its last.
struct PickerDay {
  std::string isoDate;
  std::string dayText;  // "14"
  std::string label;    // "Thursday 14 May 2026"
  bool isToday = false;

  static constexpr std::string_view typeName = "PickerDay";
  static constexpr auto fields() {
    using D = PickerDay;
    return std::tuple{field("isoDate", &D::isoDate), field("dayText", &D::dayText),
                      field("label", &D::label), field("isToday", &D::isToday)};
  }
};

struct PickerWeekday {
  std::string name;       // "Monday"
  std::string shortName;  // "Mo"

  static constexpr std::string_view typeName = "PickerWeekday";
  static constexpr auto fields() {
    return std::tuple{field("name", &PickerWeekday::name),
                      field("shortName", &PickerWeekday::shortName)};
  }
};

// The days (YYYY-MM-DD) the keys move to from the focused day.
struct PickerMoves {
  std::string previousDay;
  std::string nextDay;
  std::string previousWeek;
  std::string nextWeek;
  std::string weekStart;
  std::string weekEnd;
  std::string previousMonth;
  std::string nextMonth;
  std::string previousYear;
  std::string nextYear;

  static constexpr std::string_view typeName = "PickerMoves";
  static constexpr auto fields() {
    using M = PickerMoves;
    return std::tuple{field("previousDay", &M::previousDay),     field("nextDay", &M::nextDay),
                      field("previousWeek", &M::previousWeek),   field("nextWeek", &M::nextWeek),
                      field("weekStart", &M::weekStart),         field("weekEnd", &M::weekEnd),
                      field("previousMonth", &M::previousMonth), field("nextMonth", &M::nextMonth),
                      field("previousYear", &M::previousYear),   field("nextYear", &M::nextYear)};
  }
};

struct PickerMonth {
  std::string focusedIso;  // the day the keys are on
  std::string title;       // "May 2026"
  std::vector<PickerWeekday> weekdays;
  std::vector<std::vector<PickerDay>> weeks;  // seven cells each, Monday first
  PickerMoves moves;

  static constexpr std::string_view typeName = "PickerMonth";
  static constexpr auto fields() {
    using M = PickerMonth;
    return std::tuple{field("focusedIso", &M::focusedIso), field("title", &M::title),
                      field("weekdays", &M::weekdays), field("weeks", &M::weeks),
                      field("moves", &M::moves)};
  }
};

// The month of `focused`, with `today` marked.
PickerMonth pickerMonth(CalendarDay focused, CalendarDay today);

}  // namespace vuo
