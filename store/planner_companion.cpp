// The planner's taper companion: Today, the check-ins, the "How it went"
// chart, holding and continuing, the visit pack and the check-ins' CSV.
#include <cmath>

#include "check_in_question.hpp"
#include "check_in_records.hpp"
#include "check_ins_export.hpp"
#include "companion_offers.hpp"
#include "day_doses.hpp"
#include "engine/amount_text.hpp"
#include "engine/change_texts.hpp"
#include "engine/companion.hpp"
#include "engine/date_format.hpp"
#include "engine/date_reading.hpp"
#include "engine/measuring_texts.hpp"
#include "engine/number_format.hpp"
#include "engine/plan_day_texts.hpp"
#include "engine/plan_standing.hpp"
#include "engine/shown_values.hpp"
#include "engine/typed_number.hpp"
#include "exchange_file.hpp"
#include "how_it_went_text.hpp"
#include "planner.hpp"

namespace vuo {
namespace {

// Stands for "no figure" in a DayPoint's numbers (planned, taken, ratings, averages). Zero cannot
// serve, because it is a real dose or rating. NaN compares unequal even to itself, so test these
// fields with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Counted with both end days included: visitPack goes back 55 days from the last one, so a pack
// ending 2026-03-01 starts on 2026-01-05.
constexpr int kVisitPackDays = 8 * 7;

// An amount the user typed, as typed: "7 mg", "6.5 mg".
std::string typedMgText(double value) {
  return numberText(value) + " mg";
}

// `shown` must be made from the same `rows`, since the place found in `rows` is then looked up in
// `shown`.
std::string plannedOn(const std::vector<ShownRow>& shown, const Rows& rows, CalendarDay day) {
  return plannedText(planDay(rows, day), shown);
}

// The unit texts bring their own leading space: 1 with " draw" and " draws" gives "1 draw", 2
// gives "2 draws". Zero takes the plural.
std::string plural(double count, const char* one, const char* many) {
  return numberText(count) + (count == 1 ? one : many);
}

// The newest check-ins listed under the form.
constexpr std::size_t kListedCheckIns = 14;

// Turns one record into what the form and the lists show. The record points at its check-in, so
// the CheckIns it was made from must outlive this call. Ratings come out in the order of
// `symptoms`; a rating stored for a symptom not in that list is left out of the view and of the
// summary.
CheckInView checkInView(const CheckInRecord& record, const std::vector<std::string>& symptoms) {
  const CheckIn& entry = *record.entry;
  CheckInView view;
  view.date = isoText(entry.date);
  view.dateText = record.dateText;
  view.stepText = record.stepText;
  view.taken = entry.taken;
  // Set just for a day with a typed amount; an as-planned or skipped day brings no figure back
  // into the entry field.
  if (entry.taken == DoseTaken::Amount) view.amountEntry = record.takenFigure;
  view.plannedText = record.plannedText;
  view.takenText = record.takenText;
  for (const std::string& symptom : symptoms) {
    if (const auto value = entry.rating(symptom)) view.ratings.push_back({symptom, *value});
  }
  view.sleepHours = entry.sleepHours;
  // sleepText gets the placeholder when no hours were given, so it is never empty; the summary
  // below therefore tests sleepFigure instead.
  view.sleepText = record.sleepFigure.empty() ? std::string(kNoValue) : record.sleepFigure + " h";
  view.note = entry.note;
  view.summaryText = record.takenText;
  for (const SymptomRating& rating : view.ratings) {
    view.summaryText += ", " + rating.symptom + " " + numberText(rating.value);
  }
  if (!record.sleepFigure.empty()) view.summaryText += ", slept " + view.sleepText;
  view.dosesTicked = entry.dosesTicked;
  return view;
}

// A typed amount: the message to show when it cannot be read, else the value.
struct ReadAmount {
  // Both members are empty when an optional entry was left blank. A caller with an optional entry
  // must therefore test the message, not the value.
  std::optional<double> value;
  std::string message;
};

// Reads an amount or a number of hours; `what` names it inside the messages. Zero is accepted, a
// negative number is refused, and `required` decides whether a blank entry is an error or simply
// no value.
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
      // An entry that can be read two ways is asked back rather than guessed, as the readings may
      // lie a thousandfold apart: with 1250 as thousands and 1.25 as decimal, the message offers
      // both figures.
      return {std::nullopt, "Is \"" + entry + "\" " + numberText(typed.asThousands) + " or " +
                                numberText(typed.asDecimal) +
                                "? Please write it without the comma, or with a decimal point."};
    case TypedKind::NotANumber:
      break;
  }
  return {std::nullopt, std::string("Please enter the ") + what + " as a number, such as 7.5."};
}

