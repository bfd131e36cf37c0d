// One plan database file: one row per plan (its id, its place in the list,
// its name for listings, and its record's JSON exactly as the document wrote
// it) and the values the program remembers (the terms flag). The records are
// opaque here: what they mean is the core's business.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "src/database/sqlite.hpp"

namespace vuo::db {

// The schema this program writes; a file of a newer one is only read.
inline constexpr int kSchemaVersion = 1;

struct PlanRow {
  std::string id;
  std::string name;
  std::string record;
};

struct PlanLabel {
  std::string id;
  std::string name;
};

struct StoreContents {
  std::vector<PlanRow> plans;  // in list order
  std::map<std::string, std::string> values;
};

// Why a copy of the whole store is made before a write.
enum class BackupReason { None, Import, Delete, Restore };

// One write, applied as one transaction: records put (a new id joins the end
// of the list, a known one keeps its place), ids removed, values set.
struct StoreWrite {
  std::vector<PlanRow> put = {};
  std::vector<std::string> removed = {};
  std::map<std::string, std::string> values = {};
  BackupReason backupFirst = BackupReason::None;

  bool empty() const { return put.empty() && removed.empty() && values.empty(); }
};

class PlanDatabase {
 public:
  // ReadOnly and ReadWrite open an existing file; Create also makes a
  // missing one. Neither creates the schema: see hasSchema and create.
  static StoreResult<PlanDatabase> open(const std::filesystem::path& file, OpenMode mode);

  // False for a file that holds nothing yet (just created, or left empty by
  // a start that ended before its first transaction).
  StoreResult<bool> hasSchema() const;
  // The schema and the first contents, in one transaction: a file either
  // holds both or is still empty.
  StoreStatus create(const StoreWrite& first);

  StoreStatus quickCheck() const;
  StoreResult<StoreContents> read() const;
  StoreResult<std::map<std::string, std::string>> values() const;
  StoreResult<std::vector<PlanLabel>> labels() const;
  StoreResult<std::optional<PlanRow>> plan(const std::string& id) const;
  StoreStatus write(const StoreWrite& write) const;
  // A complete, consistent copy in a new file (VACUUM INTO).
  StoreStatus copyTo(const std::filesystem::path& file) const;
  // The plans of the database `file` replace these ones, in one transaction;
  // remembered values stay.
  StoreStatus takePlansFrom(const std::filesystem::path& file) const;

  const std::filesystem::path& file() const { return db_.file(); }

 private:
  explicit PlanDatabase(Connection db) : db_(std::move(db)) {}
  StoreStatus apply(const StoreWrite& write) const;

  Connection db_;
};

}  // namespace vuo::db
