// The planner's taper companion: Today, the check-ins, the "How it went"
// chart, holding and continuing, the visit pack and the check-ins' CSV.
#include <cmath>

#include "check_ins_export.hpp"
#include "engine/amount_text.hpp"
#include "engine/companion.hpp"
#include "engine/date_format.hpp"
#include "engine/number_format.hpp"
#include "engine/shown_values.hpp"
#include "engine/typed_number.hpp"
#include "exchange_file.hpp"
#include "planner.hpp"

namespace vuo {
namespace {

// Stands for "no value" in the plain double fields of DayPoint, where 0 would read as a real dose
// or rating.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Counts both end days, so the default range starts 55 days before its last day: one that ends on
// 2026-03-01 begins on 2026-01-05.
constexpr int kVisitPackDays = 8 * 7;

std::string mgText(double value) {
  return amountText(value, 2) + " mg";
}

// The plan's amount for a day as the table writes that step's amount.
std::string plannedText(const std::vector<ShownRow>& shown, const Rows& rows, const Setup& setup,
                        CalendarDay day) {
  // With no rows there is nothing to index, and visitPack takes the empty text as the sign to
  // leave out "instead of". After the plan's end the day has no step of its own, so the amount is
  // a literal 0.
  if (rows.empty()) return "";
  const PlanDay where = planDay(rows, setup, day);
  return (where.place == PlanDayPlace::AfterEnd ? std::string("0") : shown[where.position].dose) +
         " mg";
}

// Only a count of exactly 1 takes the singular, so 0 and 1.5 take the plural. The words bring
// their own leading space.
std::string plural(double count, const char* one, const char* many) {
  return numberText(count) + (count == 1 ? one : many);
}

// A typed amount: the message to show when it cannot be read, else the value.
struct ReadAmount {
  // Both members are empty when an optional entry was left blank, so a missing value alone does
  // not mean an error.
  std::optional<double> value;
  std::string message;
};

// `what` is the field's name as it reads inside the messages. Zero is accepted; a negative number
// gets its own message.
ReadAmount readAmount(const std::string& entry, const char* what, bool required) {
  const TypedNumber typed = readTypedNumber(entry);
  switch (typed.kind) {
    case TypedKind::Number:
      if (typed.value >= 0) return {typed.value, ""};
      return {std::nullopt, std::string("The ") + what + " cannot be below 0."};
    case TypedKind::Empty:
      if (!required) return {};
      return {std::nullopt, std::string("Please enter the ") + what + ", such as 7.5."};
    case TypedKind::Ambiguous:
      // A comma can separate thousands or decimals, so the user is asked instead of one reading
      // being picked: "1,500" could be 1500 or 1.5.
      return {std::nullopt, "Is \"" + entry + "\" " + numberText(typed.asThousands) + " or " +
                                numberText(typed.asDecimal) +
                                "? Please write it without the comma, or with a decimal point."};
    case TypedKind::NotANumber:
      break;
  }
  return {std::nullopt, std::string("Please enter the ") + what + " as a number, such as 7.5."};
}

// Text that is not a JSON object gives no ratings, and a member whose value is not a number is
// skipped without a message. The range is not checked here; saveCheckIn passes the entry through
// cleanCheckIn afterwards.
std::vector<std::pair<std::string, double>> readRatings(const std::string& json) {
  std::vector<std::pair<std::string, double>> out;
  const std::optional<Json> parsed = parseJson(json);
  if (!parsed || !parsed->is_object()) return out;
  for (const auto& [symptom, value] : parsed->items()) {
    if (value.is_number()) out.emplace_back(symptom, value.get<double>());
  }
  return out;
}

// A missing average is shown as kNoValue, so it can't be mistaken for an average of 0.0.
std::string averageText(const std::optional<double>& value) {
  return value ? fixedText(*value, 1) : std::string(kNoValue);
}

}  // namespace

// planDay decides where today falls, and the rest is built from that position. The offers to hold
// or to continue are filled in only after the engine function behind each has been tried on the
// current rows.
TodayView Planner::today() const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const std::string& format = setup.dateFormat;
  const CalendarDay day = clock_.today();
  const PlanDay where = planDay(rows, setup, day);
  const std::vector<ProcessedRow> rowsNow = processed();
  const std::vector<ShownRow> shown = shownPlan(setup, rowsNow).rows;

