// A thin, exception-free layer over SQLite: a connection, prepared
// statements and a transaction that rolls back unless committed. Every
// failure becomes a StoreError naming the file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/database/store_error.hpp"

namespace vuo::db {

enum class OpenMode {
  ReadOnly,
  ReadWrite,
  Create,
  // Read without the journal's shared memory, on a folder where it cannot be
  // made (read-only): the file must not change meanwhile.
  Immutable,
};

class Connection {
 public:
  static StoreResult<Connection> open(const std::filesystem::path& file, OpenMode mode);

  sqlite3* handle() const { return db_.get(); }
  const std::filesystem::path& file() const { return file_; }
  // Runs statements that return no rows.
  StoreStatus exec(std::string_view sql) const;
  // The error of the last failed call, as a StoreError.
  StoreError lastError(std::string_view doing) const;

 private:
  Connection(sqlite3* db, std::filesystem::path file);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
  std::filesystem::path file_;
};

// The problem an SQLite result code stands for.
StoreProblem problemOf(int code);

// PRAGMA quick_check: Done when it says "ok", else Damaged with its verdict.
StoreStatus quickCheck(const Connection& db);

class Statement {
 public:
  static StoreResult<Statement> prepare(const Connection& db, std::string_view sql);

  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t number);
  Statement& bindBlob(int index, std::string_view bytes);
  // True with a row to read, false when done.
  StoreResult<bool> step();
  StoreStatus run();  // steps to the end; for statements without rows
  void reset();

  std::string text(int column) const;
  std::int64_t integer(int column) const;
  // The column's bytes as stored, valid until the next step.
  std::string_view blob(int column) const;
  bool isNull(int column) const;

 private:
  Statement(const Connection& db, sqlite3_stmt* statement);

  const Connection* db_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

// BEGIN IMMEDIATE: the write lock is taken at once, so a reader of the same
// file (vuo-plan) never turns this into a failed upgrade half-way.
class Transaction {
 public:
  static StoreResult<Transaction> begin(const Connection& db);
  Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  StoreStatus commit();

 private:
  explicit Transaction(const Connection& db) : db_(&db) {}
  const Connection* db_;
};

}  // namespace vuo::db
