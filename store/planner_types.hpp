// The values the planner hands to the interface: plain records, each with
// the list of its members (`fields`) and the name the interface knows it by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/pace.hpp"
#include "engine/plan_columns.hpp"
#include "engine/setup_fields.hpp"
#include "engine/step_check.hpp"
#include "fields.hpp"

namespace vuo {

// One card of the plan list.
struct PlanCard {
  std::string id;
  std::string name;
  bool isOpen = false;
  // "Changed 1 Mar 2026, 09:05"; empty when the record tells no time.
  std::string changedText;

  static constexpr std::string_view typeName = "PlanCard";
  static constexpr auto fields() {
    return std::tuple{field("id", &PlanCard::id), field("name", &PlanCard::name),
                      field("isOpen", &PlanCard::isOpen),
                      field("changedText", &PlanCard::changedText)};
  }
};

// A column of the schedule table: what it shows and its heading's help.
struct TableColumn {
  PlanColumn key = PlanColumn::Step;
  std::string heading;
  std::string help;  // empty for none

  static constexpr std::string_view typeName = "TableColumn";
  static constexpr auto fields() {
    return std::tuple{field("key", &TableColumn::key), field("heading", &TableColumn::heading),
                      field("help", &TableColumn::help)};
  }
};

// One line of the schedule table: a row, what the table reads of it, and
// the texts it is shown with, the same in print and in every other output
// (engine/shown_values.hpp). Numbers without a finite result are NaN or
// infinite.
struct TableRow {
  double position = 0;  // 0-based place in the table
  double id = 0;
  bool isInitial = false;
  std::string stepText;   // "Initial", or the id
  std::string date;       // YYYY-MM-DD for the date picker; empty without a day
  std::string dateText;   // in the plan's date format; "—" without a day
  std::string sinceText;  // "+14d"; empty for none
  std::string dayName;    // "Sun" … "Sat"; empty without a day
  double dosesPerDay = 0;
  double reductionPercent = 0;
  std::string comment;      // as stored
  std::string commentText;  // as shown: cleaned, and cut at kCellUnits with "…"
  std::string diaryText;    // empty when none
  bool hasDiary = false;    // the diary holds more than white space
  double percentOfOriginal = 0;
  bool atJumpDose = false;
  double daysFromPrev = 0;  // NaN when a date is missing
  // As shown: amounts by the amount rule, "n/a" without a finite result.
  std::string cutText;  // "5.0%"; "—" on the Initial row
  std::string doseText;
  std::string dosesPerDayText;
  std::string dosePerServingText;
  std::string pillWeightText;
  std::string pillPerServingText;
  std::string liquidMlText;
  std::string liquidRemoveText;  // "add 30.00" where the step rises above the start
  std::string liquidPerDoseText;
  std::string percentLeftText;
  // What the user's scale and syringe make of the step (none without the
  // tool or its columns): the check against the step before, the amount
  // really weighed or drawn where it reads otherwise ("≈ 9 mg", else
  // empty), and why a coarse or unmeasurable step is marked (else empty).
  std::optional<StepCheck> dryCheck;
  std::optional<StepCheck> liquidCheck;
  std::string pillPerServingMeasuredText;
  std::string liquidRemoveMeasuredText;
  std::string dryCheckNote;
  std::string liquidCheckNote;
  // The step's pace against the guidance (none on the Initial row) and why
  // a fast one is marked ("12.3% per 14 days: fast …").
  std::optional<PaceCheck> paceCheck;
  std::string paceNote;
  // The tablets that make a dose, what they make where it reads otherwise
  // ("makes 3.5 mg"), and why a step they make no lower than the one before
  // is marked (else empty); all empty without tablets.
  std::string tabletsText;
  std::string tabletsMadeText;
  std::string tabletsNote;