// Lenient on purpose of form data: text that is no JSON object gives no ratings, and a value that
// is not a number is skipped while the others are kept. Neither the 0 to 10 range nor the symptom
// names are checked here; saveCheckIn passes the result through cleanCheckIn with the plan's
// symptoms.
std::vector<std::pair<std::string, double>> readRatings(const std::string& json) {
  std::vector<std::pair<std::string, double>> out;
  const std::optional<Json> parsed = parseJson(json);
  if (!parsed || !parsed->is_object()) return out;
  for (const auto& [symptom, value] : parsed->items()) {
    if (value.is_number()) out.emplace_back(symptom, value.get<double>());
  }
  return out;
}

// "⚠ coarse" or "✖ not measurable" beside an amount the tool measures so.
std::string markText(const std::optional<StepCheck>& check) {
  if (check == StepCheck::Coarse) return "\u26a0 coarse";
  if (check == StepCheck::Unmeasurable) return "\u2716 not measurable";
  return "";
}

// What to take on the day: the step's amounts as the table shows them, or
// nothing once the plan has ended, as the check-ins say it.
std::vector<TodayAmount> todayAmounts(const PlanDay& where, const Setup& setup,
                                      const std::vector<ProcessedRow>& processed,
                                      const ShownPlan& plan) {
  // Leaves before the step's rows are looked up, so a finished plan gets a single line without
  // tablets, pill weight or liquid.
  if (where.place == PlanDayPlace::AfterEnd) {
    return {{"Today's amount", plannedText(where, plan.rows), std::nullopt, "", ""}};
  }
  const std::size_t at = where.position;
  const ShownRow& shown = plan.rows[at];
  const ProcessedRow& row = processed[at];
  // The step notes compare a row with the one before it and read the plan's statistics, so the
  // first row, or a plan without statistics, gets no note. Both processed[at - 1] and *plan.stats
  // below rely on this test.
  const bool noted = plan.stats && at > 0;
  // dosesPerDay is already display text, hence the comparison with "1". A dose of 9 in 3 servings
  // of 3 reads "9 mg a day, 3 doses of 3 mg".
  std::string doses = shown.dosesPerDay == "1"
                          ? ", in 1 dose"
                          : ", " + shown.dosesPerDay + " doses of " + shown.dosePerServing + " mg";
  std::vector<TodayAmount> out{
      {"Today's amount", shown.dose + " mg a day" + doses, std::nullopt, "", ""}};
  if (!shown.tablets.empty()) {
    TodayAmount tablets{"Tablets per dose", shown.tablets, std::nullopt, "", ""};
    if (!shown.tabletsMade.empty()) tablets.value += " (" + shown.tabletsMade + ")";
    // A lost cut sets its own mark here; the loop at the end fills empty marks only, so it does
    // not turn this one into the plain coarse mark.
    if (!shown.tabletsLostNote.empty()) {
      tablets.check = StepCheck::Coarse;
      tablets.markText = "\u26a0 cut lost";
      tablets.note = shown.tabletsLostNote;
    }
    out.push_back(std::move(tablets));
  }
  if (setup.showDryTaper) {
    TodayAmount pill{"Pill weight per dose", shown.pillPerServing + " mg", std::nullopt, "", ""};
    if (!shown.pillPerServingMeasured.empty()) {
      pill.value += " (scale reads " + shown.pillPerServingMeasured + ")";
    }
    // The weight itself is listed whenever the dry taper is shown; the check and its note are
    // added only when a scale is in use.
    if (scaleInUse(setup)) {
      pill.check = row.dryCheck;
      if (noted) pill.note = dryStepNote(processed[at - 1], row, setup, *plan.stats);
    }
    out.push_back(std::move(pill));
  }
  if (setup.useLiquidMethod) {
    TodayAmount liquid{std::string(liquidChangeLabel(shown)), shown.liquidRemove + " ml a day",
                       std::nullopt, "", ""};
    if (!shown.liquidRemoveMeasured.empty()) {
      liquid.value += " (drawn: " + shown.liquidRemoveMeasured + ")";
    }
    // The count is left out when it is unknown or zero. With 2 draws and a 1 ml syringe the line
    // ends in ", 2 draws of your 1 ml syringe".
    if (row.draws && *row.draws > 0) {
      liquid.value += ", " + plural(*row.draws, " draw", " draws") + " of your " +
                      numberText(setup.syringeSizeMl) + " ml syringe";
    }
    if (syringeInUse(setup)) {
      liquid.check = row.liquidCheck;
      if (noted) liquid.note = liquidStepNote(processed[at - 1], row, setup, *plan.stats);
    }
    out.push_back(std::move(liquid));
    out.push_back({"Liquid per dose", shown.liquidPerDose + " ml", std::nullopt, "", ""});
  }
  // Runs last so that it sees the checks set above. A line without a check ends up with an empty
  // mark.
  for (TodayAmount& amount : out) {
    if (amount.markText.empty()) amount.markText = markText(amount.check);
  }
  return out;
}

}  // namespace

