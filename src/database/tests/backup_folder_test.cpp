/*
 * Parses backup file names, prunes a folder of copies and reads copies back, to pin down what a
 * backup must keep. The pruning test fills a folder from one open database under made-up times,
 * prunes it once and opens what is left. The last test puts the same plans into a packed copy and
 * into a plain copy of the whole database, then holds both to the same checks. Times are counted
 * from kMorning, so no result depends on the clock.
 */
#include "src/database/backup_folder.hpp"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "src/database/backup_copy.hpp"
#include "store/tests/test_ports.hpp"
#include "store_fixtures.hpp"

namespace vuo::db {
namespace {

using vuo::testing::storedPlan;

using testing::TempDir;

// 1 March 2026, 09:12:33.123 UTC
constexpr std::int64_t kMorning = 1772356353123;

TEST(BackupNames, SayWhenAndWhy) {
  // A name counts only if it matches from end to end: an unknown kind, a time without
  // milliseconds, a "-wal" ending and a leading dot with ".partial" are each refused. The number
  // in "on-close-3" or "before-delete-2" is accepted and changes neither the kind nor the time.
  const struct {
    const char* name;
    std::optional<BackupKind> kind;
    std::int64_t madeMs;
  } cases[] = {
      {"plans-20260301T091233.123Z-daily.sqlite3", BackupKind::Daily, kMorning},
      {"plans-20260301T091233.123Z-hourly.sqlite3", BackupKind::Hourly, kMorning},
      {"plans-20260301T091233.123Z-on-close-3.sqlite3", BackupKind::OnClose, kMorning},
      {"plans-20260301T091233.123Z-before-import.sqlite3", BackupKind::BeforeImport, kMorning},
      {"plans-20260301T091233.123Z-before-delete-2.sqlite3", BackupKind::BeforeDelete, kMorning},
      {"plans-20260301T091233.123Z-before-restore.sqlite3", BackupKind::BeforeRestore, kMorning},
      {"plans-20260301T091233.123Z-moved-in.sqlite3", BackupKind::MovedIn, kMorning},
      {"plans-20260301T091233.123Z-at-start.sqlite3", BackupKind::AtStart, kMorning},
      {"plans-20260301T091233.123Z-weekly.sqlite3", std::nullopt, 0},
      {"plans-20260301T091233Z-daily.sqlite3", std::nullopt, 0},
      {"plans-20260301T091233.123Z-daily.sqlite3-wal", std::nullopt, 0},
      {".plans-20260301T091233.123Z-daily.sqlite3.partial", std::nullopt, 0},
      {"notes.txt", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const std::optional<Backup> backup = backupNamed(c.name);
    // Stops at the first disagreement, since the lines below read both optionals; the 0 given with
    // a refused name is never compared.
    ASSERT_EQ(backup.has_value(), c.kind.has_value()) << c.name;
    if (!backup) continue;
    EXPECT_EQ(backup->kind, *c.kind) << c.name;
    EXPECT_EQ(backup->madeMs, c.madeMs) << c.name;
  }
}

TEST(BackupFolder, KeepsTheNewestFourteenDailyCopiesTwentyFourOfTheDaysWorkAndTenOthers) {
  TempDir dir;
  StoreResult<PlanDatabase> db = PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::Create);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db.value().create({.records = {storedPlan("a", "A", "{}")}}).ok());
  const BackupFolder folder(dir.path() / "backups");
  constexpr std::int64_t kDay = 86400000;
  // Seventeen days go past each limit: 17 daily copies against 14, 34 hourly and on-close ones
  // against 24, and 18 others against 10, the extra import included.
  for (int day = 0; day < 17; ++day) {
    const std::int64_t morning = kMorning + day * kDay;
    ASSERT_TRUE(folder.make(db.value(), BackupKind::Daily, morning).ok());
    ASSERT_TRUE(folder.make(db.value(), BackupKind::BeforeDelete, morning + 1).ok());
    ASSERT_TRUE(folder.make(db.value(), BackupKind::Hourly, morning + 2).ok());
    ASSERT_TRUE(folder.make(db.value(), BackupKind::OnClose, morning + 3).ok());
  }
  // Two in the same millisecond are two copies.
  ASSERT_TRUE(folder.make(db.value(), BackupKind::BeforeImport, kMorning + 16 * kDay + 1).ok());
  folder.prune();

