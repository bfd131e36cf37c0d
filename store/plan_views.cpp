/*
 * Turns a plan's Setup and rows into the texts and figures its views draw. planShown derives the
 * values once, and the table, summary bar, chart and prescriber summary then read the same
 * PlanShown, so a step has one wording in all of them. Rows, processed rows and shown rows are
 * matched by position alone, so a PlanShown must come from the very rows passed beside it. Nothing
 * is kept between calls; today's date comes in through the Clock. The unnamed namespace holds the
 * wording and the choice of the chart's axis step.
 */
#include "plan_views.hpp"

#include <algorithm>
#include <cmath>

#include "engine/amount_text.hpp"
#include "engine/change_texts.hpp"
#include "engine/cut_method.hpp"
#include "engine/date_format.hpp"
#include "engine/diary.hpp"
#include "engine/entered_text.hpp"
#include "engine/measuring_texts.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_standing.hpp"
#include "engine/shown_values.hpp"
#include "engine/tablets.hpp"

namespace vuo {
namespace {

// The first step the tool finds too fine, with their count; none when the
// tool is not in use or finds none. Steps coarse for their draws are not
// too fine: they are hard to measure.
std::optional<TooFineSteps> tooFineSteps(bool inUse, double count,
                                         const std::vector<ProcessedRow>& rows,
                                         std::optional<StepCheck> ProcessedRow::*check,
                                         std::string_view tool, bool forDraws) {
  // `count` comes from the plan's statistics, not from `rows`; at 0 the search below is not made.
  if (!inUse || count == 0) return std::nullopt;
  const auto first = std::find_if(rows.begin(), rows.end(), [&](const ProcessedRow& row) {
    // has_value() is needed: an empty optional compares unequal to Ok, so a row without a check
    // would otherwise be taken for the first bad step.
    return (row.*check).has_value() && row.*check != StepCheck::Ok;
  });
  // The second value is the row's position counted from 0, the Initial row included, so it can
  // address a table line directly.
  return TooFineSteps{forDraws ? hardToMeasureText(count, tool) : tooFineText(count, tool),
                      static_cast<double>(first - rows.begin())};
}

// "3 steps faster than 10% per 14 days", with those faster than 25% named.
std::string fastStepsText(double fast, double veryFast) {
  // `fast` leaves out the very fast steps, so the two are added for the count above 10%. With fast
  // 2 and veryFast 1 the text is "3 steps faster than 10% per 14 days, 1 of them faster than 25%";
  // with 0 and 1 it is "1 step faster than 25% per 14 days". The caller asks only when the sum is
  // above 0.
  const auto steps = [](double count) {
    return numberText(count) + (count == 1 ? " step" : " steps");
  };
  if (fast == 0) return steps(veryFast) + " faster than 25% per 14 days";
  std::string text = steps(fast + veryFast) + " faster than 10% per 14 days";
  if (veryFast > 0) text += ", " + numberText(veryFast) + " of them faster than 25%";
  return text;
}

// Both methods at once must be tested first, since each of the single tests after it would also
// match that Setup.
TaperMethod methodOf(const Setup& setup) {
  if (setup.showDryTaper && setup.useLiquidMethod) return TaperMethod::DryAndLiquid;
  if (setup.showDryTaper) return TaperMethod::Dry;
  if (setup.useLiquidMethod) return TaperMethod::Liquid;
  return TaperMethod::Neither;
}

// Whether any step row cuts otherwise than `cut`, or waits otherwise than
// `days` before the step after it.
struct Variation {
  // Both flags start false and are only ever raised, so one differing row is enough, wherever it
  // stands.
  bool cuts = false;
  bool intervals = false;
};
// The Initial row is skipped, and with it the wait between it and the first step. The last row can
// differ in its cut only, as no row follows it to measure a wait to. Cuts of 5, 5 and 10 against
// `cut` 5 set `cuts`; waits of 14 and 14 against `days` 14 leave `intervals` false.
Variation variation(const Rows& rows, double cut, double days) {
  Variation found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].isInitial) continue;
    if (rows[i].reductionPercent != cut) found.cuts = true;
    if (i + 1 < rows.size() && daysBetweenDates(rows[i].date, rows[i + 1].date) != days) {
      found.intervals = true;
    }
  }
  return found;
}

