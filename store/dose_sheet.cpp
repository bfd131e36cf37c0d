/*
 * Walks the days from the start date and turns each into a printed row. planDay places a date in
 * the plan, and the PlanDay it returns drives the texts of that row: step, change, daily amount
 * and doses. The state that decides between full and short wording is lastRow, the plan row of the
 * day before. Rows, shown rows and processed rows are read at one position, so they must belong to
 * the same plan.
 */
#include "dose_sheet.hpp"

#include "day_doses.hpp"
#include "engine/date_format.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_day.hpp"
#include "engine/plan_day_texts.hpp"

namespace vuo {
namespace {

// What the day a step begins changes, named as what it is.
std::string changeOn(const Rows& rows, const std::vector<ShownRow>& shown, const PlanDay& where) {
  const std::size_t at = where.position;
  if (where.place != PlanDayPlace::InStep && where.place != PlanDayPlace::EndDay) return "";
  // The first row has to leave here, because the comparisons below read the row before it.
  if (where.dayOfStep != 1 || at == 0 || rows[at].isInitial) return "";
  const std::string amount = shown[at].dose + " mg a day";
  if (rows[at].dose < rows[at - 1].dose) return "Cut to " + amount;
  if (rows[at].dose > rows[at - 1].dose) return "Increase to " + amount;
  return "The same " + amount + " (a hold)";
}

std::string dailyText(const Setup& setup, const PlanShown& plan, const PlanDay& where,
                      const std::string& planned) {
  // Returns before any row is indexed, since the position need not name a row in effect in these
  // places.
  if (where.place == PlanDayPlace::AfterEnd || where.place == PlanDayPlace::NoSteps) {
    return "nothing: the plan has ended";
  }
  const ShownRow& shown = plan.shown.rows[where.position];
  const ProcessedRow& row = plan.processed[where.position];
  std::string text = planned + " a day";
  if (setup.useLiquidMethod) {
    text += std::string(shown.liquidAdded ? "; add " : "; remove ") + shown.liquidRemove +
            " ml of the day's liquid";
    // A missing or zero draw count leaves the brackets out; 3 draws with a 10 ml syringe add " (3
    // draws of 10 ml)".
    if (row.draws && *row.draws > 0) {
      text += " (" + numberText(*row.draws) + (*row.draws == 1 ? " draw of " : " draws of ") +
              numberText(setup.syringeSizeMl) + " ml)";
    }
  }
  return text;
}

}  // namespace

DoseSheet doseSheet(std::string_view planName, const Setup& setup, const Rows& rows,
                    const PlanShown& plan, const CheckIns& checkIns, CalendarDay from) {
  DoseSheet sheet;
  sheet.title = "Dose sheet: " + std::string(planName);
  sheet.symptoms = checkIns.symptoms;
  const MaybeDay last = addDays(from, kDoseSheetDays - 1);
  sheet.rangeText = formatDateDisplay(from, setup.dateFormat) + " to " +
                    (last ? formatDateDisplay(*last, setup.dateFormat) : std::string(kNoValue));
  std::optional<std::size_t> lastRow;
  for (int n = 0; n < kDoseSheetDays; ++n) {
    const MaybeDay day = addDays(from, n);
    // When the calendar can't give the day, the sheet ends early with the days it has.
    if (!day) break;
    const PlanDay where = planDay(rows, *day);
    // A step's days after the first on the sheet: what to prepare is said above.
    const bool said = lastRow == where.position && where.place != PlanDayPlace::AfterEnd;
    // Must follow the comparison above, or each day would count as already said. It starts empty,
    // which equals no position, so the first day is spelled out even when it falls in the middle
    // of a step.
    lastRow = where.position;
    SheetDay out;
    out.dateText = formatDateDisplay(*day, setup.dateFormat);
    out.dayName = getDayName(day);
    out.stepText = stepOfDayText(where, rows);
    out.changeText = changeOn(rows, plan.shown.rows, where);
    const std::string planned = plannedText(where, plan.shown.rows);
    out.dailyText = said ? planned + " a day, as above" : dailyText(setup, plan, where, planned);
    for (const DoseOfDay& dose : dosesOfDay(setup, rows, plan.shown.rows, where)) {
      // Indexing is in range here: dosesOfDay returns an empty list unless the position lies
      // within the rows.
      out.doses.push_back({dose.timeText, plan.shown.rows[where.position].dosePerServing + " mg"});
    }
    if (!out.doses.empty() && !said) {
      const std::string forms = doseOtherForms(setup, plan.shown.rows[where.position]);
      if (!forms.empty()) out.doseFormsText = "each dose " + forms;
    }
    sheet.mostDoses = std::max(sheet.mostDoses, static_cast<double>(out.doses.size()));
    sheet.days.push_back(std::move(out));
  }
  return sheet;
}

}  // namespace vuo
