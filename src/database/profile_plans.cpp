/*
 * Translates between the core's plan types and the store's rows, so that its writes go through
 * ProfileStore and get the copies made there.
 */
#include "src/database/profile_plans.hpp"

namespace vuo::db {
namespace {

BackupReason backupReason(BackupBefore backup) {
  switch (backup) {
    case BackupBefore::Import:
      return BackupReason::Import;
    case BackupBefore::Delete:
      return BackupReason::Delete;
    case BackupBefore::Restore:
      return BackupReason::Restore;
    case BackupBefore::None:
      break;
  }
  return BackupReason::None;
}

}  // namespace

// A failed read gives an empty list, just as a store without plans does, and leaves refused_
// alone.
std::vector<StoredPlan> ProfilePlans::readPlans() {
  std::vector<StoredPlan> plans;
  StoreResult<StoreContents> contents = store_.read();
  if (!contents.ok()) return plans;
  for (PlanRow& row : contents.value().plans)
    plans.push_back({std::move(row.id), std::move(row.name), std::move(row.record)});
  return plans;
}

bool ProfilePlans::writePlans(const PlanWrite& write) {
  StoreWrite stored;
  for (const StoredPlan& plan : write.records)
    stored.put.push_back({plan.id, plan.name, plan.record});
  stored.removed = write.removed;
  stored.backupFirst = backupReason(write.backup);
  StoreStatus written = store_.write(stored);
  // A write that succeeds clears the error of an earlier one. stored.values stays empty, so
  // remembered values are untouched on this path.
  refused_ = written.ok() ? std::nullopt : std::optional<StoreError>(written.failure());
  return written.ok();
}

}  // namespace vuo::db