// "5.0% every 14 days", of the step in effect; where the steps differ, which
// step that is and what varies. A step in effect that keeps or raises the
// amount is said as what it is.
std::string cutAndInterval(const Rows& rows, const std::vector<ShownRow>& shown,
                           const PlanStanding& standing, const Setup& setup) {
  // Every later part speaks of this one row. Without a step in effect the text is empty, and the
  // summary then carries an empty cut.
  const std::optional<std::size_t> step = stepInEffect(rows, standing);
  if (!step) return "";
  const double cut = rows[*step].reductionPercent;
  // A negative reduction is an increase. It and the hold below return early because "every N days"
  // and the note on variation are worded for cuts.
  if (cut < 0) return increaseText(rows, shown, *step);
  if (cut == 0)
    return "None at step " + shown[*step].step + ": it keeps " + shown[*step].dose + " mg a day";
  const double days = stepInterval(rows, *step, setup);
  std::string text = cutText(cut);
  // An interval that is not a finite number is left out of the text rather than printed.
  if (std::isfinite(days))
    text += days == 1 ? " every day" : " every " + numberText(days) + " days";
  const Variation varies = variation(rows, cut, days);
  if (!varies.cuts && !varies.intervals) return text;
  // The step counts as current only when the plan stands on a row after the Initial one; otherwise
  // the text calls it the first step. A 5% cut every 14 days in a plan with other cuts too reads
  // "5.0% every 14 days at the current step; cuts vary between steps".
  const bool started = standing.current && !rows[*standing.current].isInitial;
  text += started ? " at the current step; " : " at the first step; ";
  if (varies.cuts)
    text += varies.intervals ? "cuts and intervals" : "cuts";
  else
    text += "intervals";
  return text + " vary between steps";
}

// A round step for about four intervals of an axis up to `span`: 1, 2, 2.5
// or 5 times a power of ten, and the decimals its multiples need.
struct AxisStep {
  // `size` is the distance between two ticks, in the unit of the axis.
  double size = 1;
  int decimals = 0;
};
// Takes the smallest round step whose four intervals cover `span`, which must be above 0 for the
// logarithm. For 7.5, a quarter is 1.875, so the unit is 1; 1 covers only 4, 2 covers 8, and the
// step is 2 without decimals. For 10 the step is 2.5, whose extra digit gives one decimal.
AxisStep axisStep(double span) {
  const double magnitude = std::floor(std::log10(span / 4));
  const double unit = std::pow(10.0, magnitude);
  const auto decimals = [&](double places) { return static_cast<int>(std::max(0.0, places)); };
  for (const auto& [factor, extra] : {std::pair{1.0, 0}, {2.0, 0}, {2.5, 1}, {5.0, 0}}) {
    if (factor * unit * 4 >= span) return {factor * unit, decimals(extra - magnitude)};
  }
  // Reached when a quarter of the span lies above 5 units. Span 30 gives 7.5 with unit 1, and 5
  // covers only 20, so the step is 10. The next power of ten needs one decimal fewer: span 0.3 has
  // unit 0.01 and gets step 0.1 with one decimal.
  return {10 * unit, decimals(-magnitude - 1)};
}

}  // namespace

std::vector<TableColumn> tableColumns(const Setup& setup) {
  std::vector<TableColumn> out;
  for (const ColumnHeading& column : shownColumns(setup)) {
    out.push_back({column.key, std::string(column.heading), std::string(column.help)});
  }
  return out;
}

// The order matters: the shown texts are made from the processed rows already stored in `plan`.
PlanShown planShown(const Setup& setup, const Rows& rows) {
  PlanShown plan{processedRows(setup, rows), {}};
  plan.shown = shownPlan(setup, plan.processed);
  return plan;
}

