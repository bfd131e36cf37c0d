// One copy of the plans in backups/: an SQLite file of its own that holds
// each plan's name in plain text and its record Brotli-compressed (a fifth of
// its size), and the remembered values. Each copy is whole by itself: losing
// or pruning one never costs another. Copies made by earlier versions are
// whole plan databases (records as text); both are read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/database/plan_database.hpp"

namespace vuo::db {

// Writes `contents` as a new copy at `file`, which must not exist yet.
StoreStatus writeBackupCopy(const StoreContents& contents, const std::filesystem::path& file);

class BackupCopy {
 public:
  static StoreResult<BackupCopy> open(const std::filesystem::path& file);

  // The file passes quick_check and holds plans in a form this program reads.
  StoreStatus check() const;
  StoreResult<std::vector<PlanLabel>> labels() const;
  StoreResult<std::optional<StoredPlan>> plan(const std::string& id) const;
  StoreResult<StoreContents> read() const;
  StoreResult<std::map<std::string, std::string>> values() const;

 private:
  BackupCopy(Connection db, bool packed) : db_(std::move(db)), packed_(packed) {}
  StoreResult<StoredPlan> row(const Statement& query) const;

  Connection db_;
  bool packed_;  // compressed records, else an earlier version's plan database
};

}  // namespace vuo::db
