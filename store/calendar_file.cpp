#include "calendar_file.hpp"

#include <cstdio>
#include <map>
#include <vector>

#include "engine/amount_text.hpp"
#include "engine/derived.hpp"
#include "engine/number_format.hpp"
#include "engine/setup_lists.hpp"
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

// <plan id>-<row id>[-<repeat>][-dose<k>]@vuoplan; a row id met again gets
// -2, -3, ... after it.
std::string eventUid(std::string_view planId, std::string_view rowId, int repeat, int dose = 0) {
  std::string uid(planId);
  uid += '-';
  uid += rowId;
  if (repeat > 1) {
    uid += '-';
    uid += std::to_string(repeat);
  }
  if (dose > 0) uid += "-dose" + std::to_string(dose);
  return uid + "@vuoplan";
}

// YYYYMMDDTHHMMSS without a zone: a floating local time.
std::string localTimeValue(CalendarDay day, int minutes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "T%02d%02d00", minutes / 60, minutes % 60);
  return dateValue(day) + buf;
}

// What one dose is, in every form the plan measures it out.
std::string doseDescription(const Setup& setup, const ShownRow& shown) {
  std::string text = "Amount per dose: " + measure(shown.dosePerServing, "mg");
  if (!shown.tablets.empty()) text += "\nTablets: " + shown.tablets;
  if (setup.showDryTaper) text += "\nPill weight per dose: " + measure(shown.pillPerServing, "mg");
  if (setup.useLiquidMethod) text += "\nLiquid per dose: " + measure(shown.liquidPerDose, "ml");
  return text;
}

// The file as it grows: one folded content line per property.
class CalendarWriter {
 public:
  explicit CalendarWriter(std::string stamp) : stamp_(std::move(stamp)) {}
  // DTSTAMP of every event: the moment the file is made.
  const std::string& stamp() const { return stamp_; }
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
  std::string stamp_;
  std::string text_;
};

// The events of the doses of the step at `position`: one per dose time, each
// repeated daily over the step's days.
void doseEvents(CalendarWriter& out, const Setup& setup, const Rows& rows, std::size_t position,
                const ShownRow& shown, std::string_view planId, int repeat) {
  const Row& row = rows[position];
  const double days =
      position + 1 < rows.size() ? daysBetweenDates(row.date, rows[position + 1].date) : 1;
  if (!(days >= 1) || !(row.dosesPerDay >= 1)) return;
  const std::vector<int> times = minutesOf(setup.doseTimes);
  const auto doses = static_cast<std::size_t>(row.dosesPerDay);
  const std::string stamp = out.stamp();
  const std::string take = "Take " + measure(shown.dosePerServing, "mg");
  for (std::size_t k = 0; k < times.size() && k < doses; ++k) {
    const std::string which = "step " + shown.step + ", dose " + std::to_string(k + 1) + " of " +
                              numberText(static_cast<double>(doses));
    out.property("BEGIN", "VEVENT");
    out.text("UID", eventUid(planId, shown.step, repeat, static_cast<int>(k + 1)));
    out.property("DTSTAMP", stamp);
    out.property("DTSTART", localTimeValue(*row.date, times[k]));
    out.property("DURATION", "PT15M");
    out.property("RRULE", "FREQ=DAILY;COUNT=" + numberText(days));
    out.text("SUMMARY", take + " \u2014 " + which);
    out.text("DESCRIPTION", doseDescription(setup, shown));
    out.property("TRANSP", "TRANSPARENT");
    out.property("BEGIN", "VALARM");
    out.property("ACTION", "DISPLAY");
    out.text("DESCRIPTION", take + " (" + which + ")");
    out.property("TRIGGER", "PT0S");
    out.property("END", "VALARM");
    out.property("END", "VEVENT");
  }
}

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
  CalendarWriter out(utcStamp(clock.now()));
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
    out.property("DTSTAMP", out.stamp());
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
    if (options.doses) doseEvents(out, setup, rows, i, shown.rows[i], options.planId, repeat);
  }
  out.property("END", "VCALENDAR");
  return out.take();
}

}  // namespace vuo
