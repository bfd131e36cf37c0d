/*
 * Checks the calendar text made from a plan: an all-day event for a step, its summary and
 * description, an optional reminder and, on request, daily repeating dose events. The tests build
 * a Setup from a start date, let generateRows make the rows, alter some of them and hand the
 * result to calendarText with a fixed clock, which makes DTSTAMP predictable. The first test
 * compares the physical lines, folds included. The later ones read properties through
 * linesStarting, which undoes the folds first, so a moved line break does not disturb them.
 */
#include "store/calendar_file.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/schedule.hpp"
#include "engine/shown_values.hpp"
#include "engine/tests/test_clock.hpp"
#include "vuo_version.h"

namespace vuo {
namespace {

// 2026-03-01T09:05:07.123Z, whatever the computer's zone.
const testing::FixedClock kClock(1772355907123);

// Members other than the start date keep their defaults, so expected figures such as 5.0% cuts and
// steps 14 days apart rest on those defaults.
vuo::Setup setupStarting(const char* date) {
  Setup setup;
  setup.startDate = date;
  return setup;
}

// The content lines with their folds undone.
std::vector<std::string> unfoldedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    // A leading space marks a fold: that one space is dropped and the rest joins the line before,
    // so "si" and " gned" become "signed".
    if (text[start] == ' ') {
      lines.back() += text.substr(start + 1, end - start - 1);
    } else {
      lines.push_back(text.substr(start, end - start));
    }
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// Gives what follows the prefix, in file order. The match is made at the line's start, so "NAME:"
// does not find "X-WR-CALNAME:", but "DESCRIPTION:" would also find an alarm's description; the
// tests that read descriptions therefore set no reminder.
std::vector<std::string> linesStarting(const std::string& text, std::string_view prefix) {
  std::vector<std::string> found;
  for (const std::string& line : unfoldedLines(text)) {
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

TEST(CalendarText, WritesOneAllDayEventPerStep) {
  const vuo::Setup setup = setupStarting("2026-03-01");
  Rows rows = *generateRows(setup);
  // Keeps the Initial row, which gets no event, and steps 1 and 2.
  rows.resize(3);
  rows[2].comment = "Ask Dr. Lee, Tue; bring the log\n\xE2\x80\xAEsigned";  // with an RTL override
  const std::string text =
      calendarText("My plan", setup, rows, {"k3x9", ReminderTime{8, 30}}, kClock);
  // Split by hand rather than with unfoldedLines, so that the place of a fold is part of the
  // comparison.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // A folded line holds 75 bytes, a continuation's leading space counted. DTEND is the day after
  // the event because iCalendar's end is exclusive. The comma, semicolon and line break of the
  // comment come out escaped, and the override character is gone.
  const std::vector<std::string> expected = {
      "BEGIN:VCALENDAR",
      "VERSION:2.0",
      "PRODID:-//Vuoplan//VUO " VUO_VERSION_TEXT "//EN",
      "CALSCALE:GREGORIAN",
      "NAME:My plan",
      "X-WR-CALNAME:My plan",
      "BEGIN:VEVENT",
      "UID:k3x9-1@vuoplan",
      "DTSTAMP:20260301T090507Z",
      "DTSTART;VALUE=DATE:20260301",
      "DTEND;VALUE=DATE:20260302",
      "SUMMARY:Step 1: 7.13 mg a day",
      "DESCRIPTION:Cut: 5.0% from the previous step\\nPill weight per dose: 95 mg\\n",
      " Liquid to remove each day: 15.00 ml\\n← First cut",
      "TRANSP:TRANSPARENT",
      "BEGIN:VALARM",
      "ACTION:DISPLAY",
      "DESCRIPTION:Step 1 starts today: 7.13 mg a day",
      "TRIGGER;RELATED=START:PT8H30M",
      "END:VALARM",
      "END:VEVENT",
      "BEGIN:VEVENT",
      "UID:k3x9-2@vuoplan",
      "DTSTAMP:20260301T090507Z",
      "DTSTART;VALUE=DATE:20260315",
      "DTEND;VALUE=DATE:20260316",
      "SUMMARY:Step 2: 6.77 mg a day",
      "DESCRIPTION:Cut: 5.0% from the previous step\\nPill weight per dose: 90 mg\\n",
      " Liquid to remove each day: 29.25 ml\\nAsk Dr. Lee\\, Tue\\; bring the log\\nsi",
      " gned",
      "TRANSP:TRANSPARENT",
      "BEGIN:VALARM",
      "ACTION:DISPLAY",
      "DESCRIPTION:Step 2 starts today: 6.77 mg a day",
      "TRIGGER;RELATED=START:PT8H30M",
      "END:VALARM",
      "END:VEVENT",
      "END:VCALENDAR",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(start, text.size());
}

TEST(CalendarText, LeavesOutStepsWithoutADateAndKeepsRepeatedIdsApart) {
  const vuo::Setup setup = setupStarting("9999-12-30");
  // The rows start on another day than the setup, which shows that event dates are taken from the
  // rows.
  Rows rows = *generateRows(setupStarting("2026-03-01"));
  rows.resize(4);
  rows[1].date = std::nullopt;
  rows[3].id = 2;  // repeated, as a file may hold it
  rows[3].date = CalendarDay{9999, 12, 31};
  const std::string text = calendarText("", setup, rows, {}, kClock);
  // Empty options give the stem "plan". Step 1 has no date and so no event; the second row with id
  // 2 gets "-2" added, since calendars treat events with the same UID as one.
  EXPECT_EQ(linesStarting(text, "UID:"),
            (std::vector<std::string>{"plan-2@vuoplan", "plan-2-2@vuoplan"}));
  EXPECT_EQ(linesStarting(text, "DTSTART;VALUE=DATE:"),
            (std::vector<std::string>{"20260315", "99991231"}));
  // The calendar's last day has no next day: the event lasts its one day without an end.
  EXPECT_EQ(linesStarting(text, "DTEND;VALUE=DATE:"), std::vector<std::string>{"20260316"});
  EXPECT_TRUE(linesStarting(text, "NAME:").empty());
  EXPECT_TRUE(linesStarting(text, "BEGIN:VALARM").empty());
  EXPECT_EQ(calendarText("Empty", setup, {}, {}, kClock).find("VEVENT"), std::string::npos);
}

TEST(CalendarText, DescribesHoldsIncreasesAndOnlyTheShownColumns) {
  struct CutCase {
    double cut;
    const char* line;
  };
  const CutCase cases[] = {
      {5, "Cut: 5.0% from the previous step"},
      {0.04, "Cut: 0.04% from the previous step"},  // never a 0 % that reads as a hold
      {100, "Cut: 100.0% from the previous step"},
      {0, "Hold: the same amount as the previous step"},
      {-12.5, "Increase: 12.5% more than the previous step"},
  };
  vuo::Setup setup = setupStarting("2026-03-01");
  // With both methods off the pill weight and liquid lines disappear, leaving the change line
  // alone to compare.
  setup.showDryTaper = false;
  setup.useLiquidMethod = false;
  for (const CutCase& c : cases) {
    Rows rows = *generateRows(setup);
    rows.resize(2);
    rows[1].reductionPercent = c.cut;
    // Step 1 is generated with the comment "← First cut", which would otherwise end the
    // description.
    rows[1].comment = "";
    // The cut was written straight into the row, so the amounts that depend on it are worked out
    // again from row 1.
    rows = recalculateFromRow(1, rows, setup);
    EXPECT_EQ(linesStarting(calendarText("", setup, rows, {}, kClock), "DESCRIPTION:"),
              std::vector<std::string>{c.line});
  }
  // Values without a finite result read as not available, without a unit.
  setup.useLiquidMethod = true;
  Rows rows = *generateRows(setup);
  rows.resize(2);
  // Zeroed after the rows were made: the cut text still comes from the row, while the liquid
  // figure has no finite result.
  setup.initialActiveDose = 0;
  EXPECT_EQ(linesStarting(calendarText("", setup, rows, {}, kClock), "DESCRIPTION:"),
            std::vector<std::string>{
                "Cut: 5.0% from the previous step\\nLiquid to remove each day: n/a\\n← First cut"});
}

// A reminder set from the calendar weighs what the printed plan says: every
// figure of every event is the table's text for that step.
TEST(CalendarText, EveryFigureIsTheTablesFigureForThatStep) {
  for (const double rate : {5.0, 2.5, 0.04}) {
    vuo::Setup setup = setupStarting("2026-03-01");
    setup.defaultRate = rate;
    const std::vector<ProcessedRow> processed = processedRows(setup, *generateRows(setup));
    const ShownPlan shown = shownPlan(setup, processed);
    const std::string text = calendarText("", setup, *generateRows(setup), {}, kClock);
    const std::vector<std::string> summaries = linesStarting(text, "SUMMARY:");
    const std::vector<std::string> descriptions = linesStarting(text, "DESCRIPTION:");
    // Stops here on a mismatch, because the loop pairs row i with event i - 1, the Initial row
    // having none.
    ASSERT_EQ(summaries.size(), processed.size() - 1) << rate;
    for (std::size_t i = 1; i < processed.size(); ++i) {
      const ShownRow& row = shown.rows[i];
      EXPECT_EQ(summaries[i - 1], "Step " + row.step + ": " + row.dose + " mg a day") << rate;
      const std::string expected = "Cut: " + row.cut + " from the previous step" +
                                   "\\nPill weight per dose: " + row.pillPerServing + " mg" +
                                   "\\nLiquid to remove each day: " + row.liquidRemove + " ml";
      // Compares the beginning only, as a step's comment may follow the figures.
      EXPECT_TRUE(descriptions[i - 1].starts_with(expected))
          << rate << " step " << i << ": " << descriptions[i - 1];
    }
  }
}

TEST(CalendarText, RemindsAtTheTimeOfTheStepsDay) {
  struct TriggerCase {
    const char* time;
    const char* trigger;
  };
  // A part that is zero is left out, as in PT8H and PT5M, but midnight still needs one part and
  // becomes PT0S.
  const TriggerCase cases[] = {
      {"00:00", "PT0S"}, {"08:00", "PT8H"}, {"00:05", "PT5M"}, {"23:59", "PT23H59M"}};
  const vuo::Setup setup = setupStarting("2026-03-01");
  const Rows rows = *generateRows(setup);
  for (const TriggerCase& c : cases) {
    const std::optional<ReminderTime> time = readReminderTime(c.time);
    ASSERT_TRUE(time) << c.time;
    const std::string text = calendarText("", setup, rows, {"plan", time}, kClock);
    const std::vector<std::string> triggers = linesStarting(text, "TRIGGER;RELATED=START:");
    EXPECT_EQ(triggers.size(), rows.size() - 1);
    EXPECT_EQ(triggers.front(), c.trigger);
  }
  // The form is strictly two digits, a colon and two digits, up to 23:59, without signs or spaces
  // around it.
  for (const char* refused : {"24:00", "08:60", "8:00", "08:0", "0800", "08:00 ", " 08:00", "",
                              "-1:00", "+8:00", "08.00", "ab:cd"}) {
    EXPECT_EQ(readReminderTime(refused), std::nullopt) << refused;
  }
  EXPECT_EQ(readReminderTime("23:59"), (ReminderTime{23, 59}));
}

// A step's doses get as many events as it has dose times, the first doses
// of the day; a step of more doses than times names its count all the same.
TEST(CalendarText, DoseEventsForTheStepsDosesThatHaveATime) {
  vuo::Setup setup = setupStarting("2026-03-01");
  setup.doseTimes = "08:00, 14:00";
  Rows rows = *generateRows(setup);
  // Step 3 becomes the last row, so its dose event below repeats once instead of 14 times.
  rows.resize(4);
  rows[2].dosesPerDay = 3;
  rows[3].dosesPerDay = 1;
  CalendarOptions options{"p", std::nullopt, true};
  const std::string text = calendarText("", setup, rows, options, kClock);
  // The dose events number the smaller of doses and times: step 2 has three doses but two times,
  // so two events; step 3 has one dose, so one.
  EXPECT_EQ(linesStarting(text, "UID:"),
            (std::vector<std::string>{"p-1@vuoplan", "p-1-dose1@vuoplan", "p-1-dose2@vuoplan",
                                      "p-2@vuoplan", "p-2-dose1@vuoplan", "p-2-dose2@vuoplan",
                                      "p-3@vuoplan", "p-3-dose1@vuoplan"}));
  // Step events and dose events share this list in file order: index 5 is step 2's second dose,
  // 6.76875 / 3 = 2.25625 mg, and index 7 is step 3's single dose.
  const std::vector<std::string> summaries = linesStarting(text, "SUMMARY:");
  // 6.76875 mg in three doses, 6.4303125 mg in one.
  EXPECT_EQ(summaries[5], "Take 2.26 mg \u2014 step 2\\, dose 2 of 3");
  EXPECT_EQ(summaries[7], "Take 6.43 mg \u2014 step 3\\, dose 1 of 1");
  // The colon straight after DTSTART picks the timed dose events, as all-day ones carry
  // ";VALUE=DATE". The times have no zone suffix, so they are local wherever the calendar is read.
  EXPECT_EQ(linesStarting(text, "DTSTART:"),
            (std::vector<std::string>{"20260301T080000", "20260301T140000", "20260315T080000",
                                      "20260315T140000", "20260329T080000"}));
  // Until the next step's date; the last step its one day.
  EXPECT_EQ(
      linesStarting(text, "RRULE:"),
      (std::vector<std::string>{"FREQ=DAILY;COUNT=14", "FREQ=DAILY;COUNT=14", "FREQ=DAILY;COUNT=14",
                                "FREQ=DAILY;COUNT=14", "FREQ=DAILY;COUNT=1"}));
  // The all-day step events do not repeat, so without dose events no RRULE remains.
  options.doses = false;
  EXPECT_EQ(linesStarting(calendarText("", setup, rows, options, kClock), "RRULE:").size(), 0u);
}

}  // namespace
}  // namespace vuo
