#include "src/database/backup_folder.hpp"

#include <gtest/gtest.h>

#include "store_fixtures.hpp"

namespace vuo::db {
namespace {

using testing::TempDir;

// 1 March 2026, 09:12:33.123 UTC
constexpr std::int64_t kMorning = 1772356353123;

TEST(BackupNames, SayWhenAndWhy) {
  const struct {
    const char* name;
    std::optional<BackupKind> kind;
    std::int64_t madeMs;
  } cases[] = {
      {"plans-20260301T091233.123Z-daily.sqlite3", BackupKind::Daily, kMorning},
      {"plans-20260301T091233.123Z-before-import.sqlite3", BackupKind::BeforeImport, kMorning},
      {"plans-20260301T091233.123Z-before-delete-2.sqlite3", BackupKind::BeforeDelete, kMorning},
      {"plans-20260301T091233.123Z-before-restore.sqlite3", BackupKind::BeforeRestore, kMorning},
      {"plans-20260301T091233.123Z-moved-in.sqlite3", BackupKind::MovedIn, kMorning},
      {"plans-20260301T091233.123Z-weekly.sqlite3", std::nullopt, 0},
      {"plans-20260301T091233Z-daily.sqlite3", std::nullopt, 0},
      {"plans-20260301T091233.123Z-daily.sqlite3-wal", std::nullopt, 0},
      {"notes.txt", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const std::optional<Backup> backup = backupNamed(c.name);
    ASSERT_EQ(backup.has_value(), c.kind.has_value()) << c.name;
    if (!backup) continue;
    EXPECT_EQ(backup->kind, *c.kind) << c.name;
    EXPECT_EQ(backup->madeMs, c.madeMs) << c.name;
  }
}

TEST(BackupFolder, KeepsTheNewestFourteenDailyCopiesAndTenOthers) {
  TempDir dir;
  StoreResult<PlanDatabase> db = PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::Create);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db.value().create({.records = {{"a", "A", "{}"}}}).ok());
  const BackupFolder folder(dir.path() / "backups");
  constexpr std::int64_t kDay = 86400000;
  for (int day = 0; day < 17; ++day) {
    ASSERT_TRUE(folder.make(db.value(), BackupKind::Daily, kMorning + day * kDay).ok());
    ASSERT_TRUE(folder.make(db.value(), BackupKind::BeforeDelete, kMorning + day * kDay + 1).ok());
  }
  // Two in the same millisecond are two copies.
  ASSERT_TRUE(folder.make(db.value(), BackupKind::BeforeImport, kMorning + 16 * kDay + 1).ok());
  folder.prune();

  const std::vector<Backup> kept = folder.list();
  std::vector<std::int64_t> daily;
  std::vector<std::int64_t> others;
  for (const Backup& backup : kept) {
    (backup.kind == BackupKind::Daily ? daily : others)
        .push_back((backup.madeMs - kMorning) / kDay);
  }
  EXPECT_EQ(daily, (std::vector<std::int64_t>{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
  EXPECT_EQ(others, (std::vector<std::int64_t>{16, 16, 15, 14, 13, 12, 11, 10, 9, 8}));
  for (const Backup& backup : kept) {
    const StoreResult<PlanDatabase> copy = PlanDatabase::open(backup.file, OpenMode::ReadOnly);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.value().read().value().plans.size(), 1u);
  }
}

}  // namespace
}  // namespace vuo::db
