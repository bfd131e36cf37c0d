// The values the planner hands to the interface for the taper companion:
// Today, the check-ins, the "How it went" chart and the visit pack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/check_in.hpp"
#include "engine/plan_day.hpp"
#include "fields.hpp"
#include "planner_types.hpp"

namespace vuo {

// One line of Today's amounts: "Today's amount", "Pill weight per dose",
// "Liquid to remove" or "Liquid to add", "Liquid per dose"; with the mark of
// a step the user's tool measures coarsely or not at all.
struct TodayAmount {
  std::string label;
  std::string value;  // "6.77 mg a day, 2 doses of 3.38 mg"
  std::optional<StepCheck> check;
  std::string markText;  // "⚠ coarse", "✖ not measurable"; empty for none
  std::string note;      // why it is marked

  static constexpr std::string_view typeName = "TodayAmount";
  static constexpr auto fields() {
    using T = TodayAmount;
    return std::tuple{field("label", &T::label), field("value", &T::value),
                      field("check", &T::check), field("markText", &T::markText),
                      field("note", &T::note)};
  }
};

// Where today falls in the open plan, in words, and what Today offers.
struct TodayView {
  std::string isoDate;
  std::string dateText;  // in the plan's date format
  PlanDayPlace place = PlanDayPlace::NoSteps;
  // "Step 12 of 53, day 5 of 14"; "The first cut is on …"; "The plan ended on …".
  std::string headline;
  double position = 0;       // the row in effect
  double nextPosition = -1;  // the next step's row, -1 without one
  // "Next cut on 15th Mar 2026: 6.77 mg a day", a hold or an increase named
  // as such; empty without a next step.
  std::string nextStepText;
  // On the last day and after it: what the end is, or why the schedule stops
  // above the jump dose.
  std::string endText;
  std::vector<TodayAmount> amounts;
  // The pace of the step in effect where it is faster than the guidance.
  std::optional<PaceCheck> paceCheck;
  std::string paceNote;
  // The hold offered where symptoms rose since the step began: what the
  // check-ins show ("Since step 2 began your ratings rose: anxiety from 2.4
  // to 5.7 …"); what pressing does is holdPreview's.
  bool holdOffered = false;
  std::string holdSeenText;
  // Continuing from the amount taken on the last days: what the check-ins
  // show, what pressing does, and the button.
  bool continueOffered = false;
  std::string continueSeenText;
  std::string continueEffectText;
  std::string continueButtonText;  // "Continue from 6.6 mg"

  static constexpr std::string_view typeName = "TodayView";
  static constexpr auto fields() {
    using T = TodayView;
    return std::tuple{field("isoDate", &T::isoDate),
                      field("dateText", &T::dateText),
                      field("place", &T::place),
                      field("headline", &T::headline),
                      field("position", &T::position),
                      field("nextPosition", &T::nextPosition),
                      field("nextStepText", &T::nextStepText),
                      field("endText", &T::endText),
                      field("amounts", &T::amounts),
                      field("paceCheck", &T::paceCheck),
                      field("paceNote", &T::paceNote),
                      field("holdOffered", &T::holdOffered),
                      field("holdSeenText", &T::holdSeenText),
                      field("continueOffered", &T::continueOffered),
                      field("continueSeenText", &T::continueSeenText),
                      field("continueEffectText", &T::continueEffectText),
                      field("continueButtonText", &T::continueButtonText)};
  }
};

// A day typed in a date field: in the plan's format, the long form or as
// YYYY-MM-DD.
struct DayEntry {
  std::string isoDate;   // empty when the text names no day
  std::string dateText;  // in the plan's format
  std::string message;   // how to type a day, when the text names none

  static constexpr std::string_view typeName = "DayEntry";
  static constexpr auto fields() {
    using D = DayEntry;
    return std::tuple{field("isoDate", &D::isoDate), field("dateText", &D::dateText),
                      field("message", &D::message)};
  }
};

// What the check-in form says of the day it is for.
// One dose of a day, to tick off when it is taken.
struct DoseOfDay {
  double number = 1;     // 1 for the day's first dose
  std::string timeText;  // "08:00", the plan's dose time; empty without one
  // "Dose 1 at 08:00: 3.56 mg (1½ × 2 mg + 1 × 0.5 mg)", in every form the
  // plan measures it out.
  std::string label;

