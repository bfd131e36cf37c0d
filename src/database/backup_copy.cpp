/*
 * Writes a store's plans and remembered values into one SQLite file and reads them back.
 * writeBackupCopy fills the file in a single transaction, with each plan's record compressed
 * beside its unpacked size. BackupCopy::open accepts that packed form or a plain plan database and
 * notes which it found in packed_. The reading methods choose their SQL by that flag, and row
 * turns either form into the same StoredPlan. The first step that fails ends the work, and its
 * error is what the caller gets.
 */
#include "src/database/backup_copy.hpp"

#include "src/brotli_decode.hpp"
#include "src/brotli_encode.hpp"
#include "store/plan_listing.hpp"

namespace vuo::db {
namespace {

// `size` is the length of the unpacked record, which brotliDecode has to know in advance;
// `position` keeps the plans' order, which the id cannot give.
constexpr std::string_view kCopySchema = R"SQL(
  CREATE TABLE packed_plans (
    id TEXT PRIMARY KEY NOT NULL,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    size INTEGER NOT NULL,
    record BLOB NOT NULL
  ) STRICT;
)SQL";

StoreResult<bool> hasTable(const Connection& db, std::string_view name) {
  StoreResult<Statement> query =
      Statement::prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
  if (!query.ok()) return query.failure();
  query.value().bind(1, name);
  // A row means that the table is there; no row is a plain false, not an error.
  return query.value().step();
}

StoreStatus insertAll(const Connection& db, const StoreContents& contents) {
  // The values go in by place, so their order here must match the columns of kCopySchema.
  StoreResult<Statement> put =
      Statement::prepare(db, "INSERT INTO packed_plans VALUES (?1, ?2, ?3, ?4, ?5)");
  if (!put.ok()) return put.failure();
  std::int64_t position = 0;
  for (const StoredPlan& plan : contents.plans) {
    Result<std::string> packed = brotliEncode(plan.record);
    if (!packed.ok()) {
      return storeError(StoreProblem::Failed, db.file().string() + ": " + packed.error());
    }
    // Positions count from 0 in the order of contents.plans. The size bound is that of
    // plan.record, not of the packed bytes.
    StoreStatus done = put.value()
                           .bind(1, plan.id)
                           .bind(2, position++)
                           .bind(3, plan.name)
                           .bind(4, static_cast<std::int64_t>(plan.record.size()))
                           .bindBlob(5, packed.value())
                           .run();
    if (!done.ok()) return done;
  }
  StoreResult<Statement> remember =
      Statement::prepare(db, "INSERT INTO remembered VALUES (?1, ?2)");
  if (!remember.ok()) return remember.failure();
  for (const auto& [key, value] : contents.values) {
    StoreStatus done = remember.value().bind(1, key).bind(2, value).run();
    if (!done.ok()) return done;
  }
  return Done{};
}

}  // namespace

StoreStatus writeBackupCopy(const StoreContents& contents, const std::filesystem::path& file) {
  StoreResult<Connection> db = Connection::open(file, OpenMode::Create);
  if (!db.ok()) return db.failure();
  // Written once, then only read: no journal; FULL syncs the file at the
  // commit, so a copy is on the disk before it is named as one.
  StoreStatus made = db.value().exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = FULL;");
  if (made.ok()) made = db.value().exec("BEGIN");
  if (made.ok()) made = db.value().exec(kCopySchema);
  if (made.ok()) made = db.value().exec(kRememberedSchema);
  if (made.ok()) made = db.value().exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  if (made.ok()) made = insertAll(db.value(), contents);
  if (made.ok()) made = db.value().exec("COMMIT");
  return made;
}

StoreResult<BackupCopy> BackupCopy::open(const std::filesystem::path& file) {
  StoreResult<Connection> db = Connection::open(file, OpenMode::ReadOnly);
  if (!db.ok()) return db.failure();
  StoreResult<bool> packed = hasTable(db.value(), "packed_plans");
  if (!packed.ok()) return packed.failure();
  // The plain form is looked for only when the packed table is missing; a file with neither table
  // is reported as damaged.
  if (!packed.value()) {
    StoreResult<bool> plain = hasTable(db.value(), "plans");
    if (!plain.ok()) return plain.failure();
    if (!plain.value())
      return storeError(StoreProblem::Damaged, file.string() + ": no plans in it");
  }
  return BackupCopy(std::move(db.value()), packed.value());
}

