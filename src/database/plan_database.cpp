/*
 * Keeps the plans and the remembered values in one SQLite file. open() settles the schema version,
 * and version_ then decides which columns the reads use: rows of an older schema get their listing
 * worked out from the record. create(), upgrade(), write() and replacePlans() each begin a
 * transaction, let apply() do the row changes and commit last, so a failure on the way returns
 * before the commit. Files with an older schema can be read but must go through upgrade() before
 * write() accepts them.
 */
#include "src/database/plan_database.hpp"

#include "store/plan_listing.hpp"

namespace vuo::db {
namespace {

// The record comes last: a row's other columns are then read without the
// record's pages.
constexpr std::string_view kPlansTable = R"SQL(
  CREATE TABLE plans (
    id TEXT PRIMARY KEY NOT NULL,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    created TEXT NOT NULL,
    changed TEXT NOT NULL,
    steps INTEGER NOT NULL,
    record TEXT NOT NULL
  ) STRICT;
)SQL";

// user_version is part of the database file and follows its transactions, so the number and the
// tables it describes are committed together.
const std::string kSetVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);

// The columns plansOf reads, on the schema of the file.
std::string planColumns(bool current) {
  // The first three columns are the same in both lists, as plansOf reads id, name and record by
  // these indexes for either schema.
  return current ? "id, name, record, created, changed, steps" : "id, name, record";
}

StoreResult<std::int64_t> userVersion(const Connection& db) {
  StoreResult<Statement> query = Statement::prepare(db, "PRAGMA user_version");
  if (!query.ok()) return query.failure();
  StoreResult<bool> row = query.value().step();
  if (!row.ok()) return row.failure();
  // SQLite reports 0 for a file in which no version was ever set, which hasSchema() takes as
  // having no tables yet.
  return row.value() ? query.value().integer(0) : 0;
}

StoreStatus refuseNewer(const Connection& db) {
  StoreResult<std::int64_t> version = userVersion(db);
  if (!version.ok()) return version.failure();
  // Older versions pass, since the reads can handle them; a higher one may have a layout these
  // queries do not know.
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
    // A failure midway discards the values read so far: the caller gets the complete map or the
    // error.
    if (!row.ok()) return row.failure();
    if (!row.value()) return values;
    values[query.value().text(0)] = query.value().text(1);
  }
}

StoreResult<PlanDatabase> PlanDatabase::open(const std::filesystem::path& file, OpenMode mode) {
  StoreResult<Connection> db = Connection::open(file, mode);
  if (!db.ok()) return db.failure();
  // These settings can change the file, so other modes leave them out. page_size has to come
  // before journal_mode, because SQLite does not change the page size of a database in WAL mode.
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
  StoreResult<std::int64_t> version = userVersion(db.value());
  if (!version.ok()) return version.failure();
  return PlanDatabase(std::move(db.value()), version.value());
}

StoreResult<bool> PlanDatabase::hasSchema() const {
  // This asks the file itself and not version_, which is only as recent as open(), create() or
  // upgrade().
  StoreResult<std::int64_t> version = userVersion(db_);
  if (!version.ok()) return version.failure();
  return version.value() > 0;
}

StoreStatus PlanDatabase::create(const PlanWrite& first) {
  StoreResult<Transaction> transaction = Transaction::begin(db_);
  if (!transaction.ok()) return transaction.failure();
  StoreStatus made = db_.exec(kPlansTable);
  if (made.ok()) made = db_.exec(kRememberedSchema);
  if (made.ok()) made = db_.exec(kSetVersion);
  // Up to here version_ is untouched, so returning needs no cleanup of it.
  if (!made.ok()) return made;
  version_ = kSchemaVersion;
  made = apply(first);
  if (made.ok()) made = transaction.value().commit();
  // The tables were not committed, so version_ goes back to describing a file without them.
  if (!made.ok()) version_ = 0;
  return made;
}

// The first schema's plans, with the listing the core makes of each record,
// into a table of this one; the record column is then the last.
StoreStatus PlanDatabase::upgrade() {
  if (version_ >= kSchemaVersion) return Done{};
  // The read has to come before the DROP and while version_ is still the old one, because
  // current() picks the columns. It also works out created, changed and steps, which the old table
  // lacks.
  StoreResult<StoreContents> contents = read();
  if (!contents.ok()) return contents.failure();
  StoreResult<Transaction> transaction = Transaction::begin(db_);
  if (!transaction.ok()) return transaction.failure();
  // The new table has the same name, so the old one must go first. The `remembered` table stays as
  // it is, which is why only the plans are handed to apply().
  StoreStatus made = db_.exec("DROP TABLE plans");
  if (made.ok()) made = db_.exec(kPlansTable);
  if (made.ok()) made = db_.exec(kSetVersion);
  if (!made.ok()) return made;
  const std::int64_t before = version_;
  version_ = kSchemaVersion;
  // The plans arrive in their old order and the table is empty, so positions are numbered afresh:
  // 0, 3, 7 become 0, 1, 2.
  made = apply({.records = std::move(contents.value().plans)});
  if (made.ok()) made = transaction.value().commit();
  if (!made.ok()) version_ = before;
  return made;
}

StoreStatus PlanDatabase::quickCheck() const {
  // Without `db::` the name would find this member instead of the free function, and the call
  // would not compile.
  return db::quickCheck(db_);
}