  static constexpr std::string_view typeName = "DoseOfDay";
  static constexpr auto fields() {
    using D = DoseOfDay;
    return std::tuple{field("number", &D::number), field("timeText", &D::timeText),
                      field("label", &D::label)};
  }
};

struct CheckInDay {
  std::string isoDate;
  std::string dateText;        // in the plan's format
  std::string stepText;        // "Step 12", "After the end"
  std::string plannedText;     // "6.77 mg", "nothing, the plan ended on …"
  std::string asPlannedLabel;  // "As planned (6.77 mg)"
  // The day's doses, none once the plan has ended; and the amount typed for
  // a check-in of k of them ticked, for k from 0 to all of them.
  std::vector<DoseOfDay> doses;
  std::vector<std::string> amountForDoses;

  static constexpr std::string_view typeName = "CheckInDay";
  static constexpr auto fields() {
    using D = CheckInDay;
    return std::tuple{field("isoDate", &D::isoDate),
                      field("dateText", &D::dateText),
                      field("stepText", &D::stepText),
                      field("plannedText", &D::plannedText),
                      field("asPlannedLabel", &D::asPlannedLabel),
                      field("doses", &D::doses),
                      field("amountForDoses", &D::amountForDoses)};
  }
};

// Holding the step in effect some days longer, before it is pressed.
struct HoldPreview {
  bool possible = false;
  std::string buttonText;  // "Hold this step for 7 more days"
  // "Step 2 then lasts until 4th Apr 2026 instead of 28th Mar 2026; every
  // later step moves 7 days, and the plan ends on … instead of …."
  std::string effectText;

  static constexpr std::string_view typeName = "HoldPreview";
  static constexpr auto fields() {
    using H = HoldPreview;
    return std::tuple{field("possible", &H::possible), field("buttonText", &H::buttonText),
                      field("effectText", &H::effectText)};
  }
};

struct SymptomRating {
  std::string symptom;
  double value = 0;

  static constexpr std::string_view typeName = "SymptomRating";
  static constexpr auto fields() {
    return std::tuple{field("symptom", &SymptomRating::symptom),
                      field("value", &SymptomRating::value)};
  }
};

// One day's check-in as the views show and edit it.
struct CheckInView {
  std::string date;      // YYYY-MM-DD
  std::string dateText;  // in the plan's date format
  std::string stepText;  // "Step 12", "Before the first cut", "After the end"
  DoseTaken taken = DoseTaken::AsPlanned;
  std::string amountEntry;  // the amount taken as the form shows it; empty unless "amount"
  std::string plannedText;  // "7.13 mg"
  std::string takenText;    // "7.13 mg (as planned)", "7 mg", "Skipped"
  std::vector<SymptomRating> ratings;  // in the order of the symptom list
  std::optional<double> sleepHours;
  std::string sleepText;  // "7.5 h"; "—" without
  std::string note;
  // The day in a line, as a step's diary lists it: "6.5 mg, anxiety 4, slept 7.5 h".
  std::string summaryText;
  std::vector<double> dosesTicked;  // the doses ticked off, by number

  static constexpr std::string_view typeName = "CheckInView";
  static constexpr auto fields() {
    using C = CheckInView;
    return std::tuple{field("date", &C::date),
                      field("dateText", &C::dateText),
                      field("stepText", &C::stepText),
                      field("taken", &C::taken),
                      field("amountEntry", &C::amountEntry),
                      field("plannedText", &C::plannedText),
                      field("takenText", &C::takenText),
                      field("ratings", &C::ratings),
                      field("sleepHours", &C::sleepHours),
                      field("sleepText", &C::sleepText),
                      field("note", &C::note),
                      field("summaryText", &C::summaryText),
                      field("dosesTicked", &C::dosesTicked)};
  }
};

struct CheckInsView {
  std::vector<std::string> symptoms;  // the plan's list
  std::vector<std::string> choices;   // the symptoms offered for choosing
  double mostSymptoms = 0;            // how many a plan rates at most
  std::vector<CheckInView> entries;   // newest first
  // The newest days the list under the form shows, and what it says of the
  // others ("6 earlier days are not listed: …"); empty when it shows all.
  double listed = 0;
  std::string notListedText;

  static constexpr std::string_view typeName = "CheckInsView";
  static constexpr auto fields() {
    using V = CheckInsView;
    return std::tuple{field("symptoms", &V::symptoms),
                      field("choices", &V::choices),
                      field("mostSymptoms", &V::mostSymptoms),
                      field("entries", &V::entries),
                      field("listed", &V::listed),
                      field("notListedText", &V::notListedText)};
  }
};

// The check-ins of the days one step's amount is held, oldest first.
struct StepCheckIns {
  std::vector<CheckInView> entries;