  TodayView out;
  out.isoDate = isoText(day);
  out.dateText = formatDateDisplay(day, format);
  out.place = where.place;
  out.position = static_cast<double>(where.position);
  switch (where.place) {
    case PlanDayPlace::NoSteps:
      out.headline = "This plan has no dated steps yet.";
      // Must return here: the code below indexes rowsNow by where.position, which needs a step to
      // point at.
      return out;
    case PlanDayPlace::BeforeStart:
      out.headline = "Before the first cut: it is on " + formatDateDisplay(where.firstCut, format);
      break;
    case PlanDayPlace::InStep:
      // Both numbers are row ids, not positions in the list. On the fourth day of a 14-day step
      // with id 3, in a plan whose last id is 12, this reads "Step 3 of 12, day 4 of 14".
      out.headline = "Step " + numberText(rows[where.position].id) + " of " +
                     numberText(rows.back().id) + ", day " + numberText(where.dayOfStep) + " of " +
                     numberText(where.daysInStep);
      break;
    case PlanDayPlace::AfterEnd:
      out.headline = "The plan ended on " + formatDateDisplay(where.endDate, format);
      break;
  }
  if (where.next) {
    out.nextPosition = static_cast<double>(*where.next);
    out.nextCutText =
        "Next cut on " + shown[*where.next].date + ": " + shown[*where.next].dose + " mg a day";
  }
  const ProcessedRow& current = rowsNow[where.position];
  // Draws are mentioned only when the row has a count for them and the plan uses the liquid
  // method, since the text speaks of liquid to remove with the syringe.
  if (current.draws && setup.useLiquidMethod) {
    out.drawsText = plural(*current.draws, " draw", " draws") + " of your " +
                    numberText(setup.syringeSizeMl) + " ml syringe for the liquid to remove";
    out.tooManyDraws = current.tooManyDraws;
  }
  const CheckIns& checkIns = session_.checkIns();
  if (const auto rise = symptomRise(checkIns, rows, setup, day)) {
    out.riseText = rise->symptom + " averaged " + fixedText(rise->recentAverage, 1) +
                   " in the last 7 days, " + fixedText(rise->beforeAverage, 1) +
                   " in the 7 days before this step began.";
    // A trial hold of one day whose rows are thrown away; only whether it gives a result matters.
    // The vuo:: is needed because the member holdStep hides the free function of that name.
    out.holdOffered = vuo::holdStep(setup, rows, day, 1).has_value();
  }
  if (const auto amount = otherAmountTaken(checkIns, rows, setup, day)) {
    // An amount alone is not enough: the offer appears only if a plan can be continued from it.
    // The rows computed here are dropped, and continueFromTaken works them out again.
    if (continueFrom(setup, rows, day, *amount)) {
      out.continueAmount = *amount;
      out.continueText = "Continue from " + numberText(*amount) + " mg";
    }
  }
  return out;
}

