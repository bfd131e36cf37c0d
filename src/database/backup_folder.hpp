// The copies of the plan database in the profile's backups/ folder: one at
// the first change of each day (before it), of the day's work at most every
// hour while plans change and when the program closes after changes (or, when
// that copy could not be made, at the next start), one
// before every import (several in a row share it), delete and restore, one
// right after the plans of the previous version moved in. The newest 14
// daily copies, 24 of the day's work and 10 others are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/database/plan_database.hpp"

namespace vuo::db {

inline constexpr std::size_t kKeptDailyBackups = 14;
inline constexpr std::size_t kKeptWorkBackups = 24;  // hourly, on close and at start
inline constexpr std::size_t kKeptOtherBackups = 10;

struct Backup {
  std::filesystem::path file;
  BackupKind kind = BackupKind::Daily;
  std::int64_t madeMs = 0;  // when, in milliseconds since 1970 (UTC)
};

// "plans-20260301T091233.123Z-daily.sqlite3" → its Backup; none for any
// other name.
std::optional<Backup> backupNamed(const std::filesystem::path& file);

// A backups/ that is a link to another folder is neither read nor written:
// copies written, and old ones deleted, through it would land elsewhere.
class BackupFolder {
 public:
  explicit BackupFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Newest first.
  std::vector<Backup> list() const;
  // A complete copy of `db` (backup_copy.hpp): there under its name only
  // once it is whole and on the disk.
  StoreResult<Backup> make(const PlanDatabase& db, BackupKind kind, std::int64_t nowMs) const;
  StoreResult<Backup> make(const StoreContents& contents, BackupKind kind,
                           std::int64_t nowMs) const;
  // The oldest copies beyond what is kept go.
  void prune() const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace vuo::db