// Finds today's place in the plan once and builds the whole view from it. The position indexes the
// session's rows, the processed rows and the shown rows alike, so all three must describe the same
// state of the plan.
TodayView Planner::today() const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CalendarDay day = clock_.today();
  const PlanDay where = planDay(rows, day);
  const std::vector<ProcessedRow>& rowsNow = processed();
  const ShownPlan& plan = shownNow().shown;

  TodayView out;
  out.isoDate = isoText(day);
  out.dateText = formatDateDisplay(day, setup.dateFormat);
  out.place = where.place;
  out.position = static_cast<double>(where.position);
  out.headline = dayHeadline(where, rows, setup.dateFormat);
  // Everything after this looks up a row by position, so a plan without steps returns with just
  // the date, place, position and headline.
  if (where.place == PlanDayPlace::NoSteps) return out;
  if (where.next) out.nextPosition = static_cast<double>(*where.next);
  out.nextStepText = nextStepText(where, rows, plan.rows);
  out.endText = endText(where, setup, plan.rows, plan.summary ? plan.summary->endNote : "");
  out.amounts = todayAmounts(where, setup, rowsNow, plan);
  const ProcessedRow& current = rowsNow[where.position];
  // The pace warning concerns a step being taken, so it appears within a step or on the end day
  // and nowhere else, and not when the pace is Ok.
  const bool held = where.place == PlanDayPlace::InStep || where.place == PlanDayPlace::EndDay;
  if (held && current.paceCheck && *current.paceCheck != PaceCheck::Ok) {
    out.paceCheck = current.paceCheck;
    out.paceNote = paceNote(current.pacePer14Days, current.paceCheck);
  }
  const PlanInView view{setup, rows, plan.rows, session_.checkIns(), day};
  out.holdSeenText = holdSeenText(view);
  // The hold is tried for one day and its result thrown away: the button is offered only if there
  // is a reason to show and the plan can in fact be held. The vuo:: prefix is needed because the
  // member holdStep hides the free function.
  out.holdOffered = !out.holdSeenText.empty() && vuo::holdStep(rows, day, 1).has_value();
  // Only the texts go into the view. continueFromTaken works the offer out again when the user
  // accepts, so no rows are kept between the two calls.
  if (const std::optional<ContinueOffer> offer = continueOffer(view)) {
    out.continueOffered = true;
    out.continueSeenText = offer->seenText;
    out.continueEffectText = offer->effectText;
    out.continueButtonText = offer->buttonText;
  }
  return out;
}

CheckInsView Planner::checkIns() const {
  const CheckIns& checkIns = session_.checkIns();
  const std::vector<CheckInRecord> records =
      checkInRecords(session_.setup(), session_.rows(), checkIns);
  CheckInsView out;
  out.symptoms = checkIns.symptoms;
  for (const std::string_view choice : kSymptomChoices) out.choices.emplace_back(choice);
  out.mostSymptoms = static_cast<double>(kMaxSymptoms);
  // The records are walked backwards so that the newest check-in comes first, while stepCheckIns
  // keeps them oldest first.
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    out.entries.push_back(checkInView(*record, checkIns.symptoms));
  }
  // Every entry is handed over; `listed` tells how many to show. With 20 check-ins it is 14, and
  // the text below speaks of "6 earlier days".
  out.listed = std::min(out.entries.size(), kListedCheckIns);
  const double more = static_cast<double>(out.entries.size()) - out.listed;
  if (more > 0) {
    out.notListedText = plural(more, " earlier day is", " earlier days are") +
                        " not listed here: \"Export check-ins\" saves every day, How it went "
                        "draws them, and each step's diary lists its own.";
  }
  return out;
}

