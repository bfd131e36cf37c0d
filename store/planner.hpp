// Everything the interface asks of the core, as one object: the plan session
// and the short-lived steps of the views' flows (a generated schedule waiting
// for its confirmation, a file read for import). It takes and returns plain values; the WebAssembly
// bindings only convert them, and its tests run natively and under Node.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "companion_types.hpp"
#include "date_picker_month.hpp"
#include "dose_sheet.hpp"
#include "engine/derived.hpp"
#include "engine/ports/clock.hpp"
#include "engine/ports/locale.hpp"
#include "engine/ports/random_source.hpp"
#include "engine/setup_fields.hpp"
#include "engine/step_edits.hpp"
#include "plan_session.hpp"
#include "plan_views.hpp"
#include "planner_types.hpp"
#include "reference_types.hpp"
#include "snapshot.hpp"
#include "storage.hpp"

namespace vuo {

// The name of a plan created with an empty name field.
inline constexpr const char* kUntitledPlanName = "Untitled";

class Planner {
 public:
  Planner(Storage& storage, const Clock& clock, const Locale& locale, RandomSource& random);

  // --- Plan list (newest first) ---
  std::vector<PlanCard> plans() const;
  // Opens a new plan; an empty name gives kUntitledPlanName (spaces are kept).
  void createNewSchedule(const std::string& name);
  void loadSchedule(const std::string& id);
  void renameSchedule(const std::string& id, const std::string& text);
  void deleteSchedule(const std::string& id);
  void duplicateSchedule(const std::string& id);
  // A plan of a kept copy (its record's JSON text) added as a new plan.
  bool restorePlan(const std::string& record);

  // --- The open plan ---
  std::optional<std::string> currentScheduleId() const;
  std::string currentScheduleName() const;
  Setup setup() const;
  // What the views show of it (plan_views.hpp), each made from what the
  // plan shows in its present state, worked out once for all of them.
  std::vector<TableColumn> tableColumns() const;
  double tableRowCount() const;
  // The table's lines from position `first` up to `end`: the table reads
  // only those it draws.
  std::vector<TableRow> tableRowsIn(int first, int end) const;
  std::vector<TableRow> tableRows() const;
  std::optional<Summary> summary() const;
  std::vector<ChartPointView> chartPoints() const;
  ChartAxis chartAxis() const;
  // The taper chart's curve in words, with its jump dose line.
  std::string curveText() const;
  bool canUndo() const;
  bool canRedo() const;
  void undo();
  void redo();

  // --- Setup panel ---
  // The Setup's fields as the setup panel draws them, in its order: how
  // each is entered, its label, hint, help and unit, whether it is shown for
  // the open plan's Setup, and the values of a list.
  std::vector<SetupFieldInfo> setupFields() const;
  // The values a list field offers (date formats, cut methods, tablet
  // splits), in order; none for another field.
  std::vector<SetupChoice> setupChoices(const SetupFieldRule& field) const;
  // One field from its entry, by the field's rule; records no history. The
  // note to show next to the field when the entry gave the field's fallback
  // because it is not a number (entryNote), or, for the start date, names no
  // day (the date then stays), else empty.
  std::string setSetupField(const SetupFieldRule& field, const std::string& entry);
  // What looks wrong in the open plan's Setup, a note per field.
  std::vector<SetupFieldNote> setupNotes() const;
  // The plain text of a number (7.5 → "7.5"), as the deferred fields show it.
  std::string numberText(double value) const;
  // 2026-03-01 → "1st March 2026"; other texts unchanged.
  std::string longOrdinal(const std::string& isoDate) const;
  // The month a date picker shows for the day it is on (YYYY-MM-DD; today
  // when the text names no day), with today marked.
  PickerMonth calendarMonth(const std::string& isoDay) const;
  TextLimits textLimits() const;
  // Generate: applied at once on an empty plan, else held until confirmed
  // with a question that says how many steps and diary notes it discards.
  GenerateOutcome generate();
  void confirmGenerate();
  void cancelGenerate();
  // The jump dose field's text, committed or not; the note as setSetupField.
  std::string applyJumpDose(const std::string& fieldText);

  // --- Schedule table ---
  void completeEdit(double rowId, EditField field, const std::string& entry);
  // A step's new date, typed (in the plan's format or YYYY-MM-DD) or chosen
  // in the picker; the message to show when it is no date or out of order.
  std::optional<std::string> setRowDate(double rowId, const std::string& text);
  void addRow();
  void deleteRow(double rowId);
  // From the row at `position`, with that row's own cut.
  void applyPercentToAllBelow(int position);
  // The intervals the fill-dates menu offers, in days.
  std::vector<double> fillDateIntervals() const;
  void fillDateIntervalBelow(int position, double days);
  // The row's doses per day as filling downward takes it (menu title, question).
  double dosesPerDayCount(int position) const;
  // From the row at `position`, with that row's doses per day.
  void applyDosesPerDayToAllBelow(int position);

  // --- Diary ---
  void saveDiary(int position, const std::string& text);
  // A text written for a step that is no longer in the plan (a draft the
  // last run left), kept in the diary of the step whose days now hold
  // `isoDay` (today when it names no day) after what that diary holds, or
  // the nearest with room (engine/diary.hpp): an undoable edit. Where it
  // went; none when the plan has no rows.
  std::optional<DiaryKept> keepInDiaryOn(const std::string& isoDay, const std::string& text);
  std::string diaryRangeLabel(int position) const;
  std::vector<std::string> diaryPreviewLines(int position, int limit) const;

