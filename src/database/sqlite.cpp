/*
 * Wraps SQLite calls so that failures come back as StoreErrors. A Connection opens the file and
 * owns the handle; a Statement and a Transaction keep a pointer to that Connection, so it must
 * outlive them and stay at the same address. Errors go through lastError, which reads what the
 * handle last reported, and problemOf, which sorts the code into a StoreProblem. A statement is
 * prepared, bound, and then either stepped with column reads between steps or run to its end.
 */
#include "src/database/sqlite.hpp"

#include <cstdio>

namespace vuo::db {
namespace {

// A path as the path of a file: URI, with the characters URIs reserve escaped.
std::string uriPath(const std::string& path) {
  // “50%?.db” becomes “50%25%3F.db”. Left as it is, a ? would end the path and start the
  // parameters, and a # would cut it short.
  std::string out;
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

StoreProblem problemOf(int code) {
  // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, which
  // masks to 5, SQLITE_BUSY, and so gives Busy.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return StoreProblem::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return StoreProblem::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return StoreProblem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreProblem::Busy;
    default:
      return StoreProblem::Failed;
  }
}

Connection::Connection(sqlite3* db, std::filesystem::path file)
    : db_(db, sqlite3_close_v2), file_(std::move(file)) {}

StoreResult<Connection> Connection::open(const std::filesystem::path& file, OpenMode mode) {
  // SQLite then does no locking of its own for this connection, so two threads must not use it at
  // the same time.
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = file.string();
  switch (mode) {
    case OpenMode::ReadOnly:
      flags |= SQLITE_OPEN_READONLY;
      break;
    case OpenMode::Immutable:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      // The path is escaped before the parameter is added, so the only bare ? is the one that
      // starts it: “/a#b” gives “file:/a%23b?immutable=1”.
      name = "file:" + uriPath(name) + "?immutable=1";
      break;
    case OpenMode::ReadWrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case OpenMode::Create:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
  }
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // Wrapped before the code is looked at: SQLite usually hands out a handle even when opening
  // fails. It holds the error text that lastError reads, and it still has to be closed.
  Connection connection(db, file);
  if (code != SQLITE_OK) return connection.lastError("open");
  sqlite3_extended_result_codes(db, 1);
  // A reader (vuo-plan) and the program may meet on the file for a moment.
  sqlite3_busy_timeout(db, 5000);
  return connection;
}

StoreStatus Connection::exec(std::string_view sql) const {
  // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
  const std::string text(sql);
  if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return lastError(text);
  }
  return Done{};
}

StoreError Connection::lastError(std::string_view doing) const {
  // The handle is null only when SQLite had no memory for one; SQLITE_NOMEM then ends up as
  // Failed.
  const int code = db_ ? sqlite3_extended_errcode(db_.get()) : SQLITE_NOMEM;
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
  return storeError(problemOf(code), file_.string() + ": " + std::string(doing) + ": " + message);
}

Statement::Statement(const Connection& db, sqlite3_stmt* statement)
    : db_(&db), statement_(statement, sqlite3_finalize) {}

StoreResult<Statement> Statement::prepare(const Connection& db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return db.lastError(sql);
  }
  return Statement(db, statement);
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before step().
  // Indexes of parameters start at 1, those of columns at 0.
  sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
  return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
  sqlite3_bind_blob64(statement_.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
  sqlite3_bind_int64(statement_.get(), index, number);
  return *this;
}

StoreResult<bool> Statement::step() {
  const int code = sqlite3_step(statement_.get());
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  return db_->lastError(sqlite3_sql(statement_.get()));
}

StoreStatus Statement::run() {
  for (;;) {
    StoreResult<bool> row = step();
    if (!row.ok()) return row.failure();
    if (!row.value()) break;
  }
  // Ready to be bound and run again. After a failure this is not reached, and the old bindings
  // stay.
  reset();
  return Done{};
}

void Statement::reset() {
  sqlite3_reset(statement_.get());
  // sqlite3_reset alone keeps the bound values, which would carry over into the next run.
  sqlite3_clear_bindings(statement_.get());
}

std::string Statement::text(int column) const {
  const auto* bytes = sqlite3_column_text(statement_.get(), column);
  // Asked after the text, since fetching it may convert the value to UTF-8 and change its length.
  const int size = sqlite3_column_bytes(statement_.get(), column);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

std::string_view Statement::blob(int column) const {
  const void* bytes = sqlite3_column_blob(statement_.get(), column);
  const int size = sqlite3_column_bytes(statement_.get(), column);
  // A NULL and a blob of no bytes both come out as an empty view; isNull tells them apart.
  return bytes ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view();
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

StoreStatus quickCheck(const Connection& db) {
  StoreResult<Statement> check = Statement::prepare(db, "PRAGMA quick_check");
  if (!check.ok()) return check.failure();
  StoreResult<bool> row = check.value().step();
  if (!row.ok()) return row.failure();
  // A sound database answers with the single row "ok". Otherwise the first row names a fault, and
  // that one is enough for the verdict.
  const std::string verdict = row.value() ? check.value().text(0) : "no answer";
  if (verdict == "ok") return Done{};
  return storeError(StoreProblem::Damaged, db.file().string() + ": quick_check: " + verdict);
}

StoreResult<Transaction> Transaction::begin(const Connection& db) {
  StoreStatus begun = db.exec("BEGIN IMMEDIATE");
  if (!begun.ok()) return begun.failure();
  return Transaction(db);
}

Transaction::~Transaction() {
  // db_ is null after a successful commit or a move, so a finished or moved-from transaction rolls
  // nothing back.
  if (db_) sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

StoreStatus Transaction::commit() {
  StoreStatus committed = db_->exec("COMMIT");
  // Cleared only on success: after a failed COMMIT the destructor still rolls back.
  if (committed.ok()) db_ = nullptr;
  return committed;
}

}  // namespace vuo::db
