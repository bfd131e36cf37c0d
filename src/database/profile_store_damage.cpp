// The profile store when its file is damaged or cannot be opened at all:
// what the damaged file still holds is read back before it is set aside,
// the newest good copy is restored (or, for a file that cannot be opened,
// shown without writing anything), and what was read back is offered
// beside it.
#include <algorithm>
#include <system_error>

#include "src/database/backup_copy.hpp"
#include "src/database/profile_store.hpp"
#include "src/database/unopenable_file.hpp"

namespace vuo::db {
namespace {

namespace fs = std::filesystem;

std::vector<PlanLabel> labelsOf(const std::vector<StoredPlan>& plans) {
  std::vector<PlanLabel> labels;
  for (const StoredPlan& plan : plans) labels.push_back({plan.id, plan.name});
  return labels;
}

bool holds(const std::vector<PlanLabel>& plans, const std::string& id) {
  return std::any_of(plans.begin(), plans.end(),
                     [&](const PlanLabel& plan) { return plan.id == id; });
}

}  // namespace

// Moved aside with its journal, never deleted: what it still holds may be
// rescued by hand.
void ProfileStore::setAside() {
  const fs::path file = databaseFile();
  std::string stamp = std::to_string(now_());
  const fs::path aside = folder_ / ("plans-damaged-" + stamp + ".sqlite3");
  for (const char* sidecar : kDatabaseSidecars) {
    std::error_code error;
    const fs::path from = file.string() + sidecar;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, aside.string() + sidecar, error);
    if (error) {
      report_.problem = storeError(StoreProblem::ReadOnly, from.string() + ": " + error.message());
      return;
    }
  }
  report_.damagedKeptAs = aside;
}

// The newest copy that passes its checks, read whole; a damaged one on the
// way leaves the names it still holds in knownPlans_.
std::optional<StoreContents> ProfileStore::newestGoodCopy(std::optional<Backup>& from) {
  for (const Backup& backup : backups_.list()) {
    StoreStatus good = sound(backup.file);
    StoreResult<BackupCopy> copy =
        good.ok() ? BackupCopy::open(backup.file) : StoreResult<BackupCopy>(good.failure());
    StoreResult<StoreContents> contents =
        copy.ok() ? copy.value().read() : StoreResult<StoreContents>(copy.failure());
    if (contents.ok()) {
      from = backup;
      return std::move(contents.value());
    }
    log_("the copy " + backup.file.string() + " cannot be restored: " + contents.failure().detail);
    const ReadBack names = readDamagedFile(backup.file);
    for (const auto* plans : {&names.plans, &names.partial}) {
      for (const PlanLabel& label : labelsOf(*plans)) knownPlans_.push_back(label);
    }
  }
  return std::nullopt;
}

bool ProfileStore::restoreNewestGood() {
  std::optional<Backup> from;
  std::optional<StoreContents> contents = newestGoodCopy(from);
  if (!contents) return false;
  report_.restoredFrom = from;
  report_.missing = !report_.damagedKeptAs.has_value();
  report_.restoredPlans = labelsOf(contents->plans);
  for (const StoredPlan& plan : contents->plans) restoredRecords_[plan.id] = plan.record;
  pendingFirst_ = PlanWrite{
      .records = std::move(contents->plans), .removed = {}, .values = std::move(contents->values)};
  StoreStatus made = createDatabase(*pendingFirst_);
  if (made.ok()) {
    pendingFirst_.reset();
  } else {
    report_.problem = made.failure();
  }
  return true;
}

// Beside a copy, the plans read back go to a copy of their own, which
// Restore… lists first; without one, they are the plans.
void ProfileStore::keepReadBack(bool restored) {
  ReadBack back = std::move(*readBack_);
  readBack_.reset();
  report_.readBackPlans = labelsOf(back.plans);
  for (const StoredPlan& plan : back.plans)
    report_.readBackChangedAt = std::max(report_.readBackChangedAt, changedAt(plan));
  for (const PlanLabel& label : labelsOf(back.partial)) knownPlans_.push_back(label);
  for (const PlanLabel& known : knownPlans_) {
    if (!holds(report_.readBackPlans, known.id) && !holds(report_.restoredPlans, known.id) &&
        !holds(report_.lostPlans, known.id))
      report_.lostPlans.push_back(known);
  }
  if (!restored && back.plans.empty()) return createWithMovedIn();
  const StoreContents contents{std::move(back.plans), std::move(back.values)};
  if (restored) {
    // Offered only when it holds what the copy does not: a plan, or a later state of one.
    const bool more =
        std::any_of(contents.plans.begin(), contents.plans.end(), [&](const auto& plan) {
          const auto inCopy = restoredRecords_.find(plan.id);
          return inCopy == restoredRecords_.end() || inCopy->second != plan.record;
        });
    if (!more) return;
    StoreResult<Backup> made = backups_.make(contents, BackupKind::Recovered, now_());
    if (made.ok()) {
      report_.readBackCopy = made.value();
    } else {
      log_("the plans read back could not be kept in a copy (they stay in the damaged file): " +
           made.failure().detail);
    }
    return;
  }
  pendingFirst_ = PlanWrite{.records = contents.plans, .removed = {}, .values = contents.values};
  StoreStatus made = createDatabase(*pendingFirst_);
  if (made.ok()) {
    pendingFirst_.reset();
  } else {
    report_.problem = made.failure();
  }
}

// Nothing is moved or made: the cause may be mended, and the file then
// holds the newest plans.
void ProfileStore::showNewestGood(const StoreError& why) {
  report_.problem = unopenableFile(databaseFile(), why);
  report_.unopenable = unopenableReason(databaseFile(), why);
  log_(report_.problem->message + ": " + why.detail);
  std::optional<Backup> from;
  std::optional<StoreContents> contents = newestGoodCopy(from);
  shown_ = contents ? std::move(*contents) : StoreContents{};
  if (!contents) return;
  report_.restoredFrom = from;
  report_.restoredPlans = labelsOf(shown_->plans);
}

StoreStatus ProfileStore::reopenUnopenable() {
  std::error_code error;
  const fs::path file = databaseFile();
  if (!fs::exists(fs::symlink_status(file, error))) {
    StoreStatus made = createDatabase({.records = {}, .removed = {}, .values = shown_->values});
    if (!made.ok()) return made;
  } else {
    StoreResult<PlanDatabase> db = PlanDatabase::open(file, OpenMode::ReadWrite);
    StoreStatus usable = db.ok() ? db.value().quickCheck() : db.failure();
    if (!usable.ok()) return unopenableFile(file, usable.failure());
    db_ = std::move(db.value());
    writable_ = true;
  }
  report_.unopenable.reset();
  report_.problem.reset();
  shown_.reset();
  return Done{};
}

}  // namespace vuo::db
