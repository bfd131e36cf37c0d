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
#include <string>
#include <vector>

#include "src/database/backup_folder.hpp"
#include "src/database/backup_listing.hpp"
#include "src/database/plan_database.hpp"

namespace vuo::db {

inline constexpr const char* kDatabaseFile = "plans.sqlite3";
inline constexpr const char* kBackupFolder = "backups";
// The previous version's store, below the profile folder.
inline constexpr const char* kWebkitLocalStorage =
    "webview/localstorage/vuo_localhost_0.localstorage";

// What the start found and did.
struct StartReport {
  bool created = false;                     // a new database was made
  std::optional<std::size_t> movedIn;       // plans copied from the previous version
  std::optional<StoreError> moveInProblem;  // its storage could not be read (it is left as it was)
  std::optional<std::filesystem::path> damagedKeptAs;  // a damaged database, set aside
  bool missing = false;                                // there was no database, but copies of one
  std::optional<Backup> restoredFrom;                  // the copy restored instead
  std::vector<PlanLabel> restoredPlans;                // and its plans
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
  // One transaction; first a daily copy if none was made today, and a copy
  // before an import, delete or restore.
  StoreStatus write(const PlanWrite& write);
  std::vector<BackupListing> backups() const { return listBackups(backups_); }
  // Copies are named by their file name, which must be one backups() lists.
  StoreResult<std::optional<StoredPlan>> backupPlan(const std::string& backupName,
                                                    const std::string& id) const;
  // The plans of that copy replace the stored ones, after a copy of these
  // (which undoes it); remembered values stay.
  StoreStatus restore(const std::string& backupName);

  std::filesystem::path databaseFile() const { return folder_ / kDatabaseFile; }
  const BackupFolder& backupFolder() const { return backups_; }

 private:
  ProfileStore(std::filesystem::path folder, Now now, Log log);
  void start();
  bool openExisting();
  void setAside();
  bool restoreNewestGood();
  void createWithMovedIn();
  StoreStatus createDatabase(const PlanWrite& first);
  StoreStatus reopenForWriting();
  void backUp(BackupKind kind);
  void backUpDaily();
  std::optional<Backup> listedBackup(const std::string& name) const;
  // The copy at `file` opens, passes quick_check and holds a schema this
  // program knows.
  static StoreStatus sound(const std::filesystem::path& file);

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
  std::string lastDailyDay_;  // local YYYY-MM-DD of the newest daily copy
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
