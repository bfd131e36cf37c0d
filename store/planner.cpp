/*
 * Answers the interface's calls for the open plan, which PlanSession holds. Reading calls build
 * their views from the session's Setup and rows, sharing one PlanShown until the session's
 * revision moves. Edits hand the current state to an engine function and pass its result back
 * through the session, so they reach Undo and the autosave. Two flows take two calls with their
 * data waiting here in between: generate, then confirmGenerate or cancelGenerate; readImportFile,
 * then completeImport. Positions and texts from the interface are checked or cleaned here, and a
 * returned text is what the user is to be told.
 */
#include "planner.hpp"

#include <algorithm>

#include "calendar_file.hpp"
#include "engine/date_format.hpp"
#include "engine/date_reading.hpp"
#include "engine/diary.hpp"
#include "engine/entered_text.hpp"
#include "engine/file_text.hpp"
#include "engine/js_text.hpp"
#include "engine/number_format.hpp"
#include "engine/schedule.hpp"
#include "engine/setup_entry.hpp"
#include "engine/setup_notes.hpp"
#include "engine/setup_reading.hpp"
#include "exchange_file.hpp"
#include "exchange_reader.hpp"
#include "plan_views.hpp"

namespace vuo {
namespace {

// Shown when Generate meets a start date that names no day (a cleared
// picker, or a file's unchecked text).
constexpr const char* kNoStartDateMessage =
    "Please choose a valid start date before generating the schedule.";

// Only exactly 1 takes the singular: counted(0, "step", "steps") gives "0 steps".
std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Generate's question: what the new rows replace.
std::string generateQuestion(const Rows& rows) {
  // The Initial row is no step, and the test for no rows keeps the unsigned subtraction from
  // wrapping. A plan of 54 rows, two of them with a diary, is asked about as "53 steps and 2 diary
  // notes".
  const std::size_t steps = rows.empty() ? 0 : rows.size() - 1;
  const std::size_t diaries =
      static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), hasDiary));
  const std::string notes =
      diaries == 0 ? "no diary notes" : counted(diaries, "diary note", "diary notes");
  // The promise of Undo holds because confirmGenerate puts the new rows in through updateState,
  // which offers them to the history.
  return "This will regenerate the table and replace your current rows. It discards " +
         counted(steps, "step", "steps") + " and " + notes + "; Undo brings them back.";
}

// What looks wrong in a Setup, with each field's label.
std::vector<SetupFieldNote> fieldNotes(const Setup& setup, CalendarDay today) {
  // Takes the Setup as an argument because it serves two: the open plan's, and that of a file just
  // read and not yet imported.
  std::vector<SetupFieldNote> out;
  for (SetupNote& note : setupNotes(setup, today)) {
    out.push_back({note.field, std::string(note.field->label), std::move(note.text)});
  }
  return out;
}

}  // namespace

// The session keeps references to the storage, the clock and the random source, so these must
// outlive the planner. The stored plans are read here, so the list can be asked for at once; no
// plan is open yet.
Planner::Planner(Storage& storage, const Clock& clock, const Locale& locale, RandomSource& random)
    : clock_(clock), locale_(locale), session_(storage, clock, random) {
  session_.start();
}

std::vector<PlanCard> Planner::plans() const {
  return session_.planList();
}

void Planner::createNewSchedule(const std::string& name) {
  // Rows staged by Generate belong to the plan open until now; confirmed later, they would replace
  // those of the new plan.
  forgetFlows();
  const std::string clean = cleanEnteredText(name, TextKind::PlanName).text;
  // Tested after cleaning, so a name of which cleaning leaves nothing also gets the untitled name.
  session_.createNewSchedule(clean.empty() ? kUntitledPlanName : clean);
}

void Planner::loadSchedule(const std::string& id) {
  forgetFlows();
  session_.loadSchedule(id);
}

void Planner::renameSchedule(const std::string& id, const std::string& text) {
  session_.renameSchedule(id, text);
}

void Planner::deleteSchedule(const std::string& id) {
  // Asked before the delete, while the session still names the open plan. Deleting another plan
  // leaves a waiting Generate question valid; with no plan open the comparison is false.
  if (session_.currentScheduleId() == id) forgetFlows();
  session_.deleteSchedule(id);
}

void Planner::duplicateSchedule(const std::string& id) {
  session_.duplicateSchedule(id);
}

bool Planner::restorePlan(const std::string& record) {
  return session_.restorePlan(record);
}