CheckInsView Planner::checkIns() const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CheckIns& checkIns = session_.checkIns();
  const std::vector<ShownRow> shown = shownPlan(setup, processed()).rows;
  CheckInsView out;
  out.symptoms = checkIns.symptoms;
  for (const std::string_view choice : kSymptomChoices) out.choices.emplace_back(choice);
  // Entries are kept oldest first, so walking them backwards lists the newest check-in at the top.
  for (auto entry = checkIns.entries.rbegin(); entry != checkIns.entries.rend(); ++entry) {
    CheckInView view;
    view.date = isoText(entry->date);
    view.dateText = formatDateDisplay(entry->date, setup.dateFormat);
    const PlanDay where = planDay(rows, setup, entry->date);
    view.stepText = where.place == PlanDayPlace::InStep
                        ? "Step " + numberText(rows[where.position].id)
                    : where.place == PlanDayPlace::BeforeStart ? "Before the first cut"
                    : where.place == PlanDayPlace::AfterEnd    ? "After the end"
                                                               : "";
    view.taken = entry->taken;
    view.plannedText = plannedText(shown, rows, setup, entry->date);
    switch (entry->taken) {
      case DoseTaken::AsPlanned:
        view.takenText = view.plannedText + " (as planned)";
        break;
      case DoseTaken::Amount:
        view.amountEntry = numberText(entry->takenMg);
        view.takenText = view.amountEntry + " mg";
        break;
      case DoseTaken::Skipped:
        view.takenText = "Skipped";
        break;
    }
    // Goes by the plan's current symptoms, so ratings come in that order. A symptom the entry has
    // no rating for is left out, and a rating for one no longer on the list is not shown.
    for (const std::string& symptom : checkIns.symptoms) {
      if (const auto value = entry->rating(symptom)) view.ratings.push_back({symptom, *value});
    }
    view.sleepHours = entry->sleepHours;
    view.note = entry->note;
    out.entries.push_back(std::move(view));
  }
  return out;
}

// Every entry is read and checked before the session is touched, so a returned message means
// nothing was saved. An empty string means the check-in was stored.
std::string Planner::saveCheckIn(const std::string& isoDay, DoseTaken taken,
                                 const std::string& amountEntry, const std::string& ratingsJson,
                                 const std::string& sleepEntry, const std::string& note) {
  const MaybeDay day = readIsoText(isoDay);
  if (!day) return "Please choose the day of the check-in.";
  if (clock_.today() < *day) return "A check-in can be made for today or an earlier day.";
  CheckIn entry;
  entry.date = *day;
  entry.taken = taken;
  // The amount field is read only for this choice, so text left in it can't block a check-in
  // marked as planned or skipped.
  if (taken == DoseTaken::Amount) {
    const ReadAmount amount = readAmount(amountEntry, "amount taken", true);
    if (!amount.value) return amount.message;
    entry.takenMg = *amount.value;
  }
  const ReadAmount sleep = readAmount(sleepEntry, "hours slept", false);
  // Tests the message and not the value, because a blank sleep field is allowed and gives neither.
  if (!sleep.message.empty()) return sleep.message;
  entry.sleepHours = sleep.value;
  entry.ratings = readRatings(ratingsJson);
  entry.note = note;
  std::optional<CheckIn> clean = cleanCheckIn(std::move(entry), session_.checkIns().symptoms);
  if (!clean) return "Please enter the amount taken as a number, such as 7.5.";
  session_.updateCheckIns(withCheckIn(session_.checkIns(), std::move(*clean)));
  return "";
}

void Planner::removeCheckIn(const std::string& isoDay) {
  const MaybeDay day = readIsoText(isoDay);
  // Leaves before updateCheckIns when the day is unreadable or has no check-in, so the session
  // gets no update that would change nothing.
  if (!day || session_.checkIns().on(*day) == nullptr) return;
  session_.updateCheckIns(withoutCheckIn(session_.checkIns(), *day));
}

// Text that is not a JSON array leaves the symptoms as they are, while an empty array goes through
// as an empty list. Items that are not strings are dropped; the limit on how many names are kept
// is not applied here.
void Planner::setSymptoms(const std::string& namesJson) {
  const std::optional<Json> parsed = parseJson(namesJson);
  if (!parsed || !parsed->is_array()) return;
  std::vector<std::string> names;
  for (const Json& name : *parsed) {
    if (name.is_string()) names.push_back(name.get<std::string>());
  }
  session_.updateCheckIns(withSymptoms(session_.checkIns(), names));
}

