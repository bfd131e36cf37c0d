// The copies of the plan database in the profile's backups/ folder: one at
// the first write of each day, one before every import, delete and restore,
// one right after the plans of the previous version moved in. The newest 14
// daily copies and the newest 10 others are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/database/plan_database.hpp"

namespace vuo::db {

inline constexpr std::size_t kKeptDailyBackups = 14;
inline constexpr std::size_t kKeptOtherBackups = 10;

struct Backup {
  std::filesystem::path file;
  BackupKind kind = BackupKind::Daily;
  std::int64_t madeMs = 0;  // when, in milliseconds since 1970 (UTC)
};

// "plans-20260301T091233.123Z-daily.sqlite3" → its Backup; none for any
// other name.
std::optional<Backup> backupNamed(const std::filesystem::path& file);

class BackupFolder {
 public:
  explicit BackupFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Newest first.
  std::vector<Backup> list() const;
  // A complete copy of `db`.
  StoreResult<Backup> make(const PlanDatabase& db, BackupKind kind, std::int64_t nowMs) const;
  // The oldest copies beyond what is kept go.
  void prune() const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace vuo::db