std::optional<std::string> Planner::currentScheduleId() const {
  return session_.currentScheduleId();
}

std::string Planner::currentScheduleName() const {
  return session_.currentScheduleName();
}

Setup Planner::setup() const {
  return session_.setup();
}

std::vector<TableColumn> Planner::tableColumns() const {
  return vuo::tableColumns(session_.setup());
}

double Planner::tableRowCount() const {
  return static_cast<double>(session_.rows().size());
}

std::vector<TableRow> Planner::tableRowsIn(int first, int end) const {
  // The signs are settled before the casts, since a negative int would become a huge position.
  // From -2 to 3 gives rows 0 to 2; an end beyond the plan is cut back by vuo::tableRows.
  if (end <= first || end <= 0) return {};
  return vuo::tableRows(session_.setup(), shownNow(), static_cast<std::size_t>(std::max(first, 0)),
                        static_cast<std::size_t>(end));
}

std::vector<TableRow> Planner::tableRows() const {
  return vuo::tableRows(session_.setup(), shownNow(), 0, session_.rows().size());
}

std::optional<Summary> Planner::summary() const {
  return planSummary(session_.setup(), shownNow());
}

std::vector<ChartPointView> Planner::chartPoints() const {
  return vuo::chartPoints(session_.rows(), shownNow(), clock_);
}

ChartAxis Planner::chartAxis() const {
  return vuo::chartAxis(session_.rows());
}

std::string Planner::curveText() const {
  // The `true` makes the sentence name the jump dose's line whenever the plan has rows.
  return vuo::curveText(session_.setup(), shownNow(), true);
}

bool Planner::canUndo() const {
  return session_.history().canUndo();
}

bool Planner::canRedo() const {
  return session_.history().canRedo();
}

void Planner::undo() {
  session_.undo();
}

void Planner::redo() {
  session_.redo();
}

// Changes the Setup alone: the rows stay as they are until Generate or another edit makes new
// ones, and Undo does not cover it. An entry that readSetupValue does not take leaves the Setup
// untouched and returns no text. Dates go their own way, as they can be refused with a note.
std::string Planner::setSetupField(const SetupFieldRule& field, const std::string& entry) {
  if (field.kind == SetupFieldKind::IsoDate) return setStartDate(field, entry);
  std::optional<Setup> next = readSetupValue(session_.setup(), field, SetupValue::entry(entry));
  if (!next) return "";
  session_.updateSetup(std::move(*next));
  return entryNoteFor(field, entry);
}

// Typed in any form the date reader takes; emptied, the date is cleared (as
// the picker's clear does) and Generate asks for one.
std::string Planner::setStartDate(const SetupFieldRule& field, const std::string& entry) {
  std::string isoDay;
  // An entry of white space alone counts as emptied: `isoDay` stays empty and is handed on as the
  // new value.
  if (!trimJs(entry).empty()) {
    const Setup& setup = session_.setup();
    const MaybeDay day = parseDateFlexible(entry, setup.dateFormat, locale_.languageTag());
    // A text that is no day leaves the old start date in place. The note's example is that date,
    // or today when the Setup holds no readable one.
    if (!day) return notADateNote(exampleDay(readIsoText(setup.*field.text)), setup.dateFormat);
    // However the day was typed, the Setup gets it in this one form.
    isoDay = formatDateForInput(day);
  }
  std::optional<Setup> next = readSetupValue(session_.setup(), field, SetupValue::entry(isoDay));
  if (next) session_.updateSetup(std::move(*next));
  return "";
}

CalendarDay Planner::exampleDay(const MaybeDay& day) const {
  return day.value_or(clock_.today());
}

std::vector<SetupFieldInfo> Planner::setupFields() const {
  const Setup& setup = session_.setup();
  std::vector<SetupFieldInfo> out;
  // Fields the current Setup hides are listed too, with fieldShown telling which. The pointer
  // handed out is the rule that setSetupField and setupChoices take back.
  for (const SetupFieldRule* field : setupFieldsInPanelOrder()) {
    out.push_back({field, field->kind, field->typedAsText(), field->zeroIsUnset(),
                   std::string(field->label), std::string(field->labelKey),
                   std::string(field->hint), std::string(field->help), std::string(field->unit),
                   fieldShown(*field, setup), field->withApply});
  }
  return out;
}

