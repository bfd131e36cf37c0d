// The plan store and the open plan. The list of plans comes from the
// listings the storage keeps beside the records; a record is read only when
// it is needed (its plan is opened, copied or renamed), and written back
// when it changes (only the records that changed), with its listing. At
// most one plan is open; the views change only its working copy (Setup,
// rows, history), which the autosave writes back into its record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit_history.hpp"
#include "engine/json_text.hpp"
#include "engine/ports/clock.hpp"
#include "engine/ports/random_source.hpp"
#include "planner_types.hpp"
#include "snapshot.hpp"
#include "storage.hpp"
#include "stored_history.hpp"

namespace vuo {

enum class ImportMode { CreateNew, ReplaceCurrent };

class PlanSession {
 public:
  PlanSession(Storage& storage, const Clock& clock, RandomSource& random);

  // Start-up read of the stored plans. No plan is open afterwards.
  void start();

  // --- The plans ---
  // Their listings in the store's order.
  const std::vector<PlanListing>& listings() const { return listings_; }
  // Newest first by `createdAt`, so that a card never moves when its plan is
  // opened or changed (a card that moved had the wrong plan regenerated);
  // equal times keep map order; the open plan marked, each with its last change.
  std::vector<PlanCard> planList() const;
  // Opens a new plan with the default Setup and no rows.
  void createNewSchedule(const std::string& name);
  // Opens a stored plan; an unknown id, or one whose record the storage does
  // not give, does nothing.
  void loadSchedule(const std::string& id);
  void renameSchedule(const std::string& id, const std::string& text);
  void deleteSchedule(const std::string& id);
  void duplicateSchedule(const std::string& id);
  // A plan of a copy the store kept (its record's JSON text) becomes a new
  // plan beside the others, named "… (Restored)", not opened. False when the
  // text is no plan record.
  bool restorePlan(const std::string& recordText);

  // --- The open plan ---
  const std::optional<std::string>& currentScheduleId() const { return currentId_; }
  const std::string& currentScheduleName() const { return currentName_; }
  const Setup& setup() const { return setup_; }
  const Rows& rows() const { return rows_; }
  const CheckIns& checkIns() const { return checkIns_; }
  const EditHistory& history() const { return history_; }

  // The single entry point of every edit of the rows: makes the pair the
  // open plan's state and offers it to the history.
  void updateState(Setup setup, Rows rows);
  // A change of the check-ins (an entry, its removal, the symptom list): an
  // edit like those of the rows, recorded in the history.
  void updateCheckIns(CheckIns checkIns);
  // An edit of the rows that the check-ins led to, recorded with them as one
  // entry: its undo brings back both.
  void updatePlan(Setup setup, Rows rows, CheckIns checkIns);
  // A setup-panel edit: replaces the Setup alone and records nothing.
  void updateSetup(Setup setup);
  bool undo();
  bool redo();

  // --- Import ---
  void completeImport(ImportMode mode, const PlanState& plan, const std::string& cleanedName);

  // --- Saving ---
  // Increases with every change of the working copy or of which plan is
  // open: each restarts the autosave timer.
  std::uint64_t revision() const { return revision_; }
  // A change of the open plan waits to be written back: any edit, the
  // Setup's included. Opening and reading a plan change nothing stored.
  bool autosaveWanted() const;
  // The write-back of the open plan (the timer ran out, another plan opens,
  // the document is closed).
  void autosave();
  // The last write was refused by the storage; what it held is written with
  // the next one.
  bool lastWriteFailed() const { return lastWriteFailed_; }
  // Diagnostics for the web view's console ("Save failed" …), oldest first.
  std::vector<std::string> takeConsoleMessages();

 private:
  // The working copy changed: written back by the next autosave.
  void changed();
  // Writes every record changed since the last write that was kept.
  bool writeChanges(BackupBefore backup = BackupBefore::None);
  void recordChanged(const std::string& id);
  void forceSave(BackupBefore backup = BackupBefore::None);
  std::string newPlanId() const;
  std::string nowText() const;
  Json newRecord(const std::string& name, const PlanState& state,
                 const std::string& snapshot) const;
  void open(const std::string& id, const std::string& name, PlanState state, EditHistory history);
  void record();
  const PlanListing* listing(const std::string& id) const;
  PlanListing* listing(const std::string& id) {
    return const_cast<PlanListing*>(std::as_const(*this).listing(id));
  }
  // The record of a listed plan, read from the storage the first time; none
  // when it is not listed or the storage does not give it. A record that
  // does not read is null: it opens empty and is never written over.
  Json* recordOf(const std::string& id);
  // A new plan at the end of the list.
  void add(const std::string& id, Json record);
  // Records neither open nor waiting to be written are read again when
  // needed: a long plan's record is megabytes in memory.
  void forgetWrittenRecords();

  Storage& storage_;
  const Clock& clock_;
  RandomSource& random_;

  std::vector<PlanListing> listings_;
  std::map<std::string, Json> records_;
  // Records changed or removed since the last write that was kept.
  std::vector<std::string> unwritten_;

  std::optional<std::string> currentId_;
  std::string currentName_;
  Setup setup_;
  Rows rows_;
  CheckIns checkIns_;
  EditHistory history_;
  StoredHistoryWriter historyWriter_;

  std::uint64_t revision_ = 0;
  bool unsaved_ = false;
  // An import replaced the open plan: its next write keeps a copy of the
  // store first.
  BackupBefore backupBeforeAutosave_ = BackupBefore::None;
  bool lastWriteFailed_ = false;
  std::vector<std::string> console_;
};

}  // namespace vuo
