/*
 * Exposes one planning session to JavaScript through calls that take and return numbers, strings
 * and emscripten values. Queries derive their results from the session's setup and rows at each
 * call and keep no cache. Row edits ask an engine function for new rows and pass them to the
 * session, which is left alone when the engine returns none. Between calls the facade holds rows
 * staged by generate until they are confirmed or cancelled, picked dates waiting under their row
 * ids, and a parsed import, which readImportFile must supply before completeImport has any effect.
 */
#include "core_facade.hpp"

#include <vector>

#include "engine/date_format.hpp"
#include "engine/derived.hpp"
#include "engine/diary.hpp"
#include "engine/js_number.hpp"
#include "engine/plan_json.hpp"
#include "engine/schedule.hpp"
#include "engine/setup_entry.hpp"
#include "engine/step_edits.hpp"
#include "store/exchange_file.hpp"
#include "store/exchange_reader.hpp"

namespace vuo::web {

using emscripten::val;

namespace {

// Shown when Generate meets a start date that names no day (a cleared
// picker, or a file's unchecked text).
constexpr const char* kNoStartDateMessage =
    "Please choose a valid start date before generating the schedule.";

// The numbers of one table row, in this order, as one Float64Array for all
// rows; the TypeScript side (ui/src/core) reads them by the same order.
constexpr int kTableNumbers = 15;
// Then the texts of a row, as one JSON array for all rows.
constexpr int kTableTexts = 6;

// The typed_memory_view only points into WebAssembly memory; constructing a Float64Array from it
// copies the elements. Without that copy the caller would hold a view of a vector that is
// destroyed when the query returns.
val float64Array(const std::vector<double>& values) {
  return val::global("Float64Array")
      .new_(emscripten::typed_memory_view(values.size(), values.data()));
}

// A name outside this list gives none, and completeEdit then changes nothing.
std::optional<EditField> editField(const std::string& name) {
  if (name == "reductionPercent") return EditField::ReductionPercent;
  if (name == "dosesPerDay") return EditField::DosesPerDay;
  if (name == "comment") return EditField::Comment;
  return std::nullopt;
}

std::optional<PickerEvent> pickerEvent(const std::string& name) {
  if (name == "proposed") return PickerEvent::Proposed;
  if (name == "committed") return PickerEvent::Committed;
  if (name == "left") return PickerEvent::Left;
  return std::nullopt;
}

val stringArray(const std::vector<std::string>& items) {
  val array = val::array();
  for (const std::string& item : items) array.call<void>("push", item);
  return array;
}

}  // namespace

// session_ is built from storage_, clock_ and random_, so the class must declare those three
// before it: members are initialised in declaration order, whatever order this list has.
CoreFacade::CoreFacade(val storage)
    : storage_(std::move(storage)), session_(storage_, clock_, random_) {
  session_.start();
}

val CoreFacade::plans() const {
  val list = val::array();
  for (const PlanCard& card : session_.planList()) {
    val item = val::object();
    item.set("id", card.id);
    item.set("name", card.name);
    // With no plan open the id is an empty optional, which equals no string, so every card gets
    // isOpen false.
    item.set("isOpen", session_.currentScheduleId() == card.id);
    list.call<void>("push", item);
  }
  return list;
}

void CoreFacade::createNewSchedule(const std::string& name) {
  // Waiting dates are keyed by row id alone, so one left over from the previous plan could be
  // taken for a row with the same id in the next.
  pendingDates_.clear();
  session_.createNewSchedule(name);
}

void CoreFacade::loadSchedule(const std::string& id) {
  pendingDates_.clear();
  session_.loadSchedule(id);
}

void CoreFacade::renameSchedule(const std::string& id, const std::string& text) {
  session_.renameSchedule(id, text);
}

void CoreFacade::deleteSchedule(const std::string& id) {
  // The comparison comes before the deletion, while the current id still names the plan that was
  // open. Deleting some other plan keeps the open plan's waiting dates.
  if (session_.currentScheduleId() == id) pendingDates_.clear();
  session_.deleteSchedule(id);
}

void CoreFacade::duplicateSchedule(const std::string& id) {
  session_.duplicateSchedule(id);
}

val CoreFacade::currentScheduleId() const {
  const auto& id = session_.currentScheduleId();
  return id ? val(*id) : val::null();
}

std::string CoreFacade::currentScheduleName() const {
  return session_.currentScheduleName();
}

val CoreFacade::setup() const {
  const Setup& s = session_.setup();
  val out = val::object();
  out.set("initialActiveDose", s.initialActiveDose);
  out.set("initialPillWeight", s.initialPillWeight);
  out.set("initialLiquidMl", s.initialLiquidMl);
  out.set("initialDosesPerDay", s.initialDosesPerDay);
  out.set("startDate", s.startDate);
  out.set("jumpDose", s.jumpDose);
  out.set("defaultInterval", s.defaultInterval);
  out.set("defaultRate", s.defaultRate);
  out.set("useLiquidMethod", s.useLiquidMethod);
  out.set("showDryTaper", s.showDryTaper);
  out.set("dateFormat", s.dateFormat);
  return out;
}

// Flattens the rows so that the whole table crosses in two values instead of one object per row.
// Row i starts at i * 15 in numbers and at i * 6 in texts: the dose of row 2 is number 2 * 15 + 4
// = 34, and its comment is text 2 * 6 + 3 = 15.
val CoreFacade::tableColumns() const {
  const Rows& rows = session_.rows();
  const std::string& format = session_.setup().dateFormat;
  const std::vector<ProcessedRow> processed = processedRows(session_.setup(), rows);
  std::vector<double> numbers;
  numbers.reserve(processed.size() * kTableNumbers);
  std::string texts = "[";
  for (const ProcessedRow& r : processed) {
    // Positions carry the meaning here, so a new number needs kTableNumbers raised and the reader
    // changed with it. Too many initialisers fail to compile, but too few leave zeros at the end
    // without a warning. Flags travel as 1 or 0.
    const double row[kTableNumbers] = {
        r.id,
        r.isInitial ? 1.0 : 0.0,
        r.dosesPerDay,
        r.reductionPercent,
        r.dose,
        r.pillWeight,
        r.dosePerServing,
        r.pillPerServing,
        r.liquidMl,
        r.liquidRemove,
        r.liquidPerDose,
        r.percentOfOriginal,
        r.atJumpDose ? 1.0 : 0.0,
        r.daysFromPrev,
        hasDiary(r) ? 1.0 : 0.0,
    };
    numbers.insert(numbers.end(), row, row + kTableNumbers);
    // The comment goes out twice, as stored and with bidi controls stripped. A missing diary text
    // becomes an empty string, so the two can't be told apart from this list.
    const std::string rowTexts[kTableTexts] = {
        formatDateForInput(r.date),   formatDateDisplay(r.date, format),
        getDayName(r.date),           r.comment,
        stripBidiControls(r.comment), r.diaryText.value_or(""),
    };
    for (const std::string& text : rowTexts) {
      // The opening bracket alone has size 1, so a larger size means a text is already there. An
      // empty text still adds its quotes, which keeps the test right; no rows at all give "[]".
      if (texts.size() > 1) texts += ',';
      appendJsonString(texts, text, JsonEscaping::Browser);
    }
  }
  texts += ']';
  val out = val::object();
  out.set("count", static_cast<double>(processed.size()));
  out.set("numbers", float64Array(numbers));
  out.set("texts", texts);
  return out;
}

val CoreFacade::summary() const {
  const std::optional<ScheduleStats> s = stats(processedRows(session_.setup(), session_.rows()));
  if (!s) return val::null();
  val out = val::object();
  out.set("totalSteps", s->totalSteps);
  out.set("totalWeeks", s->totalWeeks);
  out.set("totalMonths", s->totalMonths);
  out.set("endDateText", formatDateDisplay(s->endDate, session_.setup().dateFormat));
  return out;
}

// Uses the same layout as tableColumns with three numbers and one text per point: the dose of
// point 4 is number 4 * 3 + 1 = 13, and its date is text 4.
val CoreFacade::chartColumns() const {
  const auto points = chartData(processedRows(session_.setup(), session_.rows()), clock_);
  std::vector<double> numbers;
  numbers.reserve(points.size() * 3);
  std::string texts = "[";
  for (const ChartPoint& p : points) {
    numbers.insert(numbers.end(), {p.id, p.dose, p.dateValue});
    if (texts.size() > 1) texts += ',';
    appendJsonString(texts, formatDateDisplay(p.date, session_.setup().dateFormat),
                     JsonEscaping::Browser);
  }
  texts += ']';
  val out = val::object();
  out.set("count", static_cast<double>(points.size()));
  out.set("numbers", float64Array(numbers));
  out.set("texts", texts);
  return out;
}

bool CoreFacade::canUndo() const {
  return session_.history().canUndo();
}
bool CoreFacade::canRedo() const {
  return session_.history().canRedo();
}
void CoreFacade::undo() {
  session_.undo();
}
void CoreFacade::redo() {
  session_.redo();
}

// An unknown field name, or an entry for which applySetupEntry returns none, leaves the setup as
// it was and reports nothing to the caller.
void CoreFacade::setSetupField(const std::string& field, const std::string& entry) {
  const std::optional<SetupField> which = setupFieldNamed(field);
  if (!which) return;
  if (std::optional<Setup> next = applySetupEntry(session_.setup(), *which, entry)) {
    session_.updateSetup(std::move(*next));
  }
}

std::string CoreFacade::numberText(double value) const {
  // The qualifier is needed: the plain name would find this member first and call itself without
  // end.
  return vuo::numberText(value);
}

std::string CoreFacade::longOrdinal(const std::string& isoDate) const {
  return formatDateLongOrdinal(isoDate);
}

val CoreFacade::dateFormats() const {
  val list = val::array();
  for (const DateFormat& format : DATE_FORMATS) {
    val item = val::object();
    item.set("key", std::string(format.key));
    item.set("label", std::string(format.label));
    list.call<void>("push", item);
  }
  return list;
}

// Answers with a kind: "refused" when no rows could be made, "applied" when the plan had no rows
// to lose, and "confirm" when existing rows would be replaced. In the last case the session is
// unchanged until confirmGenerate.
val CoreFacade::generate() {
  val outcome = val::object();
  std::optional<Rows> rows = generateRows(session_.setup());
  if (!rows) {
    outcome.set("kind", "refused");
    outcome.set("message", kNoStartDateMessage);
  } else if (session_.rows().empty()) {
    session_.updateState(session_.setup(), std::move(*rows));
    outcome.set("kind", "applied");
  } else {
    // Overwrites any rows staged by an earlier call, so a confirmation applies the latest set.
    stagedRows_ = std::move(rows);
    outcome.set("kind", "confirm");
  }
  return outcome;
}

void CoreFacade::confirmGenerate() {
  std::optional<Rows> staged = std::move(stagedRows_);
  // Moving from an optional leaves it holding a moved-from value, so this reset is what makes a
  // second confirmation do nothing.
  stagedRows_.reset();
  if (staged && !staged->empty()) session_.updateState(session_.setup(), std::move(*staged));
}

void CoreFacade::cancelGenerate() {
  stagedRows_.reset();
}

void CoreFacade::applyJumpDose(const std::string& fieldText) {
  // The result carries a setup and rows together, and both go into one updateState call so that
  // they change as a pair.
  if (auto result = applyJumpDoseToSchedule(session_.setup(), session_.rows(), fieldText)) {
    session_.updateState(std::move(result->first), std::move(result->second));
  }
}

// The shared last step of the row edits: none means the engine made no new rows, and then the
// session gets no update.
void CoreFacade::apply(const std::optional<Rows>& rows) {
  if (rows) session_.updateState(session_.setup(), *rows);
}

// Guards the calls that address a row by its place in the table. With 5 rows, 0 to 4 pass while -1
// and 5 give none; with no rows every position gives none.
std::optional<std::size_t> CoreFacade::validPosition(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= session_.rows().size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(position);
}

void CoreFacade::completeEdit(double rowId, const std::string& field, const std::string& entry) {
  if (const std::optional<EditField> which = editField(field)) {
    apply(vuo::completeEdit(session_.setup(), session_.rows(), rowId, *which, entry));
  }
}

// Carries one picker event through commitPickedDate together with the date held for that row from
// earlier events. Returns the refusal message, or null when there is none, which is also the
// answer to an unknown event name.
val CoreFacade::pickDate(double rowId, const std::string& event, const std::string& value) {
  const std::optional<PickerEvent> which = pickerEvent(event);
  if (!which) return val::null();
  const auto pending = pendingDates_.find(rowId);
  const MaybeDay held = pending == pendingDates_.end() ? MaybeDay{} : MaybeDay{pending->second};
  const PickOutcome outcome =
      commitPickedDate(session_.rows(), rowId, held, *which, readIsoText(value));
  // The map follows the outcome exactly: a date still pending is kept for the row's next event,
  // otherwise the entry goes. Erasing a row that has no entry is harmless.
  if (outcome.pending) {
    pendingDates_[rowId] = *outcome.pending;
  } else {
    pendingDates_.erase(rowId);
  }
  // Rows are applied before the refusal is looked at, so an outcome that carries both has both
  // take effect.
  apply(outcome.rows);
  if (!outcome.refusal) return val::null();
  return val(std::string(dateRefusalMessage(*outcome.refusal)));
}

void CoreFacade::addRow() {
  apply(vuo::addRow(session_.setup(), session_.rows()));
}

void CoreFacade::deleteRow(double rowId) {
  apply(vuo::deleteRow(session_.setup(), session_.rows(), rowId));
}

void CoreFacade::applyPercentToAllBelow(int position, double percent) {
  if (const auto at = validPosition(position)) {
    apply(vuo::applyPercentToAllBelow(session_.setup(), session_.rows(), *at, percent));
  }
}

void CoreFacade::fillDateIntervalBelow(int position, double days) {
  if (const auto at = validPosition(position)) {
    apply(vuo::fillDateIntervalBelow(session_.setup(), session_.rows(), *at, days));
  }
}

void CoreFacade::applyDosesPerDayToAllBelow(int position, double count) {
  if (const auto at = validPosition(position)) {
    apply(vuo::applyDosesPerDayToAllBelow(session_.setup(), session_.rows(), *at, count));
  }
}

double CoreFacade::dosesPerDayCount(int position) const {
  const auto at = validPosition(position);
  if (!at) return 1;
  // The count passes through text because coerceWholeAtLeastOne reads text, as typed entries are.
  return coerceWholeAtLeastOne(vuo::numberText(session_.rows()[*at].dosesPerDay));
}

void CoreFacade::saveDiary(int position, const std::string& text) {
  if (const auto at = validPosition(position)) {
    // Bypasses apply, so each save at a valid position reaches updateState.
    session_.updateState(session_.setup(), withDiaryText(session_.rows(), *at, text));
  }
}

std::string CoreFacade::diaryRangeLabel(int position) const {
  // A negative position has to stop here, since the cast below would wrap it to a huge index. A
  // position past the last row is passed on to getDiaryRangeLabel.
  if (position < 0) return "Diary";
  return getDiaryRangeLabel(session_.rows(), static_cast<std::size_t>(position),
                            session_.setup().dateFormat);
}

val CoreFacade::diaryPreviewLines(int position, int limit) const {
  const auto at = validPosition(position);
  // A negative limit cast to size_t would become a huge one, so zero and below give an empty list
  // instead.
  if (!at || limit <= 0) return val::array();
  const Row& row = session_.rows()[*at];
  return stringArray(
      vuo::diaryPreviewLines(row.diaryText.value_or(""), static_cast<std::size_t>(limit)));
}

double CoreFacade::revision() const {
  return static_cast<double>(session_.revision());
}
bool CoreFacade::autosaveWanted() const {
  return session_.autosaveWanted();
}
void CoreFacade::autosave() {
  session_.autosave();
}
bool CoreFacade::lastWriteFailed() const {
  return session_.lastWriteFailed();
}
val CoreFacade::takeConsoleMessages() {
  return stringArray(session_.takeConsoleMessages());
}

val CoreFacade::exportFile() const {
  const std::string& name = session_.currentScheduleName();
  val out = val::object();
  out.set("text", exportVUO(name, session_.setup(), session_.rows()));
  out.set("fileName", exportFileName(name, clock_.now(), clock_));
  return out;
}

// Only parses and holds the plan; the session is untouched until completeImport. When parsing
// fails, a plan and name held from an earlier file stay in place.
bool CoreFacade::readImportFile(const std::string& text, const std::string& fileName) {
  std::optional<PlanState> plan = parseVUOFile(text, clock_, locale_);
  if (!plan) return false;
  importData_ = std::move(plan);
  importName_ = cleanedFileName(fileName);
  return true;
}

std::string CoreFacade::importName() const {
  return importName_;
}

void CoreFacade::completeImport(const std::string& mode) {
  if (!importData_) return;
  // Any text other than "replace" creates a new plan, so an unknown mode does not overwrite the
  // open one.
  const ImportMode which = mode == "replace" ? ImportMode::ReplaceCurrent : ImportMode::CreateNew;
  if (which == ImportMode::CreateNew) pendingDates_.clear();
  session_.completeImport(which, *importData_, importName_);
  // Dropping the plan makes a repeated call do nothing; importName_ stays readable.
  importData_.reset();
}

}  // namespace vuo::web
