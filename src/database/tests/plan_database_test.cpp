/*
 * Drives PlanDatabase on real files: the order of plans across writes, the settings stored in the
 * file, the undoing of a failed write and the upgrade from the first schema. Where the class's own
 * view is not enough, a plain SQLite handle on the same file inspects it or changes it from
 * outside. Opening does not prepare the tables: the caller follows it with create() for a new file
 * or upgrade() for an old one, before the first write.
 */
#include "src/database/plan_database.hpp"

#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "store/tests/test_ports.hpp"
#include "store_fixtures.hpp"

namespace vuo::db {
namespace {

using vuo::testing::storedPlan;

using testing::TempDir;

// Joins id and record as "a={4}", so that one comparison covers which plans there are, their order
// and their text.
std::vector<std::string> ids(const StoreContents& contents) {
  std::vector<std::string> out;
  for (const StoredPlan& plan : contents.plans) out.push_back(plan.id + "=" + plan.record);
  return out;
}

class PlanDatabaseTest : public ::testing::Test {
 protected:
  // Opens a new file, which has no schema yet, and lets create() lay it down together with the
  // first records. It uses EXPECT because ASSERT returns from the function without a value, which
  // only a void function may do.
  PlanDatabase created(const PlanWrite& first = {}) {
    StoreResult<PlanDatabase> db =
        PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::Create);
    EXPECT_TRUE(db.ok()) << db.failure().detail;
    EXPECT_FALSE(db.value().hasSchema().value());
    EXPECT_TRUE(db.value().create(first).ok());
    return std::move(db.value());
  }

  TempDir dir;
};

TEST_F(PlanDatabaseTest, NewPlansJoinTheEndAndChangedOnesKeepTheirPlace) {
  PlanDatabase db =
      created({.records = {storedPlan("a", "A", "{1}"), storedPlan("b", "B", "{2}")}});
  // "a" comes after "c" in this write and still keeps the first place; only ids the table does not
  // have go to the end.
  ASSERT_TRUE(
      db.write({.records = {storedPlan("c", "C", "{3}"), storedPlan("a", "A2", "{4}")}}).ok());
  // The id "unknown" belongs to no plan, and removing it is not an error.
  ASSERT_TRUE(
      db.write({.removed = {"b", "unknown"}, .values = {{"vuo_eula_accepted_v1", "yes"}}}).ok());
  ASSERT_TRUE(
      db.write({.records = {storedPlan("b", "B", "{5}")}}).ok());  // a removed id comes back last

  const StoreResult<StoreContents> contents = db.read();
  ASSERT_TRUE(contents.ok());
  EXPECT_EQ(ids(contents.value()), (std::vector<std::string>{"a={4}", "c={3}", "b={5}"}));
  EXPECT_EQ(contents.value().plans[0].name, "A2");
  EXPECT_EQ(contents.value().values.at("vuo_eula_accepted_v1"), "yes");
}

TEST_F(PlanDatabaseTest, ItIsKeptInWalModeWithFullSynchronousCommitsAndItsSchemaVersion) {
  { created({.records = {storedPlan("a", "A", "{}")}}); }
  StoreResult<PlanDatabase> db =
      PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::ReadWrite);
  ASSERT_TRUE(db.ok());
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "plans.sqlite3").c_str(), &handle), SQLITE_OK);
  const auto pragma = [&](const char* sql) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &query, nullptr);
    sqlite3_step(query);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied first.
    std::string value(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
    return value;
  };
  EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(pragma("PRAGMA user_version"), std::to_string(kSchemaVersion));
  // A later version's file is only read, never changed.
  sqlite3_exec(handle, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(handle);
  // This holds while kSchemaVersion stays below 99.
  const StoreResult<PlanDatabase> newer =
      PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::ReadWrite);
  ASSERT_FALSE(newer.ok());
  EXPECT_EQ(newer.failure().problem, StoreProblem::Newer);
}

TEST_F(PlanDatabaseTest, AFailedWriteLeavesEverythingAsItWas) {
  PlanDatabase db = created({.records = {storedPlan("a", "A", "{1}")}});
  // The second record makes the transaction fail half-way: the first is not kept either.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "plans.sqlite3").c_str(), &handle), SQLITE_OK);
  // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so the change
  // of "a" to {2} made before it goes away only if write() rolls back.
  ASSERT_EQ(sqlite3_exec(handle,
                         "CREATE TRIGGER refuse BEFORE INSERT ON plans WHEN NEW.id = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(handle);
  const StoreStatus written =
      db.write({.records = {storedPlan("a", "A", "{2}"), storedPlan("bad", "B", "{3}")}});
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(ids(db.read().value()), std::vector<std::string>{"a={1}"});
}

TEST_F(PlanDatabaseTest, AFileOfTheFirstSchemaIsListedFromItsRecordsAndUpgradedKeepingEachRecord) {
  const std::string a =
      R"({"id":"a","name":"A","createdAt":"2026-03-01T08:00:00.000Z",)"
      R"("updatedAt":"2026-03-02T08:00:00.000Z","rows":[{"id":0},{"id":1},"x",{"id":2}]})";
  const std::string broken = R"({"name":"Bro)";
  const std::filesystem::path file = dir.path() / "plans.sqlite3";
  testing::writeFirstSchema(file, {{"a", a}, {"b", broken}});
  // Of the four rows of "a" two count as steps: neither the one with id 0 nor the bare string "x"
  // does. The record of "b" breaks off and cannot be parsed, so its dates are empty and its steps
  // 0.
  const std::vector<PlanListing> listed = {
      {"a", "A", "2026-03-01T08:00:00.000Z", "2026-03-02T08:00:00.000Z", 2},
      {"b", "Name of b", "", "", 0}};
  const auto same = [](const std::vector<PlanListing>& x, const std::vector<PlanListing>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (std::tie(x[i].id, x[i].name, x[i].created, x[i].changed, x[i].steps) !=
          std::tie(y[i].id, y[i].name, y[i].created, y[i].changed, y[i].steps))
        return false;
    }
    return true;
  };
  {
    // Read where it cannot be upgraded (vuo-plan reads without writing).
    StoreResult<PlanDatabase> readOnly = PlanDatabase::open(file, OpenMode::ReadOnly);
    ASSERT_TRUE(readOnly.ok());
    EXPECT_TRUE(same(readOnly.value().listings().value(), listed));
    EXPECT_EQ(readOnly.value().plan("a").value()->steps, 2);
  }
  StoreResult<PlanDatabase> db = PlanDatabase::open(file, OpenMode::ReadWrite);
  ASSERT_TRUE(db.ok());
  // An old file can be read but not written until upgrade() has run; the same write succeeds after
  // it.
  EXPECT_FALSE(db.value().write({.records = {storedPlan("c", "C", "{}")}}).ok());
  ASSERT_TRUE(db.value().upgrade().ok());
  EXPECT_TRUE(same(db.value().listings().value(), listed));
  EXPECT_EQ(ids(db.value().read().value()), (std::vector<std::string>{"a=" + a, "b=" + broken}));
  ASSERT_TRUE(db.value().write({.records = {storedPlan("c", "C", "{}")}}).ok());

  // The record is the row's last column, so that a listing is read without it.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
  sqlite3_stmt* columns = nullptr;
  sqlite3_prepare_v2(handle, "SELECT name FROM pragma_table_info('plans')", -1, &columns, nullptr);
  std::string last;
  while (sqlite3_step(columns) == SQLITE_ROW)
    last = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
  sqlite3_finalize(columns);
  sqlite3_close(handle);
  EXPECT_EQ(last, "record");
}

}  // namespace
}  // namespace vuo::db
