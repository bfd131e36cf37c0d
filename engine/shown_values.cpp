/*
 * Turns the computed rows of a plan into the texts that are displayed. `shownPlan` first formats
 * the figures column by column, then builds one `ShownRow` per row by taking the text at the same
 * index from each column, and last fills the summary if there are statistics. Columns, tablet
 * doses and lost-cut flags must therefore all run parallel to `rows`. The liquid change is stored
 * without its sign, and `liquidChangeLabel` and `liquidChangeFigure` put the direction back into
 * words from `liquidAdded`.
 */
#include "shown_values.hpp"
#include "entered_text.hpp"

#include <cmath>

#include "amount_text.hpp"
#include "cut_method.hpp"
#include "date_format.hpp"
#include "measuring_texts.hpp"
#include "number_format.hpp"
#include "schedule.hpp"
#include "step_edits.hpp"
#include "tablets.hpp"

namespace vuo {
namespace {

// The decimals every figure of a column has at least: daily amounts and ml
// with two, pill weights whole, the share left with one.
constexpr int kAmountDecimals = 2;
constexpr int kPillDecimals = 0;
constexpr int kShareDecimals = 1;

// One figure of every row, by the column rule.
template <class Member>
std::vector<std::string> column(const std::vector<ProcessedRow>& rows, Member member,
                                int minDecimals) {
  // Gathered first because `amountColumn` formats a column as a whole. Text i belongs to row i,
  // which `shownPlan` relies on.
  std::vector<double> values;
  values.reserve(rows.size());
  for (const ProcessedRow& row : rows) values.push_back(row.*member);
  return amountColumn(values, minDecimals);
}

// The mark for a missing figure stays bare, so no "%" is hung on it.
std::string withUnit(const std::string& figure, std::string_view unit) {
  return figure == kNotAvailable ? figure : figure + std::string(unit);
}

// The measured amount beside the shown one ("≈ 9 mg"), where they differ.
std::string measuredText(bool inUse, const std::string& shownAmount,
                         const std::optional<double>& measured, const char* unit) {
  // Empty when the tool is not in use, and also when `measuredFigure` finds nothing to show beside
  // the amount.
  if (!inUse) return "";
  const std::optional<std::string> figure = measuredFigure(shownAmount, measured);
  return figure ? "\u2248 " + *figure + " " + unit : std::string();
}

// Above the starting amount the day's liquid holds too little: some is added.
bool added(const ProcessedRow& row) {
  return std::isfinite(row.liquidRemove) && row.liquidRemove < 0;
}

std::string sinceText(double days) {
  // Written as a negation because every comparison with NaN is false; `days <= 0` would let NaN
  // through. 7 gives "+7d", 0 gives nothing.
  if (!(days > 0)) return std::string();  // also without a day before (NaN)
  std::string since = "+";
  since += numberText(days);
  since += 'd';
  return since;
}

// Said where the end is shown when the schedule stops above the jump dose.
std::string endNote(const Setup& setup, const std::vector<ProcessedRow>& rows,
                    const ShownRow& last) {
  // `rows` must not be empty, and `last` must be the shown form of its final row, since the note
  // quotes that step and dose.
  const ProcessedRow& end = rows.back();
  // A plan with only its initial row has no step to report, and one that reached the jump dose
  // ended as planned.
  if (end.isInitial || reachesJumpDose(end.dose, setup)) return "";
  const std::string jump = amountText(setup.jumpDose, kAmountDecimals) + " mg";
  const std::string at = "step " + last.step + " is " + last.dose + " mg a day";
  const int limit = stepLimit(setup);
  // The initial row counts in `rows` but is not a step: with a limit of 100, a plan that used
  // every step has 101 rows.
  if (rows.size() > static_cast<std::size_t>(limit)) {
    return "Stopped at the " + numberText(limit) + "-step limit before the jump dose (" + jump +
           "): " + at + ".";
  }
  return "Ends above the jump dose (" + jump + "): " + at + ".";
}

}  // namespace

std::string shownDate(const MaybeDay& day, std::string_view dateFormat) {
  return day ? formatDateDisplay(day, dateFormat) : std::string(kNoValue);
}

std::string cutText(double percent) {
  return withUnit(cutFigure(percent), "%");
}

std::string_view liquidChangeLabel(const ShownRow& row) {
  return row.liquidAdded ? "Liquid to add" : "Liquid to remove";
}

// Expects the sign to be gone already: a change of -1.5 ml is held as "1.50" and reads "add 1.50".
std::string liquidChangeFigure(const ShownRow& row) {
  return row.liquidAdded ? "add " + row.liquidRemove : row.liquidRemove;
}

ShownPlan shownPlan(const Setup& setup, const std::vector<ProcessedRow>& rows) {
  auto dose = column(rows, &ProcessedRow::dose, kAmountDecimals);
  auto dosePerServing = column(rows, &ProcessedRow::dosePerServing, kAmountDecimals);
  auto pillWeight = column(rows, &ProcessedRow::pillWeight, kPillDecimals);
  auto pillPerServing = column(rows, &ProcessedRow::pillPerServing, kPillDecimals);
  auto liquidMl = column(rows, &ProcessedRow::liquidMl, kAmountDecimals);
  auto liquidRemove = column(rows, &ProcessedRow::liquidRemove, kAmountDecimals);
  auto liquidPerDose = column(rows, &ProcessedRow::liquidPerDose, kAmountDecimals);
  // Only read below, so it can be const; the other columns give up their texts to the rows.
  const auto percentLeft = column(rows, &ProcessedRow::percentOfOriginal, kShareDecimals);
  const bool scale = scaleInUse(setup);
  const bool syringe = syringeInUse(setup);
  const std::vector<std::optional<TabletDose>> tablets = tabletDoses(setup, rows);
  // A flag may be true only where `tablets` holds a dose at that index, because the lost-cut note
  // below dereferences it unchecked.
  const std::vector<bool> lost = cutsLostToTablets(rows, tablets);

  // Each column's texts are the rows' own: moved, not copied, once the
  // texts made from them are made.
  ShownPlan plan;
  plan.rows.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ProcessedRow& row = rows[i];
    std::string pillPerServingMeasured =
        measuredText(scale, pillPerServing[i], row.pillPerServingMeasured, "mg");
    // Has to run before the sign is erased below, so that the measured amount is compared with the
    // signed text.
    std::string liquidRemoveMeasured =
        measuredText(syringe, liquidRemove[i], row.liquidRemoveMeasured, "ml");
    // Uses the serving's text before it is moved into the row; after the move it would be
    // unspecified.
    std::string tabletsMade = tablets[i] ? tabletsMadeText(*tablets[i], dosePerServing[i]) : "";
    // Drops the leading minus, as `liquidAdded` now carries the direction. This must come before
    // the text is moved into the row.
    if (added(row)) liquidRemove[i].erase(0, 1);
    plan.rows.push_back({
        .step = row.isInitial ? "Initial" : numberText(row.id),
        .date = shownDate(row.date, setup.dateFormat),
        .dayName = getDayName(row.date),
        .since = sinceText(row.daysFromPrev),
        .cut = row.isInitial ? std::string(kNoValue) : cutText(row.reductionPercent),
        .dose = std::move(dose[i]),
        .dosesPerDay = figureText(row.dosesPerDay, 0),
        .dosePerServing = std::move(dosePerServing[i]),
        .pillWeight = std::move(pillWeight[i]),
        .pillPerServing = std::move(pillPerServing[i]),
        .liquidMl = std::move(liquidMl[i]),
        .liquidRemove = std::move(liquidRemove[i]),
        .liquidAdded = added(row),
        .liquidPerDose = std::move(liquidPerDose[i]),
        .percentLeft = withUnit(percentLeft[i], "%"),
        .pillPerServingMeasured = std::move(pillPerServingMeasured),
        .liquidRemoveMeasured = std::move(liquidRemoveMeasured),
        .tablets = tablets[i] ? tabletDoseText(*tablets[i]) : "",
        .tabletsMade = std::move(tabletsMade),
        .tabletsLostNote = lost[i] ? lostCutNote(*tablets[i]) : "",
        .comment = cleanEnteredText(row.comment, TextKind::Comment).text,
    });
  }
  plan.stats = stats(setup, rows);
  if (plan.stats) {
    // Without a finite number of days, weeks and months show the no-value mark, while the number
    // of steps is still given.
    const bool counted = std::isfinite(plan.stats->totalDays);
    // Built after the loop because the end note quotes the last shown row, whose texts are
    // complete only then.
    plan.summary = ShownSummary{
        .steps = numberText(plan.stats->totalSteps),
        .weeks = counted ? numberText(plan.stats->totalWeeks) : std::string(kNoValue),
        .months = counted ? plan.stats->totalMonths : std::string(kNoValue),
        .stepsWord = plan.stats->totalSteps == 1 ? "step" : "steps",
        .weeksWord = counted && plan.stats->totalWeeks == 1 ? "week" : "weeks",
        .monthsWord = "months",
        .endDate = shownDate(plan.stats->endDate, setup.dateFormat),
        .method = methodText(setup),
        .endNote = endNote(setup, rows, plan.rows.back()),
    };
  }
  return plan;
}

}  // namespace vuo
