#include "src/database/profile_store.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "src/database/backup_copy.hpp"
#include "src/database/webkit_local_storage.hpp"

namespace vuo::db {
namespace {

namespace fs = std::filesystem;

// The calendar day in the machine's time zone, so a new daily copy falls due at local midnight.
// Days are compared as text.
std::string localDay(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[48];  // room for any int the compiler cannot rule out
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

BackupKind kindBefore(BackupBefore reason) {
  switch (reason) {
    case BackupBefore::Import:
      return BackupKind::BeforeImport;
    case BackupBefore::Delete:
      return BackupKind::BeforeDelete;
    case BackupBefore::Restore:
    case BackupBefore::None:
      break;
  }
  return BackupKind::BeforeRestore;
}

// `write` applied to the contents `into` as the database would apply it.
void merge(PlanWrite& into, const PlanWrite& write) {
  for (const StoredPlan& plan : write.records) {
    auto known = std::find_if(into.records.begin(), into.records.end(),
                              [&](const StoredPlan& row) { return row.id == plan.id; });
    if (known != into.records.end()) {
      *known = plan;
    } else {
      into.records.push_back(plan);
    }
  }
  for (const std::string& id : write.removed) {
    std::erase_if(into.records, [&](const StoredPlan& row) { return row.id == id; });
  }
  for (const auto& [key, value] : write.values) into.values[key] = value;
}

// The remembered values without the store's own.
std::map<std::string, std::string> forTheDocument(std::map<std::string, std::string> values) {
  values.erase(kUncopiedSinceKey);
  return values;
}

PlanWrite withUncopiedSince(const PlanWrite& write, std::int64_t nowMs) {
  PlanWrite marked = write;
  marked.values[kUncopiedSinceKey] = std::to_string(nowMs);
  return marked;
}

}  // namespace

// The wall clock, because these times name calendar days and files and must still mean the same
// after a restart.
std::int64_t systemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// backups_ is built from folder_, as the parameter has been moved from by then. This relies on
// folder_ being declared before backups_ in the class.
ProfileStore::ProfileStore(fs::path folder, Now now, Log log)
    : folder_(std::move(folder)),
      now_(std::move(now)),
      log_(std::move(log)),
      backups_(folder_ / kBackupFolder) {}

ProfileStore ProfileStore::open(fs::path folder, Now now, Log log) {
  ProfileStore store(std::move(folder), std::move(now), std::move(log));
  store.start();
  return store;
}

void ProfileStore::start() {
  std::error_code error;
  StoreStatus folder = ownFolder();
  if (!folder.ok()) {
    report_.problem = folder.failure();
    return;
  }
  if (!fs::exists(databaseFile(), error) || !openExisting()) {
    const bool restored = restoreNewestGood();
    if (readBack_) {
      keepReadBack(restored);
    } else if (!restored) {
      createWithMovedIn();
    }
  }
  const std::vector<Backup> copies = backups_.list();
  if (!copies.empty()) lastCopyMs_ = std::max(lastCopyMs_, copies.front().madeMs);
}

// True when the start ends here: the database is open, or it cannot be used
// for a reason other than damage (then it is read if it can be, and nothing
// is moved or made).
bool ProfileStore::openExisting() {
  const fs::path file = databaseFile();
  StoreStatus status = Done{};
  bool hasSchema = false;
  {
    StoreResult<PlanDatabase> db = PlanDatabase::open(file, OpenMode::ReadWrite);
    if (!db.ok()) status = db.failure();
    if (status.ok()) status = db.value().quickCheck();
    if (status.ok()) {
      StoreResult<bool> schema = db.value().hasSchema();
      if (!schema.ok()) status = schema.failure();
      hasSchema = schema.ok() && schema.value();
    }
    if (status.ok() && hasSchema) {
      db_ = std::move(db.value());
      // A file of the first schema gets its plans' listings; until that
      // succeeds (a full disk) it is only read.
      StoreStatus upgraded = db_->upgrade();
      writable_ = upgraded.ok();
      if (!upgraded.ok()) report_.problem = upgraded.failure();
      return true;
    }
  }
  if (status.ok()) {
    // Left empty by a start that ended before its first transaction.
    std::error_code error;
    for (const char* sidecar : kDatabaseSidecars) fs::remove(file.string() + sidecar, error);
    return false;
  }
  if (status.failure().problem == StoreProblem::Damaged) {
    log_(status.error() + ": " + status.failure().detail);
    // Read while the log is still beside it: its newest pages are there.
    readBack_ = readDamagedFile(file);
    setAside();
    return report_.problem.has_value();
  }
  report_.problem = status.failure();
  // Read only, where it can be read (a folder that may not be written); a
  // lock held elsewhere holds back reading as well.
  if (status.failure().problem != StoreProblem::Busy) {
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
      StoreResult<PlanDatabase> readOnly = PlanDatabase::open(file, mode);
      if (!readOnly.ok() || !readOnly.value().quickCheck().ok()) continue;
      db_ = std::move(readOnly.value());
      return true;
    }
  }
  showNewestGood(status.failure());
  return true;
}

void ProfileStore::createWithMovedIn() {
  PlanWrite first;
  StoreResult<std::optional<PlanWrite>> moved =
      readWebkitLocalStorage(folder_ / kWebkitLocalStorage);
  if (!moved.ok()) {
    report_.moveInProblem = moved.failure();
    log_("the previous version's plans cannot be read: " + moved.failure().detail);
  } else if (moved.value()) {
    first = std::move(*moved.value());
    report_.movedIn = first.records.size();
  }
  pendingFirst_ = std::move(first);
  StoreStatus made = createDatabase(*pendingFirst_);
  if (!made.ok()) {
    report_.problem = made.failure();
    return;
  }
  pendingFirst_.reset();
  report_.created = true;
  if (report_.movedIn) backUp(BackupKind::MovedIn);
}

StoreStatus ProfileStore::createDatabase(const PlanWrite& first) {
  db_.reset();
  writable_ = false;
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return storeError(StoreProblem::ReadOnly, folder_.string() + ": " + error.message());
  StoreResult<PlanDatabase> db = PlanDatabase::open(databaseFile(), OpenMode::Create);
  if (!db.ok()) return db.failure();
  StoreResult<bool> schema = db.value().hasSchema();
  if (!schema.ok()) return schema.failure();
  StoreStatus made = schema.value() ? db.value().write(first) : db.value().create(first);
  if (!made.ok()) return made;
  db_ = std::move(db.value());
  writable_ = true;
  return Done{};
}

// A store that could not be written at start may be writable now (space
// freed, the folder's permissions mended).
StoreStatus ProfileStore::reopenForWriting() {
  if (writable_) return Done{};
  StoreStatus folder = ownFolder();
  if (!folder.ok()) return folder;
  if (pendingFirst_) {
    StoreStatus made = createDatabase(*pendingFirst_);
    if (made.ok()) pendingFirst_.reset();
    return made;
  }
  StoreResult<PlanDatabase> db = PlanDatabase::open(databaseFile(), OpenMode::ReadWrite);
  if (!db.ok()) return db.failure();
  StoreResult<bool> schema = db.value().hasSchema();
  if (!schema.ok()) return schema.failure();
  if (!schema.value()) return storeError(StoreProblem::Failed, databaseFile().string() + ": empty");
  StoreStatus upgraded = db.value().upgrade();
  if (!upgraded.ok()) return upgraded;
  db_ = std::move(db.value());
  writable_ = true;
  return Done{};
}

StoreResult<StoreContents> ProfileStore::read() const {
  if (shown_) return *shown_;
  if (pendingFirst_) return StoreContents{pendingFirst_->records, pendingFirst_->values};
  if (!db_) return StoreContents{};
  return db_->read();
}

const std::vector<StoredPlan>* ProfileStore::heldPlans() const {
  if (shown_) return &shown_->plans;
  if (pendingFirst_) return &pendingFirst_->records;
  return nullptr;
}

StoreResult<std::vector<PlanListing>> ProfileStore::listings() const {
  if (const std::vector<StoredPlan>* held = heldPlans())
    return std::vector<PlanListing>(held->begin(), held->end());
  if (!db_) return std::vector<PlanListing>();
  return db_->listings();
}

StoreResult<std::optional<StoredPlan>> ProfileStore::plan(const std::string& id) const {
  if (const std::vector<StoredPlan>* held = heldPlans()) {
    for (const StoredPlan& plan : *held) {
      if (plan.id == id) return std::optional<StoredPlan>(plan);
    }
    return std::optional<StoredPlan>();
  }
  if (!db_) return std::optional<StoredPlan>();
  return db_->plan(id);
}

StoreStatus ProfileStore::write(const PlanWrite& write) {
  if (write.empty()) return Done{};
  // Nothing is written over what may yet be the newest plans, once the cause is mended.
  if (report_.unopenable) return *report_.problem;
  if (pendingFirst_) {
    PlanWrite first = *pendingFirst_;
    merge(first, write);
    StoreStatus made = createDatabase(first);
    if (made.ok()) pendingFirst_.reset();
    return made;
  }
  StoreStatus ready = reopenForWriting();
  if (!ready.ok()) return ready;
  const bool changesPlans = !write.records.empty() || !write.removed.empty();
  if (changesPlans) backUpDaily();
  const bool import = write.backup == BackupBefore::Import;
  if (import) {
    if (!importCopied_) {
      importRun_.clear();
      importCopied_ = backUp(BackupKind::BeforeImport);
    }
  } else if (write.backup != BackupBefore::None) {
    backUp(kindBefore(write.backup));
  }
  // The first change no copy holds says so with it, for the next start.
  StoreStatus written = changesPlans && !changedSinceCopy_
                            ? db_->write(withUncopiedSince(write, now_()))
                            : db_->write(write);
  if (written.ok() && changesPlans) {
    changedSinceCopy_ = true;
    noteImportRun(write, import);
  }
  return written;
}

// Imports in a row share the copy made before the first: what it holds has
// not changed as long as only the plans they brought are written meanwhile
// (each is opened, and may be edited, before the next file is chosen).
void ProfileStore::noteImportRun(const PlanWrite& write, bool import) {
  const auto brought = [this](const StoredPlan& plan) { return importRun_.contains(plan.id); };
  if (import) {
    for (const StoredPlan& plan : write.records) importRun_.insert(plan.id);
  } else if (!write.removed.empty() ||
             !std::all_of(write.records.begin(), write.records.end(), brought)) {
    importCopied_ = false;
  }
}

void ProfileStore::copyIfDue() {
  if (!db_ || !writable_) return;
  const std::int64_t now = now_();
  if (owedCopy_) {
    if (now - lastTryMs_ >= kCopyRetryMs) backUp(*owedCopy_);
  } else if (changedSinceCopy_ && now - lastCopyMs_ >= kWorkCopyEveryMs) {
    backUp(BackupKind::Hourly);
  }
}

void ProfileStore::copyOnClose() {
  if (db_ && writable_ && (changedSinceCopy_ || owedCopy_)) backUp(BackupKind::OnClose);
}

void ProfileStore::copyWhatTheLastRunLeft() {
  if (!db_ || !writable_ || report_.unopenable) return;
  StoreResult<std::map<std::string, std::string>> values = db_->values();
  if (!values.ok()) return;
  const auto since = values.value().find(kUncopiedSinceKey);
  if (since == values.value().end()) return;
  const std::vector<Backup> copies = backups_.list();
  // A copy made at the same millisecond as the change may hold the plans before it.
  if (!copies.empty() && copies.front().madeMs > std::strtoll(since->second.c_str(), nullptr, 10))
    return;
  changedSinceCopy_ = true;
  backUp(BackupKind::AtStart);
}

void ProfileStore::backUpDaily() {
  const std::string today = localDay(now_());
  // On the first write of a run, the day comes from the first daily copy listed, so a restart on
  // the same day makes no second one. Without any, the day stays empty and differs from today.
  if (lastDailyDay_.empty()) {
    for (const Backup& backup : backups_.list()) {
      if (backup.kind != BackupKind::Daily) continue;
      lastDailyDay_ = localDay(backup.madeMs);
      break;
    }
  }
  if (lastDailyDay_ == today) return;
  // A copy that cannot be made (a full disk) is tried again by copyIfDue,
  // not before every write, which it would slow down.
  lastDailyDay_ = today;
  backUp(BackupKind::Daily);
}

bool ProfileStore::backUp(BackupKind kind) {
  if (!db_) return false;
  const std::int64_t now = now_();
  StoreResult<Backup> made = backups_.make(*db_, kind, now);
  if (!made.ok()) {
    log_("no " + std::string(enumName(kind)) + " copy of the plans: " + made.failure().detail);
    // Made later, it holds the plans of then: only a day's first copy keeps its kind.
    if (owedCopy_ != BackupKind::Daily) {
      owedCopy_ = kind == BackupKind::Daily ? BackupKind::Daily : BackupKind::Hourly;
    }
    lastTryMs_ = now;
    copyProblem_ = made.failure();
    return false;
  }
  owedCopy_.reset();
  copyProblem_.reset();
  lastCopyMs_ = now;
  changedSinceCopy_ = false;
  backups_.prune();
  return true;
}

// The name is only compared with listed files and never joined to a path, so one with folders in
// it matches nothing.
std::optional<Backup> ProfileStore::listedBackup(const std::string& name) const {
  for (const Backup& backup : backups_.list()) {
    if (backup.file.filename() == name) return backup;
  }
  return std::nullopt;
}

StoreResult<std::optional<StoredPlan>> ProfileStore::backupPlan(const std::string& backupName,
                                                                const std::string& id) const {
  const std::optional<Backup> backup = listedBackup(backupName);
  if (!backup) return storeError(StoreProblem::NotACopy, "no copy named " + backupName);
  StoreResult<BackupCopy> copy = BackupCopy::open(backup->file);
  if (!copy.ok()) return copy.failure();
  return copy.value().plan(id);
}

StoreStatus ProfileStore::restore(const std::string& backupName) {
  const std::optional<Backup> backup = listedBackup(backupName);
  if (!backup) return storeError(StoreProblem::NotACopy, "no copy named " + backupName);
  StoreStatus good = sound(backup->file);
  if (!good.ok()) return good;
  if (report_.unopenable) {
    StoreStatus reopened = reopenUnopenable();
    if (!reopened.ok()) return reopened;
  }
  StoreStatus ready = reopenForWriting();
  if (!ready.ok()) return ready;
  StoreResult<BackupCopy> copy = BackupCopy::open(backup->file);
  StoreResult<StoreContents> contents =
      copy.ok() ? copy.value().read() : StoreResult<StoreContents>(copy.failure());
  if (!contents.ok()) return contents.failure();
  // Without the copy of what is replaced, the restore could not be undone.
  if (!backUp(BackupKind::BeforeRestore)) return *copyProblem_;
  StoreStatus taken = db_->replacePlans(contents.value().plans);
  if (taken.ok()) {
    changedSinceCopy_ = true;
    importCopied_ = false;
  }
  return taken;
}

// Plans written, and copies made, through a link would land in another place
// than the user's profile: nothing is opened there.
StoreStatus ProfileStore::ownFolder() const {
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(folder_, error))) {
    return storeError(StoreProblem::Linked, folder_.string() + ": a link, not a folder");
  }
  return Done{};
}