StepCheckIns Planner::stepCheckIns(int position) const {
  const std::optional<std::size_t> at = rowAt(position);
  const Rows& rows = session_.rows();
  // A position outside the table or a row without a date covers no days, so the result is empty.
  if (!at || !rows[*at].date) return {};
  // The last step, or one followed by an undated row, has no end here and takes in all later
  // check-ins, even those after the plan's end.
  const MaybeDay until = *at + 1 < rows.size() ? rows[*at + 1].date : std::nullopt;
  const CheckIns& checkIns = session_.checkIns();
  StepCheckIns out;
  for (const CheckInRecord& record : checkInRecords(session_.setup(), rows, checkIns)) {
    const CalendarDay day = record.entry->date;
    // The step's first day counts, the next step's first day does not. With steps on 1 and 15
    // March, a check-in of 14 March belongs to the first and one of 15 March to the second, so no
    // day is listed twice.
    if (day < *rows[*at].date || (until && !(day < *until))) continue;
    out.entries.push_back(checkInView(record, checkIns.symptoms));
  }
  return out;
}

// Gives either the day in both forms with no note, or empty dates with a note that uses today as
// its example.
DayEntry Planner::dayEntry(const std::string& text) const {
  const std::string& format = session_.setup().dateFormat;
  const MaybeDay day = parseDateFlexible(text, format, locale_.languageTag());
  if (!day) return {"", "", notADateNote(clock_.today(), format)};
  return {isoText(*day), formatDateDisplay(*day, format), ""};
}

// Prepares the form for a day without judging it: a later day than today is described like any
// other here and refused when saveCheckIn is called.
CheckInDay Planner::checkInDay(const std::string& isoDay) const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CalendarDay day = readIsoText(isoDay).value_or(clock_.today());
  const PlanDay where = planDay(rows, day);
  const std::vector<ShownRow>& shown = shownNow().shown.rows;
  CheckInDay out;
  out.isoDate = isoText(day);
  out.dateText = formatDateDisplay(day, setup.dateFormat);
  out.stepText = stepOfDayText(where, rows);
  out.plannedText = plannedText(where, shown);
  out.asPlannedLabel = asPlannedText(where, shown);
  out.doses = dosesOfDay(setup, rows, shown, where);
  out.amountForDoses = amountsForDoses(rows, where);
  return out;
}

// Checks the entries one after another and hands the session a new set of check-ins only at the
// end, so each message returned leaves the plan as it was. The day, amount and hours are refused
// when unreadable; unreadable ratings and ticks are dropped without a message.
std::string Planner::saveCheckIn(const std::string& isoDay, DoseTaken taken,
                                 const std::string& amountEntry, const std::string& ratingsJson,
                                 const std::string& sleepEntry, const std::string& note,
                                 const std::string& dosesTickedJson) {
  const MaybeDay day = readIsoText(isoDay);
  if (!day) return "Please choose the day of the check-in.";
  if (clock_.today() < *day) return "A check-in can be made for today or an earlier day.";
  CheckIn entry;
  entry.date = *day;
  entry.taken = taken;
  // The amount entry is read for this choice alone, so text left in the field does not block
  // saving a day as planned or skipped.
  if (taken == DoseTaken::Amount) {
    const ReadAmount amount = readAmount(amountEntry, "amount taken", true);
    if (!amount.value) return amount.message;
    entry.takenMg = *amount.value;
  }
  // The hours are optional: a blank entry gives neither value nor message, which is why the
  // message is tested here and the value above.
  const ReadAmount sleep = readAmount(sleepEntry, "hours slept", false);
  if (!sleep.message.empty()) return sleep.message;
  entry.sleepHours = sleep.value;
  entry.ratings = readRatings(ratingsJson);
  entry.note = note;
  // Text that is no JSON array ticks nothing, and elements that are not numbers are passed over.
  if (const std::optional<Json> ticked = parseJson(dosesTickedJson); ticked && ticked->is_array()) {
    for (const Json& dose : *ticked) {
      if (dose.is_number()) entry.dosesTicked.push_back(dose.get<double>());
    }
  }
  // `entry` is moved from here and must not be used afterwards.
  std::optional<CheckIn> clean = cleanCheckIn(std::move(entry), session_.checkIns().symptoms);
  if (!clean) return "Please enter the amount taken as a number, such as 7.5.";
  session_.updateCheckIns(withCheckIn(session_.checkIns(), std::move(*clean)));
  return "";
}