std::vector<TableRow> tableRows(const Setup& setup, const PlanShown& plan, std::size_t first,
                                std::size_t end) {
  const std::vector<ProcessedRow>& processed = plan.processed;
  const ShownPlan& shown = plan.shown;
  const bool scale = scaleInUse(setup);
  const bool syringe = syringeInUse(setup);
  // Lets a caller ask past the end of the plan: rows 40 to 60 of a plan with 54 rows give the 14
  // that exist.
  end = std::min(end, processed.size());
  std::vector<TableRow> out;
  // The positions are unsigned, so `end - first` would wrap to a huge number when `first` lies
  // beyond `end`; such a range gives no lines.
  out.reserve(end > first ? end - first : 0);
  for (std::size_t i = first; i < end; ++i) {
    const ProcessedRow& r = processed[i];
    const ShownRow& s = shown.rows[i];
    // The notes name what would measure every step: the plan's suggestions.
    const bool noted = shown.stats && i > 0;
    // The two checks are passed on only while their tool is in use, whatever the processed row
    // holds. Their notes compare a row with the one before it and read the statistics, so `noted`
    // must hold before `processed[i - 1]` and `*shown.stats` are touched. `.comment` is the whole
    // text, `.commentText` the one fitted to a cell.
    out.push_back(TableRow{
        .position = static_cast<double>(i),
        .id = r.id,
        .isInitial = r.isInitial,
        .stepText = s.step,
        .date = formatDateForInput(r.date),
        .dateText = s.date,
        .sinceText = s.since,
        .dayName = s.dayName,
        .dosesPerDay = r.dosesPerDay,
        .reductionPercent = r.reductionPercent,
        .comment = r.comment,
        .commentText = shownInCell(s.comment, kCellUnits),
        .diaryText = r.diaryText.value_or(""),
        .hasDiary = hasDiary(r),
        .percentOfOriginal = r.percentOfOriginal,
        .atJumpDose = r.atJumpDose,
        .daysFromPrev = r.daysFromPrev,
        .cutText = s.cut,
        .doseText = s.dose,
        .dosesPerDayText = s.dosesPerDay,
        .dosePerServingText = s.dosePerServing,
        .pillWeightText = s.pillWeight,
        .pillPerServingText = s.pillPerServing,
        .liquidMlText = s.liquidMl,
        .liquidRemoveText = liquidChangeFigure(s),
        .liquidPerDoseText = s.liquidPerDose,
        .percentLeftText = s.percentLeft,
        .dryCheck = scale ? r.dryCheck : std::nullopt,
        .liquidCheck = syringe ? r.liquidCheck : std::nullopt,
        .pillPerServingMeasuredText = s.pillPerServingMeasured,
        .liquidRemoveMeasuredText = s.liquidRemoveMeasured,
        .dryCheckNote = scale && noted ? dryStepNote(processed[i - 1], r, setup, *shown.stats) : "",
        .liquidCheckNote =
            syringe && noted ? liquidStepNote(processed[i - 1], r, setup, *shown.stats) : "",
        .paceCheck = r.paceCheck,
        .paceNote = paceNote(r.pacePer14Days, r.paceCheck),
        .tabletsText = s.tablets,
        .tabletsMadeText = s.tabletsMade,
        .tabletsNote = s.tabletsLostNote,
    });
  }
  return out;
}