  // --- Saving ---
  // Increases with every change that restarts the autosave timer.
  double revision() const;
  // A change waits to be written: (re)start the 500 ms timer.
  bool autosaveWanted() const;
  // Writes the open plan back now (the timer ran out, the window closes).
  void autosave();
  // The last write of the plan store failed (storage full or unavailable).
  bool lastWriteFailed() const;
  // Diagnostics for the console ("Save failed" …), oldest first.
  std::vector<std::string> takeConsoleMessages();

  // --- Exchange file ---
  ExportedFile exportFile() const;
  // Why a file of `bytes` bytes is refused before it is read; else empty.
  std::string importSizeRefusal(double bytes) const;
  // Reads a chosen file's bytes (decodeFileBytes) and holds its plan for
  // the Import dialog; a file that holds no plan is refused with why.
  ImportCheck readImportFile(const FileContent& file, const std::string& fileName);
  // Replacing with no plan open imports as a new plan.
  void completeImport(ImportMode mode);

  // --- Outside the program ---
  // The calendar file of the open plan's steps, with a reminder at "HH:MM"
  // of each step's day (none for an empty or unreadable time), and with
  // `doses` an event with a reminder at each of the plan's dose times.
  ExportedFile calendarFile(const std::string& reminder, bool doses) const;
  // The name a print of the open plan is offered under when it goes to a
  // file, before the format's extension: "Jon diazepam - report".
  std::string printFileName(PrintSubject subject) const;
  // The one-page summary of the open plan for the prescriber, as of today.
  PrescriberSummary prescriberSummary() const;
  // The dose sheet of the 28 days from `fromIso` (YYYY-MM-DD; today when it
  // names no day).
  DoseSheet doseSheet(const std::string& fromIso) const;
  // Now, as the printed report's header gives it: the date in the plan's
  // format and the local time ("3rd Jan 2027, 12:25").
  std::string reportTime() const;

  // --- Reference page ---
  // The equivalence table: each drug with its published values.
  std::vector<ReferenceRow> referenceRows() const;
  // An amount typed of `drug` (a ReferenceRow's) to diazepam, or of diazepam
  // to `drug`, across the published values.
  ConversionView convertEquivalent(const std::string& drug, const std::string& amountEntry,
                                   bool toDiazepam) const;

  // --- Taper companion ---
  TodayView today() const;
  CheckInsView checkIns() const;
  // The check-ins of the days the step at `position` is held, oldest first.
  StepCheckIns stepCheckIns(int position) const;
  // A day typed into a date field (the check-in's, the visit pack's range),
  // read as a step's date is, or one chosen in the calendar (YYYY-MM-DD).
  DayEntry dayEntry(const std::string& text) const;
  // The day a check-in is for (YYYY-MM-DD; today when it names no day).
  CheckInDay checkInDay(const std::string& isoDay) const;
  // The check-in of a day (YYYY-MM-DD, today or earlier) from the form's
  // entries: the amount and the hours slept as typed (decimal point or
  // comma), the ratings as a JSON object of symptom → 0..10, the doses
  // ticked off as a JSON array of their numbers (empty: none). An undoable
  // edit; the message to show when an entry cannot be read, else empty.
  std::string saveCheckIn(const std::string& isoDay, DoseTaken taken,
                          const std::string& amountEntry, const std::string& ratingsJson,
                          const std::string& sleepEntry, const std::string& note,
                          const std::string& dosesTickedJson = "");
  // What to ask before saving an amount taken that looks like a slip of
  // the keys ("9 mg is 10 times today's planned 0.90 mg — save it as
  // taken?"); empty when there is nothing to ask or the entry is no amount.
  std::string checkInQuestion(const std::string& isoDay, DoseTaken taken,
                              const std::string& amountEntry) const;
  void removeCheckIn(const std::string& isoDay);
  // The symptoms rated, as a JSON array of names (at most six).
  void setSymptoms(const std::string& namesJson);
  // Every day from the first check-in (or a week ago) to today or the last
  // check-in.
  CompanionChart companionDays() const;
  // Hold the current step `days` more days: every later step moves.
  void holdStep(double days);
  // What holding it `days` more days would do.
  HoldPreview holdPreview(double days) const;
  // The step at `position` of the table held `days` more days (the date
  // menu): every later step moves.
  void holdRow(int position, double days);
  // The holds the date menu offers, in days.
  std::vector<double> holdDays() const;
  // Continue from the amount taken on the last days (TodayView's offer).
  void continueFromTaken();
  // The visit pack for the days from `fromIso` to `toIso` (empty: the last
  // 8 weeks up to today).
  VisitPack visitPack(const std::string& fromIso, const std::string& toIso) const;
  // The check-ins as a CSV file.
  ExportedFile checkInsCsv() const;

 private:
  void apply(std::optional<Rows> rows);
  std::optional<std::size_t> rowAt(int position) const;
  const PlanShown& shownNow() const;
  const std::vector<ProcessedRow>& processed() const;
  std::vector<DayPoint> dayPoints(CalendarDay from, CalendarDay to) const;
  std::string setStartDate(const SetupFieldRule& field, const std::string& entry);
  // An example day for a date field's note: its own day, else today.
  CalendarDay exampleDay(const MaybeDay& day) const;
  // Another plan opens: what was pending for the one before is dropped.
  void forgetFlows();

  const Clock& clock_;
  const Locale& locale_;
  PlanSession session_;

  // What the plan shows, for the state of the session's revision.
  mutable std::optional<std::pair<std::uint64_t, PlanShown>> shown_;

  std::optional<Rows> stagedRows_;
  std::optional<PlanState> importData_;
  std::string importName_;
};

}  // namespace vuo
