// The copies of the plans as the Restore dialog and vuo-plan backups list
// them: when, why, and which plans each holds.
#pragma once

#include <vector>

#include "src/database/backup_folder.hpp"
#include "src/host_protocol.hpp"

namespace vuo::db {

// Newest first.
std::vector<BackupListing> listBackups(const BackupFolder& folder);

}  // namespace vuo::db