  std::map<std::string, std::vector<std::int64_t>> days;  // by group, newest first
  for (const Backup& backup : folder.list()) {
    // Hourly and on-close copies share one limit of 24, so they are counted as one group.
    const std::string group =
        backup.kind == BackupKind::Daily                                          ? "daily"
        : backup.kind == BackupKind::Hourly || backup.kind == BackupKind::OnClose ? "work"
                                                                                  : "other";
    days[group].push_back((backup.madeMs - kMorning) / kDay);
    const StoreResult<BackupCopy> copy = BackupCopy::open(backup.file);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.value().read().value().plans.size(), 1u);
  }
  EXPECT_EQ(days["daily"],
            (std::vector<std::int64_t>{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
  // Two copies a day make 24 reach back twelve days, from 16 to 5.
  EXPECT_EQ(days["work"],
            (std::vector<std::int64_t>{16, 16, 15, 15, 14, 14, 13, 13, 12, 12, 11, 11,
                                       10, 10, 9,  9,  8,  8,  7,  7,  6,  6,  5,  5}));
  // Day 16 appears twice, for the delete and the import made in the same millisecond; eight more
  // days, 15 to 8, fill the ten.
  EXPECT_EQ(days["other"], (std::vector<std::int64_t>{16, 16, 15, 14, 13, 12, 11, 10, 9, 8}));
  // Only whole copies are left: none half-written under another name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.folder()), {}), 48);
}

// A copy holds each record exactly, Brotli-compressed, with the names in
// plain text; a copy an earlier version made (a whole plan database) reads
// the same.
TEST(BackupCopy, HoldsEachRecordExactlyAndReadsTheEarlierVersionsCopies) {
  TempDir dir;
  // The first record is long and has a character outside ASCII near its end, the second is empty:
  // both extremes must come back unchanged.
  const StoreContents contents{
      .plans = {storedPlan("a", "Diazepam M\u00e4rz", std::string(300000, 'x') + "{\"\u2190\"}"),
                storedPlan("b", "B", "")},
      .values = {{"vuo_eula_accepted_v1", "yes"}}};
  StoreResult<PlanDatabase> db = PlanDatabase::open(dir.path() / "plans.sqlite3", OpenMode::Create);
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db.value().create({.records = contents.plans, .values = contents.values}).ok());
  const std::filesystem::path packed = dir.path() / "packed.sqlite3";
  ASSERT_TRUE(writeBackupCopy(contents, packed).ok());
  // The first record alone is over 300000 bytes, so a file under 40000 can only hold it
  // compressed.
  EXPECT_LT(std::filesystem::file_size(packed), 40000u);
  // As earlier versions made their copies.
  const std::filesystem::path earlier = dir.path() / "earlier.sqlite3";
  StoreResult<Connection> raw = Connection::open(db.value().file(), OpenMode::ReadOnly);
  ASSERT_TRUE(raw.ok());
  // VACUUM INTO writes a compact copy of the whole database to a new file; it fails if that file
  // already has content.
  ASSERT_TRUE(raw.value().exec("VACUUM INTO '" + earlier.string() + "'").ok());

  for (const std::filesystem::path& file : {packed, earlier}) {
    SCOPED_TRACE(file.filename().string());
    StoreResult<BackupCopy> copy = BackupCopy::open(file);
    ASSERT_TRUE(copy.ok());
    EXPECT_TRUE(copy.value().check().ok());
    const StoreContents read = copy.value().read().value();
    ASSERT_EQ(read.plans.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(read.plans[i].id, contents.plans[i].id);
      EXPECT_EQ(read.plans[i].name, contents.plans[i].name);
      EXPECT_EQ(read.plans[i].record, contents.plans[i].record);
    }
    EXPECT_EQ(read.values, contents.values);
    EXPECT_EQ(copy.value().labels().value()[1].name, "B");
    EXPECT_EQ(copy.value().plan("a").value()->record, contents.plans[0].record);
    // An unknown id is an empty optional inside a successful result, not a failure.
    EXPECT_FALSE(copy.value().plan("c").value().has_value());
  }
  testing::writeBytes(dir.path() / "not-a-copy", "plain text");
  EXPECT_FALSE(BackupCopy::open(dir.path() / "not-a-copy").ok());
}

}  // namespace
}  // namespace vuo::db
