// The plans of one profile folder: plans.sqlite3, its backups/ and, on the
// first start of this version, the previous version's local storage. Opening
// never fails: what went wrong, and what was done about it, is in report().
// One process uses it at a time (the program, or vuo-plan import while the
// program is closed); reading from another is safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/database/backup_folder.hpp"
#include "src/database/backup_listing.hpp"
#include "src/database/damaged_file_reader.hpp"
#include "src/database/plan_database.hpp"

namespace vuo::db {

inline constexpr const char* kDatabaseFile = "plans.sqlite3";
// The database file and its journal beside it, as their names end.
inline constexpr const char* kDatabaseSidecars[] = {"", "-wal", "-shm"};
inline constexpr const char* kBackupFolder = "backups";
// The previous version's store, below the profile folder.
inline constexpr const char* kWebkitLocalStorage =
    "webview/localstorage/vuo_localhost_0.localstorage";
// A copy of the day's work at most this often while plans change.
inline constexpr std::int64_t kWorkCopyEveryMs = 3600 * 1000;
// A copy that failed is tried again this long after, at the next write.
inline constexpr std::int64_t kCopyRetryMs = 60 * 1000;
// The remembered value that holds when (milliseconds since 1970) the plans
// first changed after the newest copy: written with that change, so that a
// run whose last copy could not be made (or that ended without one) is
// copied at the next start. The document never sees it.
inline constexpr const char* kUncopiedSinceKey = "vuo_uncopied_since";

// What the start found and did.
struct StartReport {
  bool created = false;                     // a new database was made
  std::optional<std::size_t> movedIn;       // plans copied from the previous version
  std::optional<StoreError> moveInProblem;  // its storage could not be read (it is left as it was)
  std::optional<std::filesystem::path> damagedKeptAs;  // a damaged database, set aside
  bool missing = false;                                // there was no database, but copies of one
  std::optional<Backup> restoredFrom;                  // the copy restored (or shown) instead
  std::vector<PlanLabel> restoredPlans;                // and its plans
  // What the damaged file still held, read back before it was set aside:
  // its whole plans, the newest `updatedAt` among them, and the copy they
  // were put in for Restore… (none when they became the plans themselves,
  // there being no good copy).
  std::vector<PlanLabel> readBackPlans;
  std::string readBackChangedAt;
  std::optional<Backup> readBackCopy;
  // Plans known from what could be read (a name without its whole record, a
  // damaged copy) that are neither in the copy restored nor read back.
  std::vector<PlanLabel> lostPlans;
  // The file cannot be opened at all (a folder, no permission, a lock held
  // elsewhere): why, in plain words with its path. Nothing is written
  // then; the plans of the newest good copy (restoredFrom) are shown instead.
  std::optional<std::string> unopenable;
  std::optional<StoreError> problem;  // the store cannot be written, or not even read
};

class ProfileStore {
 public:
  using Now = std::function<std::int64_t()>;  // milliseconds since 1970
  using Log = std::function<void(const std::string&)>;

  static ProfileStore open(std::filesystem::path folder, Now now, Log log);

  const StartReport& report() const { return report_; }
  // Whether writes are expected to work (they are tried again all the same).
  bool writable() const { return writable_; }

  StoreResult<StoreContents> read() const;
  // What the plan list needs: the listings, without the records.
  StoreResult<std::vector<PlanListing>> listings() const;
  // One plan with its record; none when there is none under that id.
  StoreResult<std::optional<StoredPlan>> plan(const std::string& id) const;
  // One transaction. Before a change of the plans, the day's first copy and
  // a copy before an import (one for imports in a row), delete or restore.
  StoreStatus write(const PlanWrite& write);
  // After a write has been answered: the copy of the day's work once an hour
  // has passed since the last copy, or a copy that failed, tried again.
  void copyIfDue();
  // As the program closes: a copy when plans changed since the last one.
  void copyOnClose();
  // As the program starts: a copy of changes that the last run left in no
  // copy (its copy on close failed, or it was killed first).
  void copyWhatTheLastRunLeft();
  // Why the last copy could not be made, until one is.
  const std::optional<StoreError>& copyProblem() const { return copyProblem_; }
  std::vector<BackupListing> backups() const { return listBackups(backups_); }
  // Copies are named by their file name, which must be one backups() lists.
  StoreResult<std::optional<StoredPlan>> backupPlan(const std::string& backupName,
                                                    const std::string& id) const;
  // The plans of that copy replace the stored ones, after a copy of these
  // (which undoes it); remembered values stay. With a file that could not be
  // opened at start: into a new file once the path is free, or into that
  // file once it opens.
  StoreStatus restore(const std::string& backupName);

