// The calendar file (.ics, RFC 5545): one all-day event per step of a plan,
// so the day each step begins reaches the calendars a user carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ports/clock.hpp"
#include "engine/row.hpp"
#include "engine/setup.hpp"

namespace vuo {

// A time of day for a step's reminder.
struct ReminderTime {
  int hour = 8;    // 0..23
  int minute = 0;  // 0..59

  bool operator==(const ReminderTime&) const = default;
};

// Exactly "HH:MM" from 00:00 to 23:59; none for anything else.
std::optional<ReminderTime> readReminderTime(std::string_view text);

struct CalendarOptions {
  // Events are named "<planId>-<row id>@vuoplan", so a newer export of the
  // same plan updates the events of an earlier one instead of doubling them.
  std::string planId = "plan";
  // A reminder at this time of each step's day; none for no reminders.
  std::optional<ReminderTime> reminder;
  // Beside the step's event, one per dose time of the plan (doseTimes): at
  // that time of day, repeated daily over the step's days, with a reminder.
  bool doses = false;
};

// The calendar of a plan named `name`: one event per step row with a date
// (the Initial row left out), and with `doses` one per step and dose time
// (the step's first doses, as many as it has times), stamped with the
// clock's current moment. A dose's time is floating local time: 08:00 stays
// 08:00 wherever the user is, and across a change of daylight-saving time.
// A step's doses repeat until the next step's date; the last step's, on its
// one day.
std::string calendarText(std::string_view name, const Setup& setup, const Rows& rows,
                         const CalendarOptions& options, const Clock& clock);

}  // namespace vuo