// Asks without saving. An unreadable day or amount gives no question, because saveCheckIn reports
// those with its own message.
std::string Planner::checkInQuestion(const std::string& isoDay, DoseTaken taken,
                                     const std::string& amountEntry) const {
  const MaybeDay day = readIsoText(isoDay);
  if (!day || taken != DoseTaken::Amount) return "";
  const ReadAmount amount = readAmount(amountEntry, "amount taken", true);
  if (!amount.value) return "";
  const std::vector<ShownRow>& shown = shownNow().shown.rows;
  return takenAmountQuestion(session_.rows(), shown, session_.setup().dateFormat, *day,
                             clock_.today(), *amount.value);
}

void Planner::removeCheckIn(const std::string& isoDay) {
  const MaybeDay day = readIsoText(isoDay);
  // Leaves early when the day has no check-in, so the session is not given an update that changes
  // nothing.
  if (!day || session_.checkIns().on(*day) == nullptr) return;
  session_.updateCheckIns(withoutCheckIn(session_.checkIns(), *day));
}

void Planner::setSymptoms(const std::string& namesJson) {
  const std::optional<Json> parsed = parseJson(namesJson);
  // Unreadable text keeps the present symptoms, whereas a readable empty array is passed on as an
  // empty list. The number of names is not limited here.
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
  // The day itself counts as one of the kAverageDays, hence the 1: with 7 days, 10 March gives 4
  // March. If the calendar cannot go back that far, the chart starts today.
  CalendarDay from = addDays(today, 1 - kAverageDays).value_or(today);
  CalendarDay to = today;
  if (!checkIns.entries.empty()) {
    // Taking the first and last entry as the range relies on the check-ins being sorted by date.
    // The range can widen to reach them but never shrinks below the days up to today.
    from = std::min(from, checkIns.entries.front().date);
    to = std::max(to, checkIns.entries.back().date);
  }
  std::vector<DayPoint> days = dayPoints(from, to);
  // This drawing has no jump dose line.
  std::string summary =
      howItWentText(checkIns.symptoms, days, vuo::curveText(session_.setup(), shownNow(), false));
  // The summary was written from `days` above, so the points may be moved out only now.
  return {checkIns.symptoms, std::move(days), std::move(summary)};
}