// Runs the query to its end. It must select the columns of planColumns() for the current schema,
// as they are read by index.
StoreResult<std::vector<StoredPlan>> PlanDatabase::plansOf(Statement& query) const {
  std::vector<StoredPlan> plans;
  for (;;) {
    StoreResult<bool> row = query.step();
    if (!row.ok()) return row.failure();
    if (!row.value()) return plans;
    StoredPlan plan;
    plan.record = query.text(2);
    if (current()) {
      plan.id = query.text(0);
      plan.name = query.text(1);
      plan.created = query.text(3);
      plan.changed = query.text(4);
      plan.steps = query.integer(5);
    } else {
      // The cast assigns the listing part alone, so the record set above stays in place.
      static_cast<PlanListing&>(plan) = listingOfText(query.text(0), plan.record, query.text(1));
    }
    plans.push_back(std::move(plan));
  }
}

StoreResult<StoreContents> PlanDatabase::read() const {
  StoreContents contents;
  StoreResult<Statement> query =
      Statement::prepare(db_, "SELECT " + planColumns(current()) + " FROM plans ORDER BY position");
  if (!query.ok()) return query.failure();
  StoreResult<std::vector<StoredPlan>> plans = plansOf(query.value());
  if (!plans.ok()) return plans.failure();
  contents.plans = std::move(plans.value());
  StoreResult<std::map<std::string, std::string>> remembered = values();
  if (!remembered.ok()) return remembered.failure();
  contents.values = std::move(remembered.value());
  return contents;
}

StoreResult<std::vector<PlanListing>> PlanDatabase::listings() const {
  // The old table has no created, changed or steps, so the full records must be read to work them
  // out; the copy into PlanListing then drops the records.
  if (!current()) {
    StoreResult<StoreContents> contents = read();
    if (!contents.ok()) return contents.failure();
    return std::vector<PlanListing>(contents.value().plans.begin(), contents.value().plans.end());
  }
  StoreResult<Statement> query = Statement::prepare(
      db_, "SELECT id, name, created, changed, steps FROM plans ORDER BY position");
  if (!query.ok()) return query.failure();
  std::vector<PlanListing> listings;
  for (;;) {
    StoreResult<bool> row = query.value().step();
    if (!row.ok()) return row.failure();
    if (!row.value()) return listings;
    const Statement& s = query.value();
    listings.push_back({s.text(0), s.text(1), s.text(2), s.text(3), s.integer(4)});
  }
}

StoreResult<std::map<std::string, std::string>> PlanDatabase::values() const {
  return rememberedValues(db_);
}

StoreResult<std::optional<StoredPlan>> PlanDatabase::plan(const std::string& id) const {
  StoreResult<Statement> query =
      Statement::prepare(db_, "SELECT " + planColumns(current()) + " FROM plans WHERE id = ?1");
  if (!query.ok()) return query.failure();
  query.value().bind(1, id);
  StoreResult<std::vector<StoredPlan>> plans = plansOf(query.value());
  if (!plans.ok()) return plans.failure();
  // An unknown id is a successful, empty answer, distinct from a failed query. As id is the
  // primary key, there is never a second row.
  if (plans.value().empty()) return std::optional<StoredPlan>();
  return std::optional<StoredPlan>(std::move(plans.value().front()));
}

StoreStatus PlanDatabase::write(const PlanWrite& write) const {
  // The INSERT in apply() names columns an older table does not have; refusing here gives an error
  // that states the version.
  if (!current()) {
    return storeError(StoreProblem::Failed,
                      db_.file().string() + ": schema version " + std::to_string(version_));
  }
  StoreResult<Transaction> transaction = Transaction::begin(db_);
  if (!transaction.ok()) return transaction.failure();
  StoreStatus applied = apply(write);
  if (!applied.ok()) return applied;
  return transaction.value().commit();
}

// Expects the caller to have begun a transaction and to commit it afterwards; by itself it could
// stop halfway with some rows changed. Removal comes after the records, so an id in both lists
// ends up deleted.
StoreStatus PlanDatabase::apply(const PlanWrite& write) const {
  // A new plan goes to the end: with positions 0, 1 and 4 it gets 5, and in an empty table 0. The
  // update branch leaves position out, so a plan saved again keeps its place.
  StoreResult<Statement> put = Statement::prepare(db_, R"SQL(
    INSERT INTO plans (id, position, name, created, changed, steps, record)
    VALUES (?1, (SELECT ifnull(max(position), -1) + 1 FROM plans), ?2, ?3, ?4, ?5, ?6)
    ON CONFLICT (id) DO UPDATE SET name = excluded.name, created = excluded.created,
      changed = excluded.changed, steps = excluded.steps, record = excluded.record)SQL");
  if (!put.ok()) return put.failure();
  for (const StoredPlan& plan : write.records) {
    StoreStatus done = put.value()
                           .bind(1, plan.id)
                           .bind(2, plan.name)
                           .bind(3, plan.created)
                           .bind(4, plan.changed)
                           .bind(5, plan.steps)
                           .bind(6, plan.record)
                           .run();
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
  // Emptying the table first makes apply() number the plans from 0 in the order of the list. Both
  // steps share one transaction, so the empty state is never committed on its own; remembered
  // values are not touched.
  StoreStatus cleared = db_.exec("DELETE FROM plans");
  if (!cleared.ok()) return cleared;
  StoreStatus put = apply({.records = plans});
  if (!put.ok()) return put;
  return transaction.value().commit();
}

}  // namespace vuo::db
