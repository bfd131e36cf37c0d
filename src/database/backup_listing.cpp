/*
 * Opens each copy in the backup folder to read which plans it holds, then writes the result as
 * JSON. The order of the folder's list is kept throughout.
 */
#include "src/database/backup_listing.hpp"

#include "engine/json_text.hpp"
#include "engine/stored_date.hpp"

namespace vuo::db {

std::vector<BackupListing> listBackups(const BackupFolder& folder) {
  std::vector<BackupListing> listings;
  for (const Backup& backup : folder.list()) {
    // The plans stay unset if opening or reading fails, so one damaged copy is still listed and
    // does not stop the rest.
    BackupListing listing{backup, std::nullopt};
    StoreResult<PlanDatabase> copy = PlanDatabase::open(backup.file, OpenMode::ReadOnly);
    if (copy.ok()) {
      StoreResult<std::vector<PlanLabel>> labels = copy.value().labels();
      if (labels.ok()) listing.plans = std::move(labels.value());
    }
    listings.push_back(std::move(listing));
  }
  return listings;
}

std::string backupListingsJson(const std::vector<BackupListing>& listings) {
  Json list = Json::array();
  for (const BackupListing& listing : listings) {
    // Null means the copy could not be read; a readable copy without plans gives [].
    Json plans = nullptr;
    if (listing.plans) {
      plans = Json::array();
      for (const PlanLabel& label : *listing.plans)
        plans.push_back(Json{{"id", label.id}, {"name", label.name}});
    }
    list.push_back(Json{{"name", listing.backup.file.filename().string()},
                        {"made", isoMomentText(static_cast<double>(listing.backup.madeMs))},
                        {"kind", kindName(listing.backup.kind)},
                        {"plans", std::move(plans)}});
  }
  return jsonText(list);
}

}  // namespace vuo::db