// Makes one point per day from `from` to `to`, both included, and none when `to` lies before
// `from`. It serves both the chart and the visit pack.
std::vector<DayPoint> Planner::dayPoints(CalendarDay from, CalendarDay to) const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CheckIns& checkIns = session_.checkIns();
  std::vector<DayPoint> out;
  const std::vector<ShownRow>& shown = shownNow().shown.rows;
  // Moves forward along with the days, so the rows are passed through once. This needs rows in
  // date order; an undated row stops it, and no later step is then announced.
  std::size_t nextRow = 0;
  // The loop also ends when there is no next day to go to, since addDays then gives an empty day.
  for (MaybeDay day = from; day && !(to < *day); day = addDays(*day, 1)) {
    DayPoint point;
    point.dateValue = clock_.startOfDay(*day);
    point.dateText = formatDateDisplay(*day, setup.dateFormat);
    point.plannedMg = plannedDose(rows, *day).value_or(kNaN);
    point.plannedText = rows.empty() ? std::string(kNoValue) : plannedOn(shown, rows, *day);
    point.takenMg = kNaN;
    while (nextRow < rows.size() && rows[nextRow].date && *rows[nextRow].date < *day) ++nextRow;
    // The initial row is the starting dose, not a step that begins. If several rows share a date,
    // the first of them alone is looked at.
    if (nextRow < rows.size() && rows[nextRow].date == *day && !rows[nextRow].isInitial) {
      point.stepStarts = true;
      point.stepText =
          "Step " + numberText(rows[nextRow].id) + " begins: " + shown[nextRow].dose + " mg a day";
    }
    const CheckIn* entry = checkIns.on(*day);
    point.hasCheckIn = entry != nullptr;
    if (entry) {
      point.skipped = entry->taken == DoseTaken::Skipped;
      // The rows are needed because an as-planned check-in holds no amount of its own: it is
      // looked up in the plan for that day.
      point.takenMg = takenMg(*entry, rows).value_or(kNaN);
      // An as-planned day repeats the plan's shown text, while a typed amount is written as the
      // user entered it, without the plan's rounding for display.
      point.takenText = point.skipped                          ? "Skipped"
                        : entry->taken == DoseTaken::AsPlanned ? plannedOn(shown, rows, *day)
                                                               : typedMgText(point.takenMg);
      point.note = entry->note;
    }
    // The average looks back over kAverageDays including this day. It is taken from all check-ins,
    // so the first points can draw on days before `from`.
    const CalendarDay weekStart = addDays(*day, 1 - kAverageDays).value_or(*day);
    for (const std::string& symptom : checkIns.symptoms) {
      const std::optional<double> rating = entry ? entry->rating(symptom) : std::nullopt;
      // Each symptom adds exactly one element to ratings, averages, averageTexts and symptomTexts,
      // empty ones included, so the index of a symptom in checkIns.symptoms fits all four lists.
      point.ratings.push_back(rating.value_or(kNaN));
      const std::optional<double> average = averageRating(checkIns, symptom, weekStart, *day);
      point.averages.push_back(average.value_or(kNaN));
      point.averageTexts.push_back(average ? figureText(*average, 1) : std::string());
      std::string said;
      // A rating of 3 with an average of 2.4 reads "3 (7-day average 2.4)". Without a rating the
      // placeholder stands before the average, and with neither the text stays empty.
      if (rating || average) said = rating ? numberText(*rating) : std::string(kNoValue);
      if (average) said += " (7-day average " + point.averageTexts.back() + ")";
      point.symptomTexts.push_back(std::move(said));
    }
    out.push_back(std::move(point));
  }
  return out;
}

// Finds the step for today and leaves the work to holdRow, which then sees that it is today's step
// and records the day of the hold.
void Planner::holdStep(double days) {
  const CalendarDay today = clock_.today();
  const PlanDay where = planDay(session_.rows(), today);
  if (where.place == PlanDayPlace::NoSteps) return;
  holdRow(static_cast<int>(where.position), days);
}

// Works on the session's present state and stores nothing; the vuo:: prefix picks the free
// function over this member.
HoldPreview Planner::holdPreview(double days) const {
  const std::vector<ShownRow>& shown = shownNow().shown.rows;
  return vuo::holdPreview(
      {session_.setup(), session_.rows(), shown, session_.checkIns(), clock_.today()}, days);
}

void Planner::holdRow(int position, double days) {
  const std::optional<std::size_t> at = rowAt(position);
  if (!at) return;
  // An empty result means the hold cannot be made, and the plan then stays untouched.
  std::optional<Rows> held = vuo::holdRow(session_.rows(), *at, days);
  if (!held) return;
  // Holding the step in effect answers Today's hold offer.
  CheckIns checkIns = session_.checkIns();
  const CalendarDay today = clock_.today();
  // The session still has the rows from before the hold, so this compares with the step in effect
  // when the user asked. Holding another row leaves heldOn alone.
  if (planDay(session_.rows(), today).position == *at) checkIns.heldOn = today;
  // Rows and check-ins go to the session in one call, so the held plan and the day of the hold are
  // never stored apart.
  session_.updatePlan(session_.setup(), std::move(*held), std::move(checkIns));
}

std::vector<double> Planner::holdDays() const {
  return {7, 14};
}

void Planner::continueFromTaken() {
  const CalendarDay today = clock_.today();
  const std::vector<ShownRow> shown = shownNow().shown.rows;
  // Worked out afresh from the present plan rather than taken from the view; if the offer no
  // longer applies, nothing happens.
  std::optional<ContinueOffer> offer =
      continueOffer({session_.setup(), session_.rows(), shown, session_.checkIns(), today});
  if (!offer) return;
  CheckIns checkIns = session_.checkIns();
  // Records the day on which the offer was accepted, stored together with the new rows.
  checkIns.continuedOn = today;
  session_.updatePlan(session_.setup(), std::move(offer->rows), std::move(checkIns));
}

