/*
 * Lists the copies newest first, opening each one for its plan labels; a copy that cannot be
 * opened or read stays in the list without plans instead of vanishing from it.
 */
#include "src/database/backup_listing.hpp"

#include "engine/stored_date.hpp"
#include "src/database/backup_copy.hpp"

namespace vuo::db {

std::vector<BackupListing> listBackups(const BackupFolder& folder) {
  std::vector<BackupListing> listings;
  for (const Backup& backup : folder.list()) {
    BackupListing listing{backup.file.filename().string(),
                          isoMomentText(static_cast<double>(backup.madeMs)), backup.kind,
                          std::nullopt};
    StoreResult<BackupCopy> copy = BackupCopy::open(backup.file);
    if (copy.ok()) {
      StoreResult<std::vector<PlanLabel>> labels = copy.value().labels();
      if (labels.ok()) listing.plans = std::move(labels.value());
    }
    listings.push_back(std::move(listing));
  }
  return listings;
}

}  // namespace vuo::db