  static constexpr std::string_view typeName = "TableRow";
  static constexpr auto fields() {
    using R = TableRow;
    return std::tuple{
        field("position", &R::position),
        field("id", &R::id),
        field("isInitial", &R::isInitial),
        field("stepText", &R::stepText),
        field("date", &R::date),
        field("dateText", &R::dateText),
        field("sinceText", &R::sinceText),
        field("dayName", &R::dayName),
        field("dosesPerDay", &R::dosesPerDay),
        field("reductionPercent", &R::reductionPercent),
        field("comment", &R::comment),
        field("commentText", &R::commentText),
        field("diaryText", &R::diaryText),
        field("hasDiary", &R::hasDiary),
        field("percentOfOriginal", &R::percentOfOriginal),
        field("atJumpDose", &R::atJumpDose),
        field("daysFromPrev", &R::daysFromPrev),
        field("cutText", &R::cutText),
        field("doseText", &R::doseText),
        field("dosesPerDayText", &R::dosesPerDayText),
        field("dosePerServingText", &R::dosePerServingText),
        field("pillWeightText", &R::pillWeightText),
        field("pillPerServingText", &R::pillPerServingText),
        field("liquidMlText", &R::liquidMlText),
        field("liquidRemoveText", &R::liquidRemoveText),
        field("liquidPerDoseText", &R::liquidPerDoseText),
        field("percentLeftText", &R::percentLeftText),
        field("dryCheck", &R::dryCheck),
        field("liquidCheck", &R::liquidCheck),
        field("pillPerServingMeasuredText", &R::pillPerServingMeasuredText),
        field("liquidRemoveMeasuredText", &R::liquidRemoveMeasuredText),
        field("dryCheckNote", &R::dryCheckNote),
        field("liquidCheckNote", &R::liquidCheckNote),
        field("paceCheck", &R::paceCheck),
        field("paceNote", &R::paceNote),
        field("tabletsText", &R::tabletsText),
        field("tabletsMadeText", &R::tabletsMadeText),
        field("tabletsNote", &R::tabletsNote),
    };
  }
};

// Steps a measuring tool finds too fine: the chip's text ("12 steps too
// fine for your scale") and the first such step's position in the table.
struct TooFineSteps {
  std::string chipText;
  double firstPosition = 0;

  static constexpr std::string_view typeName = "TooFineSteps";
  static constexpr auto fields() {
    return std::tuple{field("chipText", &TooFineSteps::chipText),
                      field("firstPosition", &TooFineSteps::firstPosition)};
  }
};

// The summary bar, as shown: "—" for what a missing date leaves uncounted.
struct Summary {
  std::string totalSteps;
  std::string totalWeeks;
  std::string totalMonths;  // one decimal
  // The words after each count, as its number needs them ("1 step").
  std::string stepsWord;
  std::string weeksWord;
  std::string monthsWord;
  std::string endDateText;  // in the plan's date format
  // How the steps cut: "0.1 mg every 14 days, in daily steps of 0.0071 mg".
  std::string methodText;
  // Where the schedule ends above the jump dose ("Stopped at the 1000-step
  // limit …"); else empty.
  std::string endNote;
  // Only for a tool in use, and only where it finds steps too fine.
  std::optional<TooFineSteps> scale;
  std::optional<TooFineSteps> syringe;
  // Steps faster than the guidance ("3 steps faster than 10% per 14 days").
  std::optional<TooFineSteps> pace;
  // "Every step measurable" when a tool is in use and finds none; else empty.
  std::string measurableText;
  // Per tool in use, whatever it finds: the counts and what would measure
  // every step ("Scale reads to 1 mg: …"), as the report prints them.
  std::vector<std::string> toolNotes;

  static constexpr std::string_view typeName = "Summary";
  static constexpr auto fields() {
    using S = Summary;
    return std::tuple{field("totalSteps", &S::totalSteps),
                      field("totalWeeks", &S::totalWeeks),
                      field("totalMonths", &S::totalMonths),
                      field("stepsWord", &S::stepsWord),
                      field("weeksWord", &S::weeksWord),
                      field("monthsWord", &S::monthsWord),
                      field("endDateText", &S::endDateText),
                      field("methodText", &S::methodText),
                      field("endNote", &S::endNote),
                      field("scale", &S::scale),
                      field("syringe", &S::syringe),
                      field("pace", &S::pace),
                      field("measurableText", &S::measurableText),
                      field("toolNotes", &S::toolNotes)};
  }
};

// One point of the taper chart.
struct ChartPointView {
  double id = 0;
  double dose = 0;
  std::string doseText;  // as the table shows it
  bool hasDate = false;
  double dateValue = 0;  // the date's local midnight in ms (0 without a date)
  std::string dateText;  // in the plan's date format; "—" without a date
  bool holds = false;    // a step that keeps the amount of the step before (a cut of 0)

  static constexpr std::string_view typeName = "ChartPoint";
  static constexpr auto fields() {
    using P = ChartPointView;
    return std::tuple{field("id", &P::id),
                      field("dose", &P::dose),
                      field("doseText", &P::doseText),
                      field("hasDate", &P::hasDate),
                      field("dateValue", &P::dateValue),
                      field("dateText", &P::dateText),
                      field("holds", &P::holds)};
  }
};

// The chart's amount axis: where its ticks stand and their labels, with as
// many decimals as the step between ticks needs (at least one).
struct ChartAxis {
  std::vector<double> ticks;
  std::vector<std::string> texts;

  static constexpr std::string_view typeName = "ChartAxis";
  static constexpr auto fields() {
    return std::tuple{field("ticks", &ChartAxis::ticks), field("texts", &ChartAxis::texts)};
  }
};

// A value a list of the setup panel offers: a date format, a cut method, a
// way to split tablets.
struct SetupChoice {
  std::string key;
  std::string label;