  static constexpr std::string_view typeName = "StepCheckIns";
  static constexpr auto fields() { return std::tuple{field("entries", &StepCheckIns::entries)}; }
};

// One day of the "How it went" chart: the plan's amount, the amount taken
// and each symptom's rating and 7-day average, in the order of the symptom
// list; NaN where there is none.
struct DayPoint {
  double dateValue = 0;  // local midnight in ms
  std::string dateText;
  double plannedMg = 0;
  std::string plannedText;  // as the check-in list writes it; "—" without
  double takenMg = 0;       // NaN when skipped or without a check-in
  bool skipped = false;
  bool hasCheckIn = false;
  bool stepStarts = false;  // a step begins on this day
  std::string stepText;     // "Step 12 begins" on such a day
  std::vector<double> ratings;
  std::vector<double> averages;
  std::vector<std::string> averageTexts;  // one decimal; empty where there is none
  // Each symptom's rating and average in words: "4 (7-day average 3.2)",
  // "— (7-day average 3.2)"; empty where the day has neither.
  std::vector<std::string> symptomTexts;
  std::string takenText;
  std::string note;

  static constexpr std::string_view typeName = "DayPoint";
  static constexpr auto fields() {
    using D = DayPoint;
    return std::tuple{field("dateValue", &D::dateValue),
                      field("dateText", &D::dateText),
                      field("plannedMg", &D::plannedMg),
                      field("plannedText", &D::plannedText),
                      field("takenMg", &D::takenMg),
                      field("skipped", &D::skipped),
                      field("hasCheckIn", &D::hasCheckIn),
                      field("stepStarts", &D::stepStarts),
                      field("stepText", &D::stepText),
                      field("ratings", &D::ratings),
                      field("averages", &D::averages),
                      field("averageTexts", &D::averageTexts),
                      field("symptomTexts", &D::symptomTexts),
                      field("takenText", &D::takenText),
                      field("note", &D::note)};
  }
};

// The days of "How it went", with the symptoms their ratings follow, and
// what the drawing shows in words.
struct CompanionChart {
  std::vector<std::string> symptoms;
  std::vector<DayPoint> days;
  std::string summaryText;

  static constexpr std::string_view typeName = "CompanionChart";
  static constexpr auto fields() {
    return std::tuple{field("symptoms", &CompanionChart::symptoms),
                      field("days", &CompanionChart::days),
                      field("summaryText", &CompanionChart::summaryText)};
  }
};

// A week of the visit pack: each symptom's average that week ("—" without
// ratings), in the order of the symptom list.
struct WeekAverages {
  std::string weekText;  // "1st Mar 2026 – 7th Mar 2026"
  std::vector<std::string> averages;

  static constexpr std::string_view typeName = "WeekAverages";
  static constexpr auto fields() {
    return std::tuple{field("weekText", &WeekAverages::weekText),
                      field("averages", &WeekAverages::averages)};
  }
};

// What the visit pack adds to the prescriber summary for a date range.
struct VisitPack {
  std::string fromIso;
  std::string toIso;
  std::string rangeText;  // "1st Jan 2026 – 26th Feb 2026"
  std::vector<std::string> symptoms;
  std::vector<WeekAverages> weeks;
  // Steps begun in the range that keep the amount or hold it longer than
  // the plan's interval, and those that raise it, as the prescriber
  // summary says them.
  std::vector<std::string> holdNotes;
  std::vector<std::string> increaseNotes;
  // "3rd Feb 2026: skipped", "4th Feb 2026: 7 mg instead of 7.13 mg";
  // an amount that reads as the plan's is none.
  std::vector<std::string> doseNotes;
  double checkInCount = 0;
  std::string checkInCountText;  // "3 daily check-ins", "1 daily check-in"
  // "No check-ins were made between … and …" when none were; else empty.
  std::string noCheckInsText;
  std::vector<DayPoint> days;  // the chart's days within the range

  static constexpr std::string_view typeName = "VisitPack";
  static constexpr auto fields() {
    using V = VisitPack;
    return std::tuple{field("fromIso", &V::fromIso),
                      field("toIso", &V::toIso),
                      field("rangeText", &V::rangeText),
                      field("symptoms", &V::symptoms),
                      field("weeks", &V::weeks),
                      field("holdNotes", &V::holdNotes),
                      field("increaseNotes", &V::increaseNotes),
                      field("doseNotes", &V::doseNotes),
                      field("checkInCount", &V::checkInCount),
                      field("checkInCountText", &V::checkInCountText),
                      field("noCheckInsText", &V::noCheckInsText),
                      field("days", &V::days)};
  }
};

}  // namespace vuo
