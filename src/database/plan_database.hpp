// One plan database file: one row per plan (its id, its place in the list,
// its listing, and its record's JSON exactly as the document wrote it) and
// the values the program remembers (the terms flag). The records are opaque
// here: what they mean, and the listing they have, is the core's business
// (store/plan_listing.hpp), asked only of a file of the first schema, which
// kept no listings.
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

// The schema this program writes; a file of a newer one is only read. The
// first kept no listings beside the records.
inline constexpr int kSchemaVersion = 2;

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

  // A file of an earlier schema made one of this one, in one transaction.
  StoreStatus upgrade();
  bool current() const { return version_ == kSchemaVersion; }

  StoreStatus quickCheck() const;
  StoreResult<StoreContents> read() const;
  StoreResult<std::map<std::string, std::string>> values() const;
  // Reads the listings only, not the records.
  StoreResult<std::vector<PlanListing>> listings() const;
  StoreResult<std::optional<StoredPlan>> plan(const std::string& id) const;
  // Only into a file of this schema (upgrade first).
  StoreStatus write(const PlanWrite& write) const;
  // `plans` replace the stored ones, in this order, in one transaction;
  // remembered values stay.
  StoreStatus replacePlans(const std::vector<StoredPlan>& plans) const;

  const std::filesystem::path& file() const { return db_.file(); }

 private:
  PlanDatabase(Connection db, std::int64_t version) : db_(std::move(db)), version_(version) {}
  StoreStatus apply(const PlanWrite& write) const;
  // The plans of `query` (id, name, record, then on this schema the
  // listing's created, changed and steps), each with its listing.
  StoreResult<std::vector<StoredPlan>> plansOf(Statement& query) const;

  Connection db_;
  std::int64_t version_ = 0;
};

}  // namespace vuo::db