  static constexpr std::string_view typeName = "SetupChoice";
  static constexpr auto fields() {
    return std::tuple{field("key", &SetupChoice::key), field("label", &SetupChoice::label)};
  }
};

// Where a text written for a step no longer in the plan was kept: the
// position of the step whose diary holds it, and the day it was written for
// ("3rd March 2026").
struct DiaryKept {
  double position = 0;
  std::string dayText;

  static constexpr std::string_view typeName = "DiaryKept";
  static constexpr auto fields() {
    return std::tuple{field("position", &DiaryKept::position),
                      field("dayText", &DiaryKept::dayText)};
  }
};

// The most UTF-16 code units each kind of text keeps (engine/entered_text.hpp):
// the fields that take them hold no more, so nothing typed is cut unseen.
struct TextLimits {
  double planName = 0;
  double symptomName = 0;
  double comment = 0;
  double diaryText = 0;
  double note = 0;
  double questions = 0;

  static constexpr std::string_view typeName = "TextLimits";
  static constexpr auto fields() {
    using L = TextLimits;
    return std::tuple{field("planName", &L::planName), field("symptomName", &L::symptomName),
                      field("comment", &L::comment),   field("diaryText", &L::diaryText),
                      field("note", &L::note),         field("questions", &L::questions)};
  }
};

// A Setup field as the setup panel draws it (engine/setup_fields.hpp).
struct SetupFieldInfo {
  const SetupFieldRule* field = nullptr;
  SetupFieldKind kind = SetupFieldKind::Decimal;
  bool typedText = false;    // typed as text, kept as typed until committed
  bool zeroIsUnset = false;  // 0 means "not set": shown as an empty field
  std::string label;
  std::string labelKey;  // the string table's key for the label; empty for none
  std::string hint;
  std::string help;
  std::string unit;
  bool shown = true;       // the panel shows it for the plan's Setup
  bool withApply = false;  // applied to the rows by a button beside it

  static constexpr std::string_view typeName = "SetupFieldInfo";
  static constexpr auto fields() {
    // Qualified: inside the type, `field` names its member.
    using I = SetupFieldInfo;
    return std::tuple{
        vuo::field("field", &I::field),         vuo::field("kind", &I::kind),
        vuo::field("typedText", &I::typedText), vuo::field("zeroIsUnset", &I::zeroIsUnset),
        vuo::field("label", &I::label),         vuo::field("labelKey", &I::labelKey),
        vuo::field("hint", &I::hint),           vuo::field("help", &I::help),
        vuo::field("unit", &I::unit),           vuo::field("shown", &I::shown),
        vuo::field("withApply", &I::withApply)};
  }
};

// What looks wrong in one field's value (engine/setup_notes.hpp), with the
// field's label for where it is shown away from the field.
struct SetupFieldNote {
  const SetupFieldRule* field = nullptr;
  std::string label;
  std::string text;

  static constexpr std::string_view typeName = "SetupFieldNote";
  static constexpr auto fields() {
    return std::tuple{vuo::field("field", &SetupFieldNote::field),
                      vuo::field("label", &SetupFieldNote::label),
                      vuo::field("text", &SetupFieldNote::text)};
  }
};

// What reading a chosen file for import gave: a plan waiting for the Import
// dialog, or why the file holds none.
struct ImportCheck {
  bool read = false;
  std::string message;   // when not read: why, with the line where one applies
  std::string fileName;  // the cleaned file name
  // Rows the file holds that were left out ("Line 7: …"), the first ones of
  // them, and how many there are.
  std::vector<std::string> skippedRows;
  double skippedRowCount = 0;
  // Numbers the file writes two ways, not read ("Line 5: …").
  std::vector<std::string> readNotes;
  // What looks wrong in the file's Setup values.
  std::vector<SetupFieldNote> notes;
  // Texts too long to keep whole, cut ("Line 21: the comment is cut to …"),
  // the first ones of them, and how many there are.
  std::vector<std::string> cutTexts;
  double cutTextCount = 0;

  static constexpr std::string_view typeName = "ImportCheck";
  static constexpr auto fields() {
    using I = ImportCheck;
    return std::tuple{field("read", &I::read),
                      field("message", &I::message),
                      field("fileName", &I::fileName),
                      field("skippedRows", &I::skippedRows),
                      field("skippedRowCount", &I::skippedRowCount),
                      field("readNotes", &I::readNotes),
                      field("notes", &I::notes),
                      field("cutTexts", &I::cutTexts),
                      field("cutTextCount", &I::cutTextCount)};
  }
};

enum class GenerateResult { Applied, Confirm, Refused };

// What Generate did: applied at once on an empty plan, held for the
// confirmation when it would replace rows, or refused with a message.
struct GenerateOutcome {
  GenerateResult kind = GenerateResult::Applied;
  // Refused: why. Confirm: the question, with what the new rows discard.
  std::string message;