std::vector<SetupChoice> Planner::setupChoices(const SetupFieldRule& field) const {
  std::vector<SetupChoice> out;
  for (const FieldChoice& choice : fieldChoices(field)) {
    out.push_back({std::string(choice.key), std::string(choice.label)});
  }
  return out;
}

std::vector<SetupFieldNote> Planner::setupNotes() const {
  return fieldNotes(session_.setup(), clock_.today());
}

std::string Planner::numberText(double value) const {
  return vuo::numberText(value);
}

std::string Planner::longOrdinal(const std::string& isoDate) const {
  return formatDateLongOrdinal(isoDate);
}

PickerMonth Planner::calendarMonth(const std::string& isoDay) const {
  const CalendarDay today = clock_.today();
  // Today goes in twice: as the month to show when the given day does not read, and as the day the
  // picker is told is today.
  return pickerMonth(readIsoText(isoDay).value_or(today), today);
}

TextLimits Planner::textLimits() const {
  const auto most = [](TextKind kind) { return static_cast<double>(mostUnits(kind)); };
  // Filled by place, not by name, and every value is a double: the order must follow the fields of
  // TextLimits, as a swapped pair would still compile.
  return {most(TextKind::PlanName),  most(TextKind::SymptomName), most(TextKind::Comment),
          most(TextKind::DiaryText), most(TextKind::Note),        most(TextKind::Questions)};
}

// Has three outcomes. Without a usable start date nothing changes and the message says why. A plan
// without rows has nothing to lose and gets the new ones at once. Otherwise they are staged and
// the question is returned; the table stays as it is until confirmGenerate.
GenerateOutcome Planner::generate() {
  std::optional<Rows> rows = generateRows(session_.setup());
  if (!rows) return {GenerateResult::Refused, kNoStartDateMessage};
  if (session_.rows().empty()) {
    session_.updateState(session_.setup(), std::move(*rows));
    return {GenerateResult::Applied, ""};
  }
  const std::string question = generateQuestion(session_.rows());
  // A second Generate before the answer simply replaces what was staged.
  stagedRows_ = std::move(rows);
  return {GenerateResult::Confirm, question};
}

void Planner::confirmGenerate() {
  std::optional<Rows> staged = std::move(stagedRows_);
  // Moving out of an optional leaves it holding an emptied value, so it is reset by hand; a second
  // confirmation then finds nothing to apply.
  stagedRows_.reset();
  if (staged && !staged->empty()) session_.updateState(session_.setup(), std::move(*staged));
}

void Planner::cancelGenerate() {
  stagedRows_.reset();
}

std::string Planner::applyJumpDose(const std::string& fieldText) {
  auto result = applyJumpDoseToSchedule(session_.setup(), session_.rows(), fieldText);
  if (!result) return "";
  // The Setup and the rows change in one update, so they form one state for the history and Undo
  // does not part them.
  session_.updateState(std::move(result->first), std::move(result->second));
  return entryNote(fieldText, setupFieldNamed("jumpDose")->fallback);
}

void Planner::completeEdit(double rowId, EditField field, const std::string& entry) {
  // The `vuo::` is needed here and in the edits below: inside the class the plain name finds the
  // member, not the engine's function.
  apply(vuo::completeEdit(session_.setup(), session_.rows(), rowId, field, entry));
}

// No text means there is nothing to tell: the date was taken, or the row is unknown or the Initial
// one, whose date is not changed here. A text is either the note that the entry names no day or
// the reason the edit was refused.
std::optional<std::string> Planner::setRowDate(double rowId, const std::string& text) {
  const Rows& rows = session_.rows();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.id == rowId; });
  if (row == rows.end() || row->isInitial) return std::nullopt;
  const std::string& format = session_.setup().dateFormat;
  const MaybeDay day = parseDateFlexible(text, format, locale_.languageTag());
  if (!day) return notADateNote(exampleDay(row->date), format);
  DateEdit edit = changeDate(rows, rowId, *day);
  // `row` points into the session's rows, which this can replace, so it must not be used from here
  // on. The rows and the refusal are looked at separately: what the edit gives is applied first,
  // then a refusal is put into words.
  apply(std::move(edit.rows));
  if (!edit.refusal) return std::nullopt;
  return std::string(dateRefusalMessage(*edit.refusal));
}

void Planner::addRow() {
  apply(vuo::addRow(session_.setup(), session_.rows()));
}

void Planner::deleteRow(double rowId) {
  apply(vuo::deleteRow(session_.setup(), session_.rows(), rowId));
}

