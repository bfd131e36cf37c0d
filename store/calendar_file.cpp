#include "calendar_file.hpp"

#include <cstdio>
#include <map>
#include <vector>

#include "engine/amount_text.hpp"
#include "engine/derived.hpp"
#include "engine/shown_values.hpp"
#include "engine/stored_date.hpp"
#include "ical_content.hpp"
#include "vuo_version.h"

namespace vuo {
namespace {

constexpr std::string_view kProductId = "-//Vuoplan//VUO " VUO_VERSION_TEXT "//EN";

bool twoDigits(std::string_view text, int& value) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return false;
  }
  value = (text[0] - '0') * 10 + (text[1] - '0');
  return true;
}

// YYYYMMDD, the form of a DATE value.
std::string dateValue(CalendarDay day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", day.year, day.month, day.day);
  return buf;
}

// YYYYMMDDTHHMMSSZ: the moment's ISO text without separators or milliseconds.
std::string utcStamp(double moment) {
  std::string iso = isoMomentText(moment);
  if (iso.empty()) iso = isoMomentText(0);  // a clock past the years a stamp can hold
  std::string out;
  for (const char c : iso.substr(0, 19)) {
    if (c != '-' && c != ':') out.push_back(c);
  }
  return out + "Z";
}

// A time of day as a duration from the start of the all-day event, so the
// reminder falls at that time of the step's day in whatever zone the
// calendar is shown.
std::string triggerDuration(ReminderTime time) {
  if (time.hour == 0 && time.minute == 0) return "PT0S";
  std::string out = "PT";
  if (time.hour != 0) out += std::to_string(time.hour) + "H";
  if (time.minute != 0) out += std::to_string(time.minute) + "M";
  return out;
}

// An amount with its unit; the not-available mark alone, never with a unit
// that would make it look measurable.
std::string measure(const std::string& figure, std::string_view unit) {
  return figure == kNotAvailable ? figure : figure + " " + std::string(unit);
}

// A cut never reads as 0 % when it is not one, so a tiny cut is not taken for a hold.
std::string cutLine(double cut, const std::string& shown) {
  if (cut == 0) return "Hold: the same amount as the previous step";
  if (cut < 0) return "Increase: " + cutText(-cut) + " more than the previous step";
  return "Cut: " + shown + " from the previous step";
}

// The cut, what to measure out in the columns the plan shows, the comment:
// each as the table writes it.
std::string description(const Setup& setup, const ProcessedRow& row, const ShownRow& shown) {
  std::string text = cutLine(row.reductionPercent, shown.cut);
  if (setup.showDryTaper) text += "\nPill weight per dose: " + measure(shown.pillPerServing, "mg");
  if (setup.useLiquidMethod) {
    text += '\n';
    text += liquidChangeLabel(shown);
    text += " each day: " + measure(shown.liquidRemove, "ml");
  }
  if (!shown.comment.empty()) text += "\n" + shown.comment;
  return text;
}

// <plan id>-<row id>@vuoplan; a row id met again gets -2, -3, ... after it.
std::string eventUid(std::string_view planId, std::string_view rowId, int repeat) {
  std::string uid(planId);
  uid += '-';
  uid += rowId;
  if (repeat > 1) {
    uid += '-';
    uid += std::to_string(repeat);
  }
  return uid + "@vuoplan";
}

// The file as it grows: one folded content line per property.
class CalendarWriter {
 public:
  void property(std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    appendContentLine(text_, line);
  }
  // A property of type TEXT, escaped.
  void text(std::string_view name, std::string_view value) { property(name, icalText(value)); }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::optional<ReminderTime> readReminderTime(std::string_view text) {
  ReminderTime time;
  if (text.size() != 5 || text[2] != ':' || !twoDigits(text.substr(0, 2), time.hour) ||
      !twoDigits(text.substr(3), time.minute) || time.hour > 23 || time.minute > 59) {
    return std::nullopt;
  }
  return time;
}

std::string calendarText(std::string_view name, const Setup& setup, const Rows& rows,
                         const CalendarOptions& options, const Clock& clock) {
  const std::string stamp = utcStamp(clock.now());
  CalendarWriter out;
  out.property("BEGIN", "VCALENDAR");
  out.property("VERSION", "2.0");
  out.property("PRODID", kProductId);
  out.property("CALSCALE", "GREGORIAN");
  if (!name.empty()) {
    out.text("NAME", name);
    out.text("X-WR-CALNAME", name);  // the name most calendar programs read
  }
  // A file may repeat a row id; each repeat gets its own event all the same.
  std::map<std::string, int> idsSeen;
  const std::vector<ProcessedRow> processed = processedRows(setup, rows);
  const ShownPlan shown = shownPlan(setup, processed);
  for (std::size_t i = 0; i < processed.size(); ++i) {
    const ProcessedRow& row = processed[i];
    if (row.isInitial || !row.date) continue;
    const std::string& id = shown.rows[i].step;
    const int repeat = ++idsSeen[id];
    const std::string step = "Step " + id;
    const std::string daily = measure(shown.rows[i].dose, "mg") + " a day";
    out.property("BEGIN", "VEVENT");
    out.text("UID", eventUid(options.planId, id, repeat));
    out.property("DTSTAMP", stamp);
    out.property("DTSTART;VALUE=DATE", dateValue(*row.date));
    // Without an end an all-day event lasts its one day: the calendar's last day has no next.
    if (const MaybeDay next = addDays(*row.date, 1)) {
      out.property("DTEND;VALUE=DATE", dateValue(*next));
    }
    out.text("SUMMARY", step + ": " + daily);
    out.text("DESCRIPTION", description(setup, row, shown.rows[i]));
    out.property("TRANSP", "TRANSPARENT");  // a step does not make the user busy
    if (options.reminder) {
      out.property("BEGIN", "VALARM");
      out.property("ACTION", "DISPLAY");
      out.text("DESCRIPTION", step + " starts today: " + daily);
      out.property("TRIGGER;RELATED=START", triggerDuration(*options.reminder));
      out.property("END", "VALARM");
    }
    out.property("END", "VEVENT");
  }
  out.property("END", "VCALENDAR");
  return out.take();
}

}  // namespace vuo