CompanionChart Planner::companionDays() const {
  const CheckIns& checkIns = session_.checkIns();
  const CalendarDay today = clock_.today();
  // The window includes today, hence 1 - kAverageDays. Check-ins can only widen the range, never
  // shorten it; front and back are the earliest and latest because the entries are in date order.
  CalendarDay from = addDays(today, 1 - kAverageDays).value_or(today);
  CalendarDay to = today;
  if (!checkIns.entries.empty()) {
    from = std::min(from, checkIns.entries.front().date);
    // saveCheckIn refuses days after today, but a stored entry can still lie ahead, for instance
    // once the device's clock has been set back.
    to = std::max(to, checkIns.entries.back().date);
  }
  return {checkIns.symptoms, dayPoints(from, to)};
}

// Gives one point per calendar day with both ends included, whether or not the day has a check-in.
// The companion chart and the visit pack share it.
std::vector<DayPoint> Planner::dayPoints(CalendarDay from, CalendarDay to) const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CheckIns& checkIns = session_.checkIns();
  std::vector<DayPoint> out;
  const std::vector<ProcessedRow> rowsNow = processed();
  const std::vector<ShownRow> shown = shownPlan(setup, rowsNow).rows;
  // Moves only forward as the days advance, so one pass over the rows serves the whole range. This
  // relies on the rows being in date order.
  std::size_t nextRow = 0;
  for (MaybeDay day = from; day && !(to < *day); day = addDays(*day, 1)) {
    DayPoint point;
    point.dateValue = clock_.startOfDay(*day);
    point.dateText = formatDateDisplay(*day, setup.dateFormat);
    point.plannedMg = plannedDose(rows, setup, *day).value_or(kNaN);
    point.takenMg = kNaN;
    while (nextRow < rows.size() && rows[nextRow].date && *rows[nextRow].date < *day) ++nextRow;
    // The initial row is the starting dose and not a cut, so its day is not marked as the
    // beginning of a step.
    if (nextRow < rows.size() && rows[nextRow].date == *day && !rows[nextRow].isInitial) {
      point.stepStarts = true;
      point.stepText =
          "Step " + numberText(rows[nextRow].id) + " begins: " + shown[nextRow].dose + " mg a day";
    }
    const CheckIn* entry = checkIns.on(*day);
    point.hasCheckIn = entry != nullptr;
    if (entry) {
      point.skipped = entry->taken == DoseTaken::Skipped;
      // Stays NaN when no amount can be worked out for the entry, as on a day without a check-in.
      point.takenMg = takenMg(*entry, setup, rows).value_or(kNaN);
      point.takenText = point.skipped ? "Skipped"
                        : entry->taken == DoseTaken::AsPlanned
                            ? plannedText(shown, rows, setup, *day)
                            : mgText(point.takenMg);
      point.note = entry->note;
    }
    // The average looks back over kAverageDays days ending on this one. It reads all check-ins,
    // not just the charted ones, so the first points can draw on days before `from`, and a day
    // without a check-in can still have an average.
    const CalendarDay weekStart = addDays(*day, 1 - kAverageDays).value_or(*day);
    // Pushes a value for every symptom, NaN where there is none, so that index i in ratings and
    // averages always belongs to symptom i.
    for (const std::string& symptom : checkIns.symptoms) {
      const std::optional<double> rating = entry ? entry->rating(symptom) : std::nullopt;
      point.ratings.push_back(rating.value_or(kNaN));
      point.averages.push_back(averageRating(checkIns, symptom, weekStart, *day).value_or(kNaN));
    }
    out.push_back(std::move(point));
  }
  return out;
}

void Planner::holdStep(double days) {
  apply(vuo::holdStep(session_.setup(), session_.rows(), clock_.today(), days));
}

void Planner::continueFromTaken() {
  const CalendarDay day = clock_.today();
  // The amount is worked out afresh instead of being taken from the view, so it fits the check-ins
  // and the date at the moment of the call, even if Today was drawn earlier.
  const auto amount = otherAmountTaken(session_.checkIns(), session_.rows(), session_.setup(), day);
  if (amount) apply(continueFrom(session_.setup(), session_.rows(), day, *amount));
}