void Planner::applyPercentToAllBelow(int position) {
  // A position without a row is ignored, here and in the other edits that take a position.
  if (const auto at = rowAt(position)) {
    apply(vuo::applyPercentToAllBelow(session_.setup(), session_.rows(), *at));
  }
}

std::vector<double> Planner::fillDateIntervals() const {
  return {std::begin(kFillDateIntervals), std::end(kFillDateIntervals)};
}

void Planner::fillDateIntervalBelow(int position, double days) {
  if (const auto at = rowAt(position)) {
    apply(vuo::fillDateIntervalBelow(session_.setup(), session_.rows(), *at, days));
  }
}

double Planner::dosesPerDayCount(int position) const {
  const auto at = rowAt(position);
  // Without a row the answer is 1, not 0.
  return at ? vuo::dosesPerDayCount(session_.rows()[*at]) : 1;
}

void Planner::applyDosesPerDayToAllBelow(int position) {
  if (const auto at = rowAt(position)) {
    apply(vuo::applyDosesPerDayToAllBelow(session_.setup(), session_.rows(), *at));
  }
}

void Planner::saveDiary(int position, const std::string& text) {
  if (const auto at = rowAt(position)) {
    // The diary is part of the rows, so saving it is an edit like any other, and Undo takes it
    // back.
    session_.updateState(
        session_.setup(),
        withDiaryText(session_.rows(), *at, cleanEnteredText(text, TextKind::DiaryText).text));
  }
}

std::optional<DiaryKept> Planner::keepInDiaryOn(const std::string& isoDay,
                                                const std::string& text) {
  // A day that does not read is taken as today, and the returned text names the day really used.
  const CalendarDay day = readIsoText(isoDay).value_or(clock_.today());
  // Gives the row the day belongs to and that row's whole new diary text, so the call below
  // replaces the text rather than adding to it. Without such a row nothing is saved and the caller
  // gets none.
  std::optional<DiaryAddition> added = addedToDiaryOn(session_.rows(), day, text);
  if (!added) return std::nullopt;
  session_.updateState(session_.setup(),
                       withDiaryText(session_.rows(), added->position, std::move(added->text)));
  return DiaryKept{static_cast<double>(added->position), formatDateLongOrdinal(isoText(day))};
}

std::string Planner::diaryRangeLabel(int position) const {
  if (position < 0) return "Diary";
  return getDiaryRangeLabel(session_.rows(), static_cast<std::size_t>(position),
                            session_.setup().dateFormat);
}

std::vector<std::string> Planner::diaryPreviewLines(int position, int limit) const {
  const auto at = rowAt(position);
  // The limit is tested before its cast, as a negative one would otherwise ask for almost endless
  // lines.
  if (!at || limit <= 0) return {};
  return vuo::diaryPreviewLines(session_.rows()[*at].diaryText.value_or(""),
                                static_cast<std::size_t>(limit));
}

double Planner::revision() const {
  // A double holds whole numbers exactly up to 2^53, far more changes than a session can see.
  return static_cast<double>(session_.revision());
}

bool Planner::autosaveWanted() const {
  return session_.autosaveWanted();
}

void Planner::autosave() {
  session_.autosave();
}

bool Planner::lastWriteFailed() const {
  return session_.lastWriteFailed();
}

std::vector<std::string> Planner::takeConsoleMessages() {
  return session_.takeConsoleMessages();
}

ExportedFile Planner::exportFile() const {
  const std::string& name = session_.currentScheduleName();
  // Written from the working copy, so edits the autosave has not stored yet are in the file. The
  // check-ins go along; the Undo history does not.
  return {exportVUO(name, session_.setup(), session_.rows(), session_.checkIns()),
          exportFileName(name, clock_.now(), clock_, ".vuo")};
}

std::string Planner::importSizeRefusal(double bytes) const {
  return fileSizeRefusal(bytes);
}