VisitPack Planner::visitPack(const std::string& fromIso, const std::string& toIso) const {
  const Setup& setup = session_.setup();
  const Rows& rows = session_.rows();
  const CheckIns& checkIns = session_.checkIns();
  const std::string& format = setup.dateFormat;
  const CalendarDay today = clock_.today();
  CalendarDay to = readIsoText(toIso).value_or(today);
  // The default start is counted from `to`, so `to` must be read first. A missing start with a
  // given end covers the 56 days up to that end, not up to today.
  CalendarDay from = readIsoText(fromIso).value_or(addDays(to, 1 - kVisitPackDays).value_or(to));
  // Days given in the wrong order are exchanged, so everything below can rely on `from` not being
  // after `to`.
  if (to < from) std::swap(from, to);

  VisitPack out;
  out.fromIso = isoText(from);
  out.toIso = isoText(to);
  out.rangeText = formatDateDisplay(from, format) + " \u2013 " + formatDateDisplay(to, format);
  out.symptoms = checkIns.symptoms;
  // Weeks are counted from `from`, not from a weekday, and the last one is cut at `to`: 1 to 10
  // March gives 1 to 7 and 8 to 10 March.
  for (MaybeDay week = from; week && !(to < *week); week = addDays(*week, kAverageDays)) {
    const CalendarDay end = std::min(to, addDays(*week, kAverageDays - 1).value_or(to));
    WeekAverages averages;
    averages.weekText =
        formatDateDisplay(*week, format) + " \u2013 " + formatDateDisplay(end, format);
    for (const std::string& symptom : checkIns.symptoms) {
      // A week without a rating for the symptom shows the placeholder, so no average is taken over
      // nothing and the columns stay in line with out.symptoms.
      const RatingSum ratings = ratingSum(checkIns, symptom, *week, end);
      averages.averages.push_back(ratings.count > 0 ? figureText(ratings.average(), 1)
                                                    : std::string(kNoValue));
    }
    out.weeks.push_back(std::move(averages));
  }
  const std::vector<ShownRow>& shown = shownNow().shown.rows;
  const auto inRange = [&](std::size_t at) {
    return rows[at].date && !(*rows[at].date < from) && !(to < *rows[at].date);
  };
  // Holds and increases are found over the whole plan and then kept by the row's own date, with
  // both end days included.
  const HoldsAndIncreases changes = holdsAndIncreases(rows, setup);
  for (const std::size_t at : changes.holds) {
    if (inRange(at)) out.holdNotes.push_back(holdText(rows, shown, at, setup));
  }
  for (const std::size_t at : changes.increases) {
    if (inRange(at)) out.increaseNotes.push_back(increaseText(rows, shown, at));
  }
  for (const CheckInRecord& record : checkInRecords(setup, rows, checkIns)) {
    const CheckIn& entry = *record.entry;
    if (entry.date < from || to < entry.date) continue;
    // Counted before the as-planned days are skipped: the count covers all check-ins in the range,
    // the dose notes just those that differ from the plan.
    ++out.checkInCount;
    if (record.asPlanned) continue;
    out.doseNotes.push_back(record.dateText + ": " +
                            (entry.taken == DoseTaken::Skipped
                                 ? std::string("skipped")
                                 : record.takenText + " instead of " + record.plannedText));
  }
  // With none, this reads "0 daily check-ins" and noCheckInsText is filled as well.
  out.checkInCountText = plural(out.checkInCount, " daily check-in", " daily check-ins");
  if (out.checkInCount == 0) {
    out.noCheckInsText = "No check-ins were made between " + formatDateDisplay(from, format) +
                         " and " + formatDateDisplay(to, format) + ".";
  }
  out.days = dayPoints(from, to);
  return out;
}

// Exports all check-ins, whatever range a view shows. A plan named "Jon" gives the file name base
// "Jon check-ins"; one without a name uses "VUO" instead.
ExportedFile Planner::checkInsCsv() const {
  const std::string& name = session_.currentScheduleName();
  return {
      vuo::checkInsCsv(session_.setup(), session_.rows(), session_.checkIns()),
      exportFileName((name.empty() ? "VUO" : name) + " check-ins", clock_.now(), clock_, ".csv")};
}

}  // namespace vuo