StoreStatus ProfileStore::sound(const fs::path& file) {
  StoreResult<BackupCopy> copy = BackupCopy::open(file);
  if (!copy.ok()) return copy.failure();
  return copy.value().check();
}

std::map<std::string, std::string> peekRememberedValues(const fs::path& folder) {
  std::error_code error;
  const fs::path file = folder / kDatabaseFile;
  const bool exists = fs::exists(fs::symlink_status(file, error));
  if (exists) {
    StoreResult<PlanDatabase> db = PlanDatabase::open(file, OpenMode::ReadOnly);
    StoreResult<bool> schema = db.ok() ? db.value().hasSchema() : StoreResult<bool>(db.failure());
    StoreResult<std::map<std::string, std::string>> values =
        schema.ok() && schema.value() ? db.value().values() : schema.failure();
    if (values.ok()) return forTheDocument(std::move(values.value()));
  }
  // Missing, damaged or not to be opened: the start restores or shows the newest good copy.
  for (const Backup& backup : BackupFolder(folder / kBackupFolder).list()) {
    StoreResult<BackupCopy> copy = BackupCopy::open(backup.file);
    if (!copy.ok() || !copy.value().check().ok()) continue;
    StoreResult<std::map<std::string, std::string>> values = copy.value().values();
    if (values.ok()) return forTheDocument(std::move(values.value()));
  }
  if (exists) return {};
  StoreResult<std::map<std::string, std::string>> old =
      readWebkitRememberedValues(folder / kWebkitLocalStorage);
  return old.ok() ? old.value() : std::map<std::string, std::string>();
}

}  // namespace vuo::db