std::optional<Summary> planSummary(const Setup& setup, const PlanShown& plan) {
  const std::vector<ProcessedRow>& processed = plan.processed;
  const ShownPlan& shown = plan.shown;
  if (!shown.summary) return std::nullopt;
  // Read without a test of its own: a ShownPlan that has a summary must have its statistics too.
  const ScheduleStats& s = *shown.stats;
  Summary out;
  out.totalSteps = shown.summary->steps;
  out.totalWeeks = shown.summary->weeks;
  out.totalMonths = shown.summary->months;
  out.stepsWord = shown.summary->stepsWord;
  out.weeksWord = shown.summary->weeksWord;
  out.monthsWord = shown.summary->monthsWord;
  out.endDateText = shown.summary->endDate;
  out.methodText = shown.summary->method;
  out.endNote = shown.summary->endNote;
  const bool scale = scaleInUse(setup);
  const bool syringe = syringeInUse(setup);
  // Steps the scale finds coarse and steps it finds no measure for are counted together, as the
  // search for the first one stops at either.
  out.scale = tooFineSteps(scale, s.dryCoarseSteps + s.dryNoneSteps, processed,
                           &ProcessedRow::dryCheck, "scale", false);
  out.syringe =
      tooFineSteps(syringe, s.liquidCoarseSteps + s.liquidNoneSteps, processed,
                   &ProcessedRow::liquidCheck, "syringe", s.liquidCoarseForDrawsSteps > 0);
  // Said only when no tool in use has anything to report: with both in use, a finding of the
  // syringe alone withholds it for the scale as well.
  if ((scale || syringe) && !out.scale && !out.syringe) {
    out.measurableText = std::string(kEveryStepMeasurable);
  }
  const double fast = s.fastSteps + s.veryFastSteps;
  if (fast > 0) {
    // The same test for an empty check as in tooFineSteps; the position found lets the view lead
    // to the first fast step.
    const auto first = std::find_if(
        processed.begin(), processed.end(),
        [](const ProcessedRow& row) { return row.paceCheck && row.paceCheck != PaceCheck::Ok; });
    out.pace = TooFineSteps{fastStepsText(s.fastSteps, s.veryFastSteps),
                            static_cast<double>(first - processed.begin())};
  }
  if (scale) out.toolNotes.push_back(scaleNote(setup, s));
  if (syringe) out.toolNotes.push_back(syringeNote(setup, s));
  return out;
}

std::vector<ChartPointView> chartPoints(const Rows& rows, const PlanShown& plan,
                                        const Clock& clock) {
  const std::vector<ProcessedRow>& processed = plan.processed;
  const ShownPlan& shown = plan.shown;
  std::vector<ChartPointView> out;
  out.reserve(processed.size());
  for (const ChartPoint& p : chartData(processed, clock)) {
    // Taken before the push, so it is the position of the point being made. This relies on
    // chartData giving one point per processed row, in their order.
    const std::size_t at = out.size();
    const ShownRow& s = shown.rows[at];
    // The Initial row cuts nothing either, but it is the start and not a hold, so it is excluded.
    const bool holds = !rows[at].isInitial && rows[at].reductionPercent == 0;
    out.push_back({p.id, p.dose, s.dose, p.date.has_value(), p.dateValue, s.date, holds});
  }
  return out;
}

std::string curveText(const Setup& setup, const PlanShown& plan, bool jumpLine) {
  const std::vector<ShownRow>& rows = plan.shown.rows;
  if (rows.empty()) return "No schedule yet: Generate draws the curve.";
  // A row beyond the calendar has no day to name.
  const auto amountOn = [&](std::size_t at) {
    return rows[at].dose + " mg" + (plan.processed[at].date ? " on " + rows[at].date : "");
  };
  // The Initial row is not a step: three rows read "in 2 steps", two "in 1 step", and a lone one
  // gets the sentence without steps. The empty plan has returned above, so the subtraction cannot
  // wrap.
  const std::size_t steps = rows.size() - 1;
  std::string text =
      steps == 0 ? "The daily amount is " + amountOn(0) + ", with no steps yet"
                 : "The daily amount goes from " + amountOn(0) + " to " + amountOn(steps) + " in " +
                       numberText(static_cast<double>(steps)) + (steps == 1 ? " step" : " steps");
  if (jumpLine) text += "; the dashed line is the jump dose, " + numberText(setup.jumpDose) + " mg";
  return text + ".";
}

