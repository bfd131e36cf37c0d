// Every call the interface makes on the core, once. Each is a member of
// `Planner` (store/planner.hpp), listed with what it does to the open plan
// and the names of its parameters; the WebAssembly bindings and the
// interface's TypeScript types are both made from this list. Adding a call:
// a member of Planner and one line here.
#pragma once

namespace vuo::web {

// The kind is the second argument of every entry in VUO_CORE_CALLS. bindings.cpp pastes it after
// CallKind::, so an entry must spell an enumerator exactly, and renaming one means editing the
// entries that use it. The kind is a description and not enforced: the binding macro ignores it,
// and whether Planner is called as const follows from the member's own signature. A mutating
// member listed as Read would therefore still compile and run, and only the description handed to
// JavaScript would be wrong.
enum class CallKind {
  // Says nothing about how long an answer stays the same, which sets it apart from View. The call
  // revision belongs here: a View answer holds until the revision changes, so the revision itself
  // has to be asked for afresh.
  Read,      // reads; nothing changes
  // A stronger promise than Read, made in the list by chartPoints alone. Give it only to a member
  // whose answer depends on nothing but the open plan's state; if the answer could also move with
  // the clock or with another plan, a caller that kept it for an unchanged revision would show an
  // old one. Where that is in doubt, Read promises less.
  View,      // reads the open plan's state: the same until its revision changes
  // The word "may" matters: callPlanner returns undefined without calling the member when an
  // argument cannot be read, so a Change call can leave everything as it was. A caller cannot
  // conclude from the kind that something did change.
  Change,    // may change the plans or the open plan
  // Carried by takeConsoleMessages alone. The call is still bound on CoreFacade and still
  // described by coreCalls like the others, so this word is the only thing that sets it apart;
  // nothing in the bindings keeps a view from calling it.
  Internal,  // used by the interface's wrapper itself, not by the views
};

// Gives the word that coreCalls stores as a call's "kind" property: CALL(undo, Change, "") becomes
// an object with name "undo" and kind "change". The words cross into JavaScript as plain strings,
// so the C++ compiler cannot notice when one no longer matches what its reader expects; change
// both sides together. The result points to a string literal, which lasts for the whole program
// and must not be freed.
inline constexpr const char* callKindName(CallKind kind) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added without its word.
  switch (kind) {
    case CallKind::Read:
      return "read";
    case CallKind::View:
      return "view";
    case CallKind::Change:
      return "change";
    case CallKind::Internal:
      return "internal";
  }
  // Reached only by a value that is none of the enumerators, such as static_cast<CallKind>(4),
  // since the named ones run from 0 to 3. Without this return such a value would run off the end
  // of a function that must return something, which is undefined behaviour.
  return "";
}

// CALL(name, kind, "parameter names")
#define VUO_CORE_CALLS(CALL)                                                         \
  CALL(plans, Read, "")                                                              \
  CALL(createNewSchedule, Change, "name")                                            \
  CALL(loadSchedule, Change, "id")                                                   \
  CALL(renameSchedule, Change, "id, text")                                           \
  CALL(deleteSchedule, Change, "id")                                                 \
  CALL(duplicateSchedule, Change, "id")                                              \
  CALL(restorePlan, Change, "record")                                                \
  CALL(currentScheduleId, Read, "")                                                  \
  CALL(currentScheduleName, Read, "")                                                \
  CALL(setup, Read, "")                                                              \
  CALL(tableColumns, Read, "")                                                       \
  CALL(tableRowCount, Read, "")                                                      \
  CALL(tableRowsIn, Read, "first, end")                                              \
  CALL(summary, Read, "")                                                            \
  CALL(chartPoints, View, "")                                                        \
  CALL(chartAxis, Read, "")                                                          \
  CALL(curveText, Read, "")                                                          \
  CALL(canUndo, Read, "")                                                            \
  CALL(canRedo, Read, "")                                                            \
  CALL(undo, Change, "")                                                             \
  CALL(redo, Change, "")                                                             \
  CALL(setupFields, Read, "")                                                        \
  CALL(setupChoices, Read, "field")                                                  \
  CALL(setSetupField, Change, "field, entry")                                        \
  CALL(setupNotes, Read, "")                                                         \
  CALL(numberText, Read, "value")                                                    \
  CALL(longOrdinal, Read, "isoDate")                                                 \
  CALL(calendarMonth, Read, "isoDay")                                                \
  CALL(textLimits, Read, "")                                                         \
  CALL(generate, Change, "")                                                         \
  CALL(confirmGenerate, Change, "")                                                  \
  CALL(cancelGenerate, Change, "")                                                   \
  CALL(applyJumpDose, Change, "fieldText")                                           \
  CALL(completeEdit, Change, "rowId, field, entry")                                  \
  CALL(setRowDate, Change, "rowId, text")                                            \
  CALL(addRow, Change, "")                                                           \
  CALL(deleteRow, Change, "rowId")                                                   \
  CALL(applyPercentToAllBelow, Change, "position")                                   \
  CALL(fillDateIntervals, Read, "")                                                  \
  CALL(fillDateIntervalBelow, Change, "position, days")                              \
  CALL(dosesPerDayCount, Read, "position")                                           \
  CALL(applyDosesPerDayToAllBelow, Change, "position")                               \
  CALL(saveDiary, Change, "position, text")                                          \
  CALL(keepInDiaryOn, Change, "isoDay, text")                                        \
  CALL(diaryRangeLabel, Read, "position")                                            \
  CALL(diaryPreviewLines, Read, "position, limit")                                   \
  CALL(revision, Read, "")                                                           \
  CALL(autosaveWanted, Read, "")                                                     \
  CALL(autosave, Change, "")                                                         \
  CALL(lastWriteFailed, Read, "")                                                    \
  CALL(takeConsoleMessages, Internal, "")                                            \
  CALL(exportFile, Read, "")                                                         \
  CALL(importSizeRefusal, Read, "bytes")                                             \
  CALL(readImportFile, Change, "file, fileName")                                     \
  CALL(completeImport, Change, "mode")                                               \
  CALL(calendarFile, Read, "reminder, doses")                                        \
  CALL(printFileName, Read, "subject")                                               \
  CALL(prescriberSummary, Read, "")                                                  \
  CALL(doseSheet, Read, "fromIso")                                                   \
  CALL(reportTime, Read, "")                                                         \
  CALL(referenceRows, Read, "")                                                      \
  CALL(convertEquivalent, Read, "drug, amountEntry, toDiazepam")                     \
  CALL(today, Read, "")                                                              \
  CALL(checkIns, Read, "")                                                           \
  CALL(checkInDay, Read, "isoDay")                                                   \
  CALL(stepCheckIns, Read, "position")                                               \
  CALL(dayEntry, Read, "text")                                                       \
  CALL(saveCheckIn, Change,                                                          \
       "isoDay, taken, amountEntry, ratingsJson, sleepEntry, note, dosesTickedJson") \
  CALL(checkInQuestion, Read, "isoDay, taken, amountEntry")                          \
  CALL(removeCheckIn, Change, "isoDay")                                              \
  CALL(setSymptoms, Change, "namesJson")                                             \
  CALL(companionDays, Read, "")                                                      \
  CALL(holdStep, Change, "days")                                                     \
  CALL(holdPreview, Read, "days")                                                    \
  CALL(holdRow, Change, "position, days")                                            \
  CALL(holdDays, Read, "")                                                           \
  CALL(continueFromTaken, Change, "")                                                \
  CALL(visitPack, Read, "fromIso, toIso")                                            \
  CALL(checkInsCsv, Read, "")

}  // namespace vuo::web
