// The plan store and the open plan. The plan map in memory is the authority
// while the program runs; the storage entry "vuo_schedules" holds its copy as
// one compact JSON object (characters beyond ASCII escaped, which halves the
// space a plan takes where storage counts such text at two bytes a
// character). At most one plan is open; the views change only its working
// copy (Setup, rows, history), which the autosave writes back into the map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "edit_history.hpp"
#include "engine/json_text.hpp"
#include "engine/ports/clock.hpp"
#include "engine/ports/random_source.hpp"
#include "planner_types.hpp"
#include "snapshot.hpp"
#include "storage.hpp"

namespace vuo {

inline constexpr const char* kPlanStoreKey = "vuo_schedules";
// Where a storage entry that does not read as a plan map is kept before the
// first write replaces it.
inline constexpr const char* kUnreadableStoreKey = "vuo_schedules_unreadable";

enum class ImportMode { CreateNew, ReplaceCurrent };

class PlanSession {
 public:
  PlanSession(Storage& storage, const Clock& clock, RandomSource& random);

  // Start-up read of the storage entry. No plan is open afterwards.
  void start();

  // --- The plan map ---
  const Json& savedSchedules() const { return map_; }
  // Newest first by `createdAt`, so that a card never moves when its plan is
  // opened or changed (a card that moved had the wrong plan regenerated);
  // equal times keep map order; the open plan marked, each with its last change.
  std::vector<PlanCard> planList() const;
  // Opens a new plan with the default Setup and no rows.
  void createNewSchedule(const std::string& name);
  // Opens a stored plan; an unknown id does nothing.
  void loadSchedule(const std::string& id);
  void renameSchedule(const std::string& id, const std::string& text);
  void deleteSchedule(const std::string& id);
  void duplicateSchedule(const std::string& id);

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
  // Setup's included, and the opening of a plan that has rows.
  bool autosaveWanted() const;
  // The write-back of the open plan (the timer ran out, another plan opens,
  // the document is closed).
  void autosave();
  // The last write of the map was refused by the storage.
  bool lastWriteFailed() const { return lastWriteFailed_; }
  // Diagnostics for the web view's console ("Save failed" …), oldest first.
  std::vector<std::string> takeConsoleMessages();

 private:
  // The working copy changed: written back by the next autosave.
  void changed();
  bool writeMap();
  std::string mapText();
  void recordChanged(const std::string& id);
  void forceSave();
  bool setAsideUnreadable();
  std::string newPlanId() const;
  std::string nowText() const;
  Json newRecord(const std::string& name, const PlanState& state,
                 const std::string& snapshot) const;
  void open(const std::string& id, const std::string& name, PlanState state, EditHistory history);
  void record();

  Storage& storage_;
  const Clock& clock_;
  RandomSource& random_;

  Json map_ = Json::object();
  // The stored text of each record but the open one as last written, until
  // the record changes: a write then serialises only what changed.
  std::unordered_map<std::string, std::string> recordTexts_;
  std::size_t lastMapTextSize_ = 0;
  std::optional<std::string> unreadableText_;  // set aside before the first write

  std::optional<std::string> currentId_;
  std::string currentName_;
  Setup setup_;
  Rows rows_;
  CheckIns checkIns_;
  EditHistory history_;

  std::uint64_t revision_ = 0;
  bool unsaved_ = false;
  bool lastWriteFailed_ = false;
  std::vector<std::string> console_;
};

}  // namespace vuo