VisitPack Planner::visitPack(const std::string& fromIso, const std::string& toIso) const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CheckIns& checkIns = session_.checkIns();
  const std::string& format = setup.dateFormat;
  const CalendarDay today = clock_.today();
  CalendarDay to = readIsoText(toIso).value_or(today);
  // The default start counts back from `to`, not from today, so giving only an end day still
  // yields eight weeks. Reversed days are swapped below, since the loops expect from <= to.
  CalendarDay from = readIsoText(fromIso).value_or(addDays(to, 1 - kVisitPackDays).value_or(to));
  if (to < from) std::swap(from, to);

  VisitPack out;
  out.fromIso = isoText(from);
  out.toIso = isoText(to);
  out.rangeText = formatDateDisplay(from, format) + " \u2013 " + formatDateDisplay(to, format);
  out.symptoms = checkIns.symptoms;
  // Weeks are counted from the first day of the range, not from a fixed weekday. The last one is
  // cut off at `to` and may be shorter.
  for (MaybeDay week = from; week && !(to < *week); week = addDays(*week, kAverageDays)) {
    const CalendarDay end = std::min(to, addDays(*week, kAverageDays - 1).value_or(to));
    WeekAverages averages;
    averages.weekText =
        formatDateDisplay(*week, format) + " \u2013 " + formatDateDisplay(end, format);
    for (const std::string& symptom : checkIns.symptoms) {
      double sum = 0;
      int count = 0;
      for (const CheckIn& entry : checkIns.entries) {
        if (entry.date < *week || end < entry.date) continue;
        // Only days on which the symptom was rated count: ratings of 4 and 6 in a week average 5,
        // however many other days it has.
        if (const auto value = entry.rating(symptom)) {
          sum += *value;
          ++count;
        }
      }
      averages.averages.push_back(
          averageText(count > 0 ? std::optional(sum / count) : std::nullopt));
    }
    out.weeks.push_back(std::move(averages));
  }
  const std::vector<ProcessedRow> rowsNow = processed();
  const std::vector<ShownRow> shown = shownPlan(setup, rowsNow).rows;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].isInitial || !rows[i].date || *rows[i].date < from || to < *rows[i].date) continue;
    // A step lasts until the next row, so its length is stored on that next row. The last row has
    // none after it and is given the default interval.
    const double held = i + 1 < rows.size() ? rowsNow[i + 1].daysFromPrev : setup.defaultInterval;
    // Lists steps without a cut and steps held longer than the default interval. With a default of
    // 14, a 10% cut followed by a gap of 21 days is noted, and one followed by 14 days is not. The
    // last row can therefore appear only if its cut is 0.
    if (rows[i].reductionPercent != 0 && !(held > setup.defaultInterval)) continue;
    out.holdNotes.push_back("Step " + numberText(rows[i].id) + " (" + shown[i].date +
                            "): " + shown[i].dose + " mg held " + plural(held, " day", " days"));
  }
  for (const CheckIn& entry : checkIns.entries) {
    if (entry.date < from || to < entry.date) continue;
    // Counts every check-in in the range, including those taken as planned, which add no dose
    // note.
    ++out.checkInCount;
    const std::string date = formatDateDisplay(entry.date, format);
    if (entry.taken == DoseTaken::Skipped) out.doseNotes.push_back(date + ": skipped");
    if (entry.taken == DoseTaken::Amount) {
      const std::string planned = plannedText(shown, rows, setup, entry.date);
      out.doseNotes.push_back(date + ": " + numberText(entry.takenMg) + " mg" +
                              (planned.empty() ? "" : " instead of " + planned));
    }
  }
  out.days = dayPoints(from, to);
  return out;
}

ExportedFile Planner::checkInsCsv() const {
  const std::string& name = session_.currentScheduleName();
  return {
      vuo::checkInsCsv(session_.setup(), session_.rows(), session_.checkIns()),
      exportFileName((name.empty() ? "VUO" : name) + " check-ins", clock_.now(), clock_, ".csv")};
}

}  // namespace vuo