  static constexpr std::string_view typeName = "GenerateOutcome";
  static constexpr auto fields() {
    return std::tuple{field("kind", &GenerateOutcome::kind),
                      field("message", &GenerateOutcome::message)};
  }
};

// A file's content as read, before it is decoded into text (the interface
// hands over the bytes of the chosen file).
struct FileContent {
  std::string bytes;
};

// An export: the exchange file's text and the name it is offered under.
struct ExportedFile {
  std::string text;
  std::string fileName;

  static constexpr std::string_view typeName = "ExportedFile";
  static constexpr auto fields() {
    return std::tuple{field("text", &ExportedFile::text),
                      field("fileName", &ExportedFile::fileName)};
  }
};

// What a print of the open plan puts on paper: the report (its table), the
// one-page summary for the prescriber, or the dose sheet of 28 days.
enum class PrintSubject { Report, Summary, DoseSheet };

// A step as the prescriber summary names it.
struct SummaryStep {
  double id = 0;
  bool isInitial = false;  // the baseline before the first cut
  std::string dateText;    // as the table writes them
  std::string doseText;    // mg a day
  std::string cutText;     // "5.0%"

  static constexpr std::string_view typeName = "SummaryStep";
  static constexpr auto fields() {
    using S = SummaryStep;
    return std::tuple{field("id", &S::id), field("isInitial", &S::isInitial),
                      field("dateText", &S::dateText), field("doseText", &S::doseText),
                      field("cutText", &S::cutText)};
  }
};

// How the plan is measured out: by weighing (the dry columns shown), from
// liquid (the liquid columns shown), both, or neither.
enum class TaperMethod { Dry, Liquid, DryAndLiquid, Neither };

// The one-page summary of the open plan for the prescriber: the plan as it
// now is, its pace, where it stands today and where it ends. Amounts as the
// table writes them; a text is empty where there is no value.
struct PrescriberSummary {
  std::string planName;
  std::string todayText;
  std::string startingAmountText;  // mg a day, the Initial row's
  TaperMethod method = TaperMethod::Neither;
  std::string pillWeightText;    // mg a day of pills at the start
  std::string liquidVolumeText;  // ml of liquid at the start
  double dosesPerDay = 0;
  // The cut and interval of the step in effect ("5.0% every 14 days"), and
  // whether other steps cut or wait otherwise ("…; the cuts vary").
  std::string cutText;
  // Percent of the amount cut over a month at today's pace; empty where the
  // step in effect keeps or raises the amount.
  std::string monthlyRateText;
  // "Step 12 (1st Mar 2026) keeps 7.13 mg a day for 21 days", "Step 4 (…)
  // raised the daily amount by 9.7% to 0.80 mg", in table order.
  std::vector<std::string> holds;
  std::vector<std::string> increases;
  std::optional<SummaryStep> currentStep;  // none before the plan's first day
  std::vector<SummaryStep> nextSteps;      // at most three
  std::string endDateText;
  std::string endNote;     // as the summary bar writes it
  std::string lengthText;  // "53 steps, 104 weeks", as the summary bar counts them
  // How the steps cut, where a step's cut does not say it (fixed amounts,
  // daily steps): "0.1 mg every 14 days, in daily steps of 0.0071 mg".
  std::string methodText;
  // The tablets on hand and those the whole plan takes, a line a pharmacy
  // can fill ("2 mg and 0.5 mg tablets, split in quarters: 602 × 2 mg, 1296
  // × 0.5 mg"); empty without tablets.
  std::string tabletsText;

  static constexpr std::string_view typeName = "PrescriberSummary";
  static constexpr auto fields() {
    using P = PrescriberSummary;
    return std::tuple{
        field("planName", &P::planName),
        field("todayText", &P::todayText),
        field("startingAmountText", &P::startingAmountText),
        field("method", &P::method),
        field("pillWeightText", &P::pillWeightText),
        field("liquidVolumeText", &P::liquidVolumeText),
        field("dosesPerDay", &P::dosesPerDay),
        field("cutText", &P::cutText),
        field("monthlyRateText", &P::monthlyRateText),
        field("holds", &P::holds),
        field("increases", &P::increases),
        field("currentStep", &P::currentStep),
        field("nextSteps", &P::nextSteps),
        field("endDateText", &P::endDateText),
        field("endNote", &P::endNote),
        field("lengthText", &P::lengthText),
        field("methodText", &P::methodText),
        field("tabletsText", &P::tabletsText),
    };
  }
};

}  // namespace vuo