StoreStatus BackupCopy::check() const {
  return quickCheck(db_);
}

StoreResult<std::vector<PlanLabel>> BackupCopy::labels() const {
  // Only ids and names are read, so listing a copy unpacks no record.
  StoreResult<Statement> query =
      Statement::prepare(db_, packed_ ? "SELECT id, name FROM packed_plans ORDER BY position"
                                      : "SELECT id, name FROM plans ORDER BY position");
  if (!query.ok()) return query.failure();
  std::vector<PlanLabel> labels;
  for (;;) {
    StoreResult<bool> row = query.value().step();
    if (!row.ok()) return row.failure();
    if (!row.value()) return labels;
    labels.push_back({query.value().text(0), query.value().text(1)});
  }
}

// The columns id, name, size, record of either form (no size in a plan
// database), with the listing the core makes of the record: a copy keeps
// none beside it.
StoreResult<StoredPlan> BackupCopy::row(const Statement& query) const {
  const std::string id = query.text(0);
  std::string text;
  if (!packed_) {
    // A plain database holds the record as text; the NULL in the size column is never read.
    text = query.text(3);
  } else {
    const std::string_view packed = query.blob(3);
    // The stored size must match exactly: a record stored with size 1000 that unpacks to 999 bytes
    // makes the plan damaged, and the error names its id.
    Result<std::string> record =
        brotliDecode({reinterpret_cast<const unsigned char*>(packed.data()), packed.size()},
                     static_cast<std::size_t>(query.integer(2)));
    if (!record.ok()) {
      return storeError(StoreProblem::Damaged,
                        db_.file().string() + ": the plan " + id + ": " + record.error());
    }
    text = std::move(record.value());
  }
  // The listing is made from `text`, so this has to come before the text is moved into the result.
  PlanListing listing = listingOfText(id, text, query.text(1));
  return StoredPlan{std::move(listing), std::move(text)};
}

StoreResult<std::optional<StoredPlan>> BackupCopy::plan(const std::string& id) const {
  // The NULL stands in the place of the size, so the record is column 3 in both forms and row can
  // read either by the same numbers.
  StoreResult<Statement> query = Statement::prepare(
      db_, packed_ ? "SELECT id, name, size, record FROM packed_plans WHERE id = ?1"
                   : "SELECT id, name, NULL, record FROM plans WHERE id = ?1");
  if (!query.ok()) return query.failure();
  query.value().bind(1, id);
  StoreResult<bool> found = query.value().step();
  if (!found.ok()) return found.failure();
  // An unknown id is a success without a plan, which callers can tell from a failed read.
  if (!found.value()) return std::optional<StoredPlan>();
  StoreResult<StoredPlan> plan = row(query.value());
  if (!plan.ok()) return plan.failure();
  return std::optional<StoredPlan>(std::move(plan.value()));
}

StoreResult<StoreContents> BackupCopy::read() const {
  StoreContents contents;
  StoreResult<Statement> query = Statement::prepare(
      db_, packed_ ? "SELECT id, name, size, record FROM packed_plans ORDER BY position"
                   : "SELECT id, name, NULL, record FROM plans ORDER BY position");
  if (!query.ok()) return query.failure();
  for (;;) {
    StoreResult<bool> found = query.value().step();
    if (!found.ok()) return found.failure();
    if (!found.value()) break;
    // One plan that cannot be unpacked fails the whole read, so the caller never gets contents
    // with a plan silently left out; plan() can still fetch the others one by one.
    StoreResult<StoredPlan> plan = row(query.value());
    if (!plan.ok()) return plan.failure();
    contents.plans.push_back(std::move(plan.value()));
  }
  StoreResult<std::map<std::string, std::string>> remembered = values();
  if (!remembered.ok()) return remembered.failure();
  contents.values = std::move(remembered.value());
  return contents;
}

StoreResult<std::map<std::string, std::string>> BackupCopy::values() const {
  // Both forms are read alike here, so packed_ plays no part.
  return rememberedValues(db_);
}

}  // namespace vuo::db
