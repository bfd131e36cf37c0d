// One plan database file: one row per plan (its id, its place in the list,
// its name for listings, and its record's JSON exactly as the document wrote
// it) and the values the program remembers (the terms flag). The records are
// opaque here: what they mean is the core's business.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/database/sqlite.hpp"
#include "src/host_protocol.hpp"
#include "store/storage.hpp"

namespace vuo::db {

// The schema this program writes; a file of a newer one is only read.
inline constexpr int kSchemaVersion = 1;

struct StoreContents {
  std::vector<StoredPlan> plans;  // in list order
  std::map<std::string, std::string> values;
};

// The table of the remembered values, in a plan database and in its copies.
inline constexpr std::string_view kRememberedSchema = R"SQL(
  CREATE TABLE remembered (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
  ) STRICT;
)SQL";

// The remembered values of a plan database, or of a copy of one.
StoreResult<std::map<std::string, std::string>> rememberedValues(const Connection& db);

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
  StoreStatus create(const PlanWrite& first);

  StoreStatus quickCheck() const;
  StoreResult<StoreContents> read() const;
  StoreResult<std::map<std::string, std::string>> values() const;
  StoreStatus write(const PlanWrite& write) const;
  // `plans` replace the stored ones, in this order, in one transaction;
  // remembered values stay.
  StoreStatus replacePlans(const std::vector<StoredPlan>& plans) const;

  const std::filesystem::path& file() const { return db_.file(); }

 private:
  explicit PlanDatabase(Connection db) : db_(std::move(db)) {}
  StoreStatus apply(const PlanWrite& write) const;

  Connection db_;
};

}  // namespace vuo::db