ChartAxis chartAxis(const Rows& rows) {
  // Both bounds start at 0, so the axis includes 0 even when all amounts are far above it; only an
  // amount below 0 moves the lower end.
  double low = 0;
  double high = 0;
  for (const Row& row : rows) {
    // One amount that is not finite would leave the span without a usable step, so it has no say
    // in the axis.
    if (!std::isfinite(row.dose)) continue;
    low = std::min(low, row.dose);
    high = std::max(high, row.dose);
  }
  // With no rows, or with zeros only, the span is taken as 1, which keeps axisStep away from the
  // logarithm of 0 and gives ticks from 0 to 1.
  const double span = high > low ? high - low : 1;
  const AxisStep step = axisStep(span);
  ChartAxis axis;
  const double first = std::floor(low / step.size);
  const double last = std::ceil((low + span) / step.size);
  // The loop counts whole multiples and multiplies each time, so rounding does not add up from
  // tick to tick. A largest amount of 7.5 has step 2 and runs from 0 to 4, giving ticks at 0, 2,
  // 4, 6 and 8.
  for (double i = first; i <= last; ++i) {
    const double tick = i * step.size;
    axis.ticks.push_back(tick);
    axis.texts.push_back(figureText(tick, std::max(1, step.decimals)));
  }
  return axis;
}

PrescriberSummary prescriberSummary(const std::string& name, const Setup& setup, const Rows& rows,
                                    const PlanShown& plan, const Clock& clock) {
  const std::string& format = setup.dateFormat;
  const ShownPlan& shown = plan.shown;
  const auto step = [&](std::size_t at) {
    const ShownRow& s = shown.rows[at];
    return SummaryStep{rows[at].id, rows[at].isInitial, s.date, s.dose, s.cut};
  };
  const auto steps = [&](const std::vector<std::size_t>& positions) {
    std::vector<SummaryStep> out;
    for (const std::size_t at : positions) out.push_back(step(at));
    return out;
  };

  // Read once, so that the printed day and the plan's standing cannot fall on two sides of
  // midnight.
  const CalendarDay today = clock.today();
  const PlanStanding standing = planStanding(rows, today, 3);
  const HoldsAndIncreases changes = holdsAndIncreases(rows, setup);
  const std::optional<double> rate = currentMonthlyRate(rows, standing, setup);

  PrescriberSummary out;
  out.planName = name;
  out.todayText = formatDateDisplay(today, format);
  out.method = methodOf(setup);
  // The plan's start as its Initial row holds it, as the table shows it.
  if (!shown.rows.empty()) {
    out.startingAmountText = shown.rows[0].dose;
    out.pillWeightText = shown.rows[0].pillWeight;
    out.liquidVolumeText = shown.rows[0].liquidMl;
  }
  // Before Generate there is no Initial row to ask, so the Setup's own number stands in.
  out.dosesPerDay = rows.empty() ? setup.initialDosesPerDay : rows[0].dosesPerDay;
  out.cutText = cutAndInterval(rows, shown.rows, standing, setup);
  out.monthlyRateText = rate ? cutFigure(*rate) : "";
  for (const std::size_t at : changes.holds) {
    out.holds.push_back(holdText(rows, shown.rows, at, setup));
  }
  for (const std::size_t at : changes.increases) {
    out.increases.push_back(increaseText(rows, shown.rows, at));
  }
  // Left empty when the plan has no current row as of today. The current row may be the Initial
  // one, which SummaryStep marks.
  if (standing.current) out.currentStep = step(*standing.current);
  out.nextSteps = steps(standing.next);
  if (shown.summary) {
    out.endDateText = shown.summary->endDate;
    out.endNote = shown.summary->endNote;
    out.lengthText = shown.summary->steps + " " + shown.summary->stepsWord + ", " +
                     shown.summary->weeks + " " + shown.summary->weeksWord;
    // Said where the cut of a step does not say it: fixed amounts, daily steps.
    if (cutsByAmount(setup) || setup.dailySteps) out.methodText = shown.summary->method;
  }
  // Without a tablet count from planTablets the text stays empty.
  if (const std::optional<PlanTablets> tablets = planTablets(setup, rows)) {
    out.tabletsText = tabletsOnHandText(setup) + ": " + tabletCountText(tablets->counts);
  }
  return out;
}

}  // namespace vuo
