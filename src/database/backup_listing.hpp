// The copies of the plans as the Restore dialog and vuo-plan backups list
// them: when, why, and which plans each holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/database/backup_folder.hpp"

namespace vuo::db {

struct BackupListing {
  Backup backup;
  std::optional<std::vector<PlanLabel>> plans;  // none when the copy cannot be read
};

// Newest first.
std::vector<BackupListing> listBackups(const BackupFolder& folder);

// [{"name": the file's name, "made": ISO 8601 in UTC, "kind": "daily" …,
//   "plans": [{"id", "name"}…] or null}…]
std::string backupListingsJson(const std::vector<BackupListing>& listings);

}  // namespace vuo::db