ImportCheck Planner::readImportFile(const FileContent& file, const std::string& fileName) {
  // Dropped before anything can fail, so that completeImport after a refused file cannot bring in
  // the plan of an earlier one. The open plan is not touched by reading a file.
  importData_.reset();
  ImportCheck check;
  // Shown as the plan's name-to-be: a file's name may hold controls too.
  check.fileName = cleanEnteredText(cleanedFileName(fileName), TextKind::PlanName).text;
  // The size is judged before the bytes are decoded and parsed, so a file that is too large costs
  // no more than this test.
  check.message = fileSizeRefusal(static_cast<double>(file.bytes.size()));
  if (!check.message.empty()) return check;
  FileReading reading = parseVUOFile(decodeFileBytes(file.bytes), clock_, locale_);
  // Taken over before the refusal is looked at, so a file without a plan still reports what was
  // skipped, cut or noted in it.
  check.skippedRows = std::move(reading.skippedRows);
  check.skippedRowCount = reading.skippedRowCount;
  check.cutTexts = std::move(reading.cutTexts);
  check.cutTextCount = reading.cutTextCount;
  check.readNotes = std::move(reading.readNotes);
  if (!reading.holdsPlan()) {
    check.message = std::move(reading.refusal);
    return check;
  }
  check.read = true;
  // Must come before the next line, which moves the plan out of `reading`.
  check.notes = fieldNotes(reading.plan.setup, clock_.today());
  importData_ = std::move(reading.plan);
  importName_ = check.fileName;
  return check;
}

void Planner::completeImport(ImportMode mode) {
  if (!importData_) return;
  // With no plan open there is none to replace, so the import becomes a new plan whatever was
  // asked.
  if (!session_.currentScheduleId()) mode = ImportMode::CreateNew;
  if (mode == ImportMode::CreateNew) forgetFlows();
  session_.completeImport(mode, *importData_, importName_);
  // The plan is used up: a second call does nothing until another file is read.
  importData_.reset();
}

ExportedFile Planner::calendarFile(const std::string& reminder, bool doses) const {
  const std::string& name = session_.currentScheduleName();
  CalendarOptions options;
  // The word "plan" stands in for the id when no plan is open.
  options.planId = session_.currentScheduleId().value_or("plan");
  options.reminder = readReminderTime(reminder);
  options.doses = doses;
  return {calendarText(name, session_.setup(), session_.rows(), options, clock_),
          exportFileName(name, clock_.now(), clock_, ".ics")};
}

std::string Planner::printFileName(PrintSubject subject) const {
  // The dose sheet is the last case and takes each subject that is neither report nor summary. The
  // name has no extension: a plan "Morning" gives "Morning - report".
  const char* const page = subject == PrintSubject::Report    ? " - report"
                           : subject == PrintSubject::Summary ? " - summary"
                                                              : " - dose sheet";
  return sanitizeFileName(session_.currentScheduleName()) + page;
}

DoseSheet Planner::doseSheet(const std::string& fromIso) const {
  const CalendarDay from = readIsoText(fromIso).value_or(clock_.today());
  return vuo::doseSheet(session_.currentScheduleName(), session_.setup(), session_.rows(),
                        shownNow(), session_.checkIns(), from);
}

PrescriberSummary Planner::prescriberSummary() const {
  return vuo::prescriberSummary(session_.currentScheduleName(), session_.setup(), session_.rows(),
                                shownNow(), clock_);
}

std::string Planner::reportTime() const {
  // The clock is asked once, so day, hour and minute belong to the same moment. Hours and minutes
  // are padded: five past nine reads "09:05".
  const LocalDateTime now = clock_.localTime(clock_.now());
  const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return formatDateDisplay(now.date, session_.setup().dateFormat) + ", " + twoDigits(now.hour) +
         ":" + twoDigits(now.minute);
}

// Where most row edits end. None means the engine changed nothing, and then the session is not
// called: no new revision and nothing to undo.
void Planner::apply(std::optional<Rows> rows) {
  if (rows) session_.updateState(session_.setup(), std::move(*rows));
}

// The one check of positions coming from the interface: with 3 rows, 0 to 2 pass, while -1 and 3
// give none.
std::optional<std::size_t> Planner::rowAt(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= session_.rows().size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(position);
}

// At one revision the views share a single PlanShown; the first call after an edit builds the
// next. It depends on the Setup and the rows alone, so a new day does not make it stale. The
// reference returned holds only until that rebuild: use it at once and do not keep it across an
// edit.
const PlanShown& Planner::shownNow() const {
  // Every change of the open plan, or of which plan is open, moves the revision on.
  if (!shown_ || shown_->first != session_.revision()) {
    shown_.emplace(session_.revision(), planShown(session_.setup(), session_.rows()));
  }
  return shown_->second;
}

const std::vector<ProcessedRow>& Planner::processed() const {
  return shownNow().processed;
}

// Drops only the staged rows. A file already read must stay, because completeImport calls this
// before it uses the plan in importData_.
void Planner::forgetFlows() {
  stagedRows_.reset();
}

}  // namespace vuo