  std::filesystem::path databaseFile() const { return folder_ / kDatabaseFile; }
  const BackupFolder& backupFolder() const { return backups_; }

 private:
  ProfileStore(std::filesystem::path folder, Now now, Log log);
  void start();
  bool openExisting();
  void setAside();
  bool restoreNewestGood();
  // The file at `databaseFile()` cannot be read at all: nothing is written
  // this run, the newest good copy is shown.
  void showNewestGood(const StoreError& why);
  // Asked to restore while the file could not be opened: a new file where
  // none is now, or the file itself once it opens.
  StoreStatus reopenUnopenable();
  // What was read back from the damaged file goes to a copy, or becomes the
  // plans when no copy could be restored.
  void keepReadBack(bool restored);
  std::optional<StoreContents> newestGoodCopy(std::optional<Backup>& from);
  void createWithMovedIn();
  StoreStatus createDatabase(const PlanWrite& first);
  StoreStatus reopenForWriting();
  // The profile folder is a folder, not a link to one.
  StoreStatus ownFolder() const;
  // False when the copy could not be made; it is owed then.
  bool backUp(BackupKind kind);
  void backUpDaily();
  void noteImportRun(const PlanWrite& write, bool import);
  std::optional<Backup> listedBackup(const std::string& name) const;
  // The copy at `file` opens, passes quick_check and holds a schema this
  // program knows.
  static StoreStatus sound(const std::filesystem::path& file);

  // The plans kept in memory in place of a database's: a copy's, shown
  // read-only, or the first contents not written yet; none otherwise.
  const std::vector<StoredPlan>* heldPlans() const;

  std::filesystem::path folder_;
  Now now_;
  Log log_;
  BackupFolder backups_;
  std::optional<PlanDatabase> db_;
  bool writable_ = false;
  // The first contents of a database that could not be made yet (a full
  // disk at the first start): served from memory, written with the first
  // write that succeeds.
  std::optional<PlanWrite> pendingFirst_;
  std::string lastDailyDay_;     // local YYYY-MM-DD of the newest daily copy
  std::int64_t lastCopyMs_ = 0;  // the newest copy, made or found
  bool changedSinceCopy_ = false;
  bool importCopied_ = false;           // the imports since the last other change have their copy
  std::set<std::string> importRun_;     // the plans those imports brought
  std::optional<BackupKind> owedCopy_;  // failed, to be tried again
  std::int64_t lastTryMs_ = 0;
  std::optional<StoreError> copyProblem_;
  std::optional<ReadBack> readBack_;   // what the damaged file held, until it is kept
  std::vector<PlanLabel> knownPlans_;  // names read from what could not be read whole
  std::map<std::string, std::string> restoredRecords_;  // the restored copy's, by id
  // The plans shown in place of a file that cannot be opened.
  std::optional<StoreContents> shown_;
  StartReport report_;
};

// The current time for ProfileStore::open.
std::int64_t systemNowMs();

// The remembered values (the terms flag) as the next start will find them,
// read at once, without the checks of a start: from the database, or on the
// first start of this version from the previous version's storage. Empty
// when neither reads.
std::map<std::string, std::string> peekRememberedValues(const std::filesystem::path& folder);

}  // namespace vuo::db
