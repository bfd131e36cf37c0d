/*
 * Turns stored check-ins into records of ready-made texts, so that outputs built from them agree.
 * The plan's shown rows are worked out once; each entry's date is then placed in the plan, and
 * that place gives the step, the planned amount and, when taken as planned, the taken amount too.
 * Records keep the order of the entries.
 */
#include "check_in_records.hpp"

#include "engine/companion.hpp"
#include "engine/date_format.hpp"
#include "engine/derived.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_day_texts.hpp"

namespace vuo {
namespace {

// The end day still belongs to a step and gets its row's number; days outside the steps get a
// word, and a plan without steps an empty key.
std::string stepKey(const PlanDay& where, const Rows& rows) {
  switch (where.place) {
    case PlanDayPlace::InStep:
    case PlanDayPlace::EndDay:
      return numberText(rows[where.position].id);
    case PlanDayPlace::BeforeStart:
      return "Initial";
    case PlanDayPlace::AfterEnd:
      return "ended";
    case PlanDayPlace::NoSteps:
      break;
  }
  return "";
}

}  // namespace

std::vector<CheckInRecord> checkInRecords(const Setup& setup, const Rows& rows,
                                          const CheckIns& checkIns) {
  const std::vector<ShownRow> shown = shownPlan(setup, processedRows(setup, rows)).rows;
  std::vector<CheckInRecord> out;
  out.reserve(checkIns.entries.size());
  for (const CheckIn& entry : checkIns.entries) {
    CheckInRecord record;
    // A pointer, not a copy: the caller's check-ins must outlive the records, and their entries
    // must not be moved or resized meanwhile.
    record.entry = &entry;
    record.dateText = formatDateDisplay(entry.date, setup.dateFormat);
    const PlanDay where = planDay(rows, entry.date);
    record.stepText = stepOfDayText(where, rows);
    record.stepKey = stepKey(where, rows);
    record.plannedFigure = plannedFigure(where, shown);
    record.plannedText = plannedText(where, shown);
    switch (entry.taken) {
      case DoseTaken::AsPlanned:
        record.asPlanned = true;
        record.takenFigure = record.plannedFigure;
        // After the end the planned text is a phrase about nothing being planned, so this case has
        // its own wording instead of the suffix.
        record.takenText = where.place == PlanDayPlace::AfterEnd
                               ? asPlannedText(where, shown)
                               : record.plannedText + " (as planned)";
        break;
      case DoseTaken::Amount:
        // Compared with the shown figure rather than the row's dose, while the taken figure keeps
        // the amount the user entered.
        record.asPlanned = takenAsPlanned(entry.takenMg, where, record.plannedFigure);
        record.takenFigure = numberText(entry.takenMg);
        record.takenText = record.takenFigure + " mg" + (record.asPlanned ? " (as planned)" : "");
        break;
      case DoseTaken::Skipped:
        record.takenFigure = "skipped";
        record.takenText = "Skipped";
        break;
    }
    if (entry.sleepHours) record.sleepFigure = numberText(*entry.sleepHours);
    out.push_back(std::move(record));
  }
  return out;
}

}  // namespace vuo
