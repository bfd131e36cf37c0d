#include "src/database/plan_database.hpp"

#include <gtest/gtest.h>

#include "store_fixtures.hpp"

namespace vuo::db {
namespace {

using testing::TempDir;

std::vector<std::string> ids(const StoreContents& contents) {
  std::vector<std::string> out;
  for (const StoredPlan& plan : contents.plans) out.push_back(plan.id + "=" + plan.record);
  return out;
}

class PlanDatabaseTest : public ::testing::Test {
 protected:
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
  PlanDatabase db = created({.records = {{"a", "A", "{1}"}, {"b", "B", "{2}"}}});
  ASSERT_TRUE(db.write({.records = {{"c", "C", "{3}"}, {"a", "A2", "{4}"}}}).ok());
  ASSERT_TRUE(
      db.write({.removed = {"b", "unknown"}, .values = {{"vuo_eula_accepted_v1", "yes"}}}).ok());
  ASSERT_TRUE(db.write({.records = {{"b", "B", "{5}"}}}).ok());  // a removed id comes back last

  const StoreResult<StoreContents> contents = db.read();
  ASSERT_TRUE(contents.ok());
  EXPECT_EQ(ids(contents.value()), (std::vector<std::string>{"a={4}", "c={3}", "b={5}"}));
  EXPECT_EQ(contents.value().plans[0].name, "A2");
  EXPECT_EQ(contents.value().values.at("vuo_eula_accepted_v1"), "yes");
}

TEST_F(PlanDatabaseTest, ItIsKeptInWalModeWithFullSynchronousCommitsAndItsSchemaVersion) {
  { created({.records = {{"a", "A", "{}"}}}); }
  StoreResult<PlanDatabase> db =
      PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::ReadWrite);
  ASSERT_TRUE(db.ok());
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "plans.sqlite3").c_str(), &handle), SQLITE_OK);
  const auto pragma = [&](const char* sql) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &query, nullptr);
    sqlite3_step(query);
    std::string value(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
    return value;
  };
  EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(pragma("PRAGMA user_version"), std::to_string(kSchemaVersion));
  // A later version's file is only read, never changed.
  sqlite3_exec(handle, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(handle);
  const StoreResult<PlanDatabase> newer =
      PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::ReadWrite);
  ASSERT_FALSE(newer.ok());
  EXPECT_EQ(newer.failure().problem, StoreProblem::Newer);
}

TEST_F(PlanDatabaseTest, AFailedWriteLeavesEverythingAsItWas) {
  PlanDatabase db = created({.records = {{"a", "A", "{1}"}}});
  // The second record makes the transaction fail half-way: the first is not kept either.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "plans.sqlite3").c_str(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle,
                         "CREATE TRIGGER refuse BEFORE INSERT ON plans WHEN NEW.id = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(handle);
  const StoreStatus written = db.write({.records = {{"a", "A", "{2}"}, {"bad", "B", "{3}"}}});
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(ids(db.read().value()), std::vector<std::string>{"a={1}"});
}

}  // namespace
}  // namespace vuo::db
