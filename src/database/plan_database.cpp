#include "src/database/plan_database.hpp"

namespace vuo::db {
namespace {

constexpr std::string_view kSchema = R"SQL(
  CREATE TABLE plans (
    id TEXT PRIMARY KEY NOT NULL,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    record TEXT NOT NULL
  ) STRICT;
)SQL";

StoreResult<std::int64_t> userVersion(const Connection& db) {
  StoreResult<Statement> query = Statement::prepare(db, "PRAGMA user_version");
  if (!query.ok()) return query.failure();
  StoreResult<bool> row = query.value().step();
  if (!row.ok()) return row.failure();
  return row.value() ? query.value().integer(0) : 0;
}

StoreStatus refuseNewer(const Connection& db) {
  StoreResult<std::int64_t> version = userVersion(db);
  if (!version.ok()) return version.failure();
  if (version.value() > kSchemaVersion) {
    return storeError(StoreProblem::Newer,
                      db.file().string() + ": schema version " + std::to_string(version.value()));
  }
  return Done{};
}

}  // namespace

StoreResult<std::map<std::string, std::string>> rememberedValues(const Connection& db) {
  StoreResult<Statement> query = Statement::prepare(db, "SELECT key, value FROM remembered");
  if (!query.ok()) return query.failure();
  std::map<std::string, std::string> values;
  for (;;) {
    StoreResult<bool> row = query.value().step();
    if (!row.ok()) return row.failure();
    if (!row.value()) return values;
    values[query.value().text(0)] = query.value().text(1);
  }
}

StoreResult<PlanDatabase> PlanDatabase::open(const std::filesystem::path& file, OpenMode mode) {
  StoreResult<Connection> db = Connection::open(file, mode);
  if (!db.ok()) return db.failure();
  if (mode == OpenMode::ReadWrite || mode == OpenMode::Create) {
    // Large pages (for a new file; an existing one keeps its own): a plan's
    // record of a megabyte or more is rewritten as a few dozen pages rather
    // than hundreds. WAL: a reader never waits for the program; checkpoints
    // at about 6 MB keep the log small. FULL: every commit that returned is
    // on the disk, through a crash or a power cut.
    StoreStatus set = db.value().exec(
        "PRAGMA page_size = 65536; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 100; "
        "PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    if (!set.ok()) return set.failure();
  }
  StoreStatus known = refuseNewer(db.value());
  if (!known.ok()) return known.failure();
  return PlanDatabase(std::move(db.value()));
}

StoreResult<bool> PlanDatabase::hasSchema() const {
  StoreResult<std::int64_t> version = userVersion(db_);
  if (!version.ok()) return version.failure();
  return version.value() > 0;
}

StoreStatus PlanDatabase::create(const PlanWrite& first) {
  StoreResult<Transaction> transaction = Transaction::begin(db_);
  if (!transaction.ok()) return transaction.failure();
  StoreStatus made = db_.exec(kSchema);
  if (made.ok()) made = db_.exec(kRememberedSchema);
  if (made.ok()) made = db_.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  if (made.ok()) made = apply(first);
  if (!made.ok()) return made;
  return transaction.value().commit();
}

StoreStatus PlanDatabase::quickCheck() const {
  return db::quickCheck(db_);
}

StoreResult<StoreContents> PlanDatabase::read() const {
  StoreContents contents;
  StoreResult<Statement> plans =
      Statement::prepare(db_, "SELECT id, name, record FROM plans ORDER BY position");
  if (!plans.ok()) return plans.failure();
  for (;;) {
    StoreResult<bool> row = plans.value().step();
    if (!row.ok()) return row.failure();
    if (!row.value()) break;
    const Statement& s = plans.value();
    contents.plans.push_back({s.text(0), s.text(1), s.text(2)});
  }
  StoreResult<std::map<std::string, std::string>> remembered = values();
  if (!remembered.ok()) return remembered.failure();
  contents.values = std::move(remembered.value());
  return contents;
}

StoreResult<std::map<std::string, std::string>> PlanDatabase::values() const {
  return rememberedValues(db_);
}

StoreStatus PlanDatabase::write(const PlanWrite& write) const {
  StoreResult<Transaction> transaction = Transaction::begin(db_);
  if (!transaction.ok()) return transaction.failure();
  StoreStatus applied = apply(write);
  if (!applied.ok()) return applied;
  return transaction.value().commit();
}

StoreStatus PlanDatabase::apply(const PlanWrite& write) const {
  StoreResult<Statement> put = Statement::prepare(db_, R"SQL(
    INSERT INTO plans (id, position, name, record)
    VALUES (?1, (SELECT ifnull(max(position), -1) + 1 FROM plans), ?2, ?3)
    ON CONFLICT (id) DO UPDATE SET name = excluded.name, record = excluded.record)SQL");
  if (!put.ok()) return put.failure();
  for (const StoredPlan& plan : write.records) {
    StoreStatus done = put.value().bind(1, plan.id).bind(2, plan.name).bind(3, plan.record).run();
    if (!done.ok()) return done;
  }
  StoreResult<Statement> remove = Statement::prepare(db_, "DELETE FROM plans WHERE id = ?1");
  if (!remove.ok()) return remove.failure();
  for (const std::string& id : write.removed) {
    StoreStatus done = remove.value().bind(1, id).run();
    if (!done.ok()) return done;
  }
  StoreResult<Statement> remember = Statement::prepare(db_, R"SQL(
    INSERT INTO remembered (key, value) VALUES (?1, ?2)
    ON CONFLICT (key) DO UPDATE SET value = excluded.value)SQL");
  if (!remember.ok()) return remember.failure();
  for (const auto& [key, value] : write.values) {
    StoreStatus done = remember.value().bind(1, key).bind(2, value).run();
    if (!done.ok()) return done;
  }
  return Done{};
}

StoreStatus PlanDatabase::replacePlans(const std::vector<StoredPlan>& plans) const {
  StoreResult<Transaction> transaction = Transaction::begin(db_);
  if (!transaction.ok()) return transaction.failure();
  StoreStatus cleared = db_.exec("DELETE FROM plans");
  if (!cleared.ok()) return cleared;
  StoreStatus put = apply({.records = plans});
  if (!put.ok()) return put;
  return transaction.value().commit();
}

}  // namespace vuo::db
