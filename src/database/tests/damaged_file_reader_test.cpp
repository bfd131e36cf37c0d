/*
 * Spoils a database and its write-ahead log in known ways and checks which plans readDamagedFile
 * still brings back. The fixture leaves the pair of files as a killed program would, with the
 * newest changes only in the log. The first two tests read both files into strings, damage the
 * strings, write them back and run the reader; the last does so with a backup copy, which has no
 * log. Damage follows fixed patterns or a fixed seed, so a failure repeats.
 */
#include "src/database/damaged_file_reader.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "src/database/backup_copy.hpp"
#include "src/database/plan_database.hpp"
#include "store/tests/test_ports.hpp"
#include "store_fixtures.hpp"

namespace vuo::db {
namespace {

using vuo::testing::storedPlan;

namespace fs = std::filesystem;
using testing::TempDir;

// A record as the document writes it, `size` bytes long or more.
std::string record(const std::string& id, const std::string& updatedAt, std::size_t size = 0) {
  // The id comes first, which the check of a record's first seven bytes below relies on; `size`
  // adds that many r's to "rows", so that a record can spill over many pages.
  return R"({"id":")" + id + R"(","updatedAt":")" + updatedAt + R"(","rows":")" +
         std::string(size, 'r') + R"("})";
}

std::vector<std::string> ids(const std::vector<StoredPlan>& plans) {
  std::vector<std::string> out;
  for (const StoredPlan& plan : plans) out.push_back(plan.id);
  return out;
}

// Reads bytes 16 and 17 of the SQLite header, high byte first: 0x10 0x00 gives 4096, while 1
// stands for 65536, which two bytes cannot hold. Call it before the header is garbled, and only on
// a string of at least 18 bytes.
std::size_t pageSizeOf(const std::string& bytes) {
  const std::size_t given = std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
  return given == 1 ? 65536 : given;
}

// Overwrites from `from` up to but not including `to`, stopping at the end of the string; the
// pattern depends only on the position, starting 7, 38, 69 at position 0.
void garble(std::string& bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = char(i * 31 + 7);
}

class DamagedFileReader : public ::testing::Test {
 protected:
  // Plans A (a record over many pages) and B in the file, the terms agreed
  // to; C, made later, and B changed, only in the write-ahead log, as a
  // program that was killed leaves them. Copied aside while the database is
  // open, so that the log stays beside it.
  void SetUp() override {
    const fs::path live = dir.path() / "live" / "plans.sqlite3";
    fs::create_directories(live.parent_path());
    StoreResult<PlanDatabase> db = PlanDatabase::open(live, OpenMode::Create);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(
        db.value()
            .create(
                {.records = {storedPlan("a", "A", record("a", "2027-01-02T09:00:00.000Z", 300000)),
                             storedPlan("b", "B", record("b", "2027-01-02T09:00:00.000Z"))},
                 .values = {{"vuo_eula_accepted_v1", "yes"}}})
            .ok());
    StoreResult<Connection> raw = Connection::open(live, OpenMode::ReadWrite);
    ASSERT_TRUE(raw.ok());
    // Moves A and the first B into the main file and cuts the log to nothing, so that the log
    // later holds just the write that follows.
    ASSERT_TRUE(raw.value().exec("PRAGMA wal_checkpoint(TRUNCATE)").ok());
    ASSERT_TRUE(raw.value().exec("PRAGMA wal_autocheckpoint = 0").ok());
    ASSERT_TRUE(
        db.value()
            .write({.records = {storedPlan("c", "C", record("c", "2027-01-03T14:05:00.000Z")),
                                storedPlan("b", "B", record("b", "2027-01-03T14:00:00.000Z"))}})
            .ok());
    fs::create_directories(file.parent_path());
    fs::copy_file(live, file);
    fs::copy_file(live.string() + "-wal", file.string() + "-wal");
  }

  // Must stay above `file`, whose initializer calls dir.path(): members are initialized in the
  // order they are declared.
  TempDir dir;
  const fs::path file = dir.path() / "crashed" / "plans.sqlite3";
};

TEST_F(DamagedFileReader, ReadsEveryPlanThatIsWholeFromTheFileAndItsLog) {
  // `whole` lists the plans expected with their full records, in order, and `partial` those still
  // known but without their record; `bAt` tells the two versions of B apart, 3 January from the
  // log and 2 January from the file.
  const struct {
    const char* damage;
    std::function<void(std::string& bytes, std::string& wal)> apply;
    std::vector<std::string> whole;
    std::vector<std::string> partial;
    const char* bAt;
  } cases[] = {
      {"none (a sound file reads the same)",
       [](std::string&, std::string&) {},
       {"a", "b", "c"},
       {},
       "2027-01-03T14:00:00.000Z"},
      {"its first page, header and all",
       [](std::string& bytes, std::string&) { garble(bytes, 0, pageSizeOf(bytes)); },
       {"a", "b", "c"},
       {},
       "2027-01-03T14:00:00.000Z"},
      {"the log's last frame: its commit is not taken, the file's B is",
       [](std::string&, std::string& wal) { garble(wal, wal.size() - 100, wal.size()); },
       {"a", "b"},
       {},
       "2027-01-02T09:00:00.000Z"},
      {"a page of A's record: A's name is still known",
       [](std::string& bytes, std::string&) {
         const std::size_t page = pageSizeOf(bytes);
         // Garbles the sixth page except its first four bytes, which in an overflow page give the
         // number of the next one: the chain can still be followed, but the content is wrong.
         garble(bytes, 5 * page + 4, 6 * page);
       },
       {"b", "c"},
       {"a"},
       "2027-01-03T14:00:00.000Z"},
  };
  const std::string bytes = testing::fileBytes(file);
  const std::string wal = testing::fileBytes(file.string() + "-wal");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    std::string damagedBytes = bytes;
    std::string damagedWal = wal;
    c.apply(damagedBytes, damagedWal);
    testing::writeBytes(file, damagedBytes);
    testing::writeBytes(file.string() + "-wal", damagedWal);

    const ReadBack read = readDamagedFile(file);
    EXPECT_EQ(ids(read.plans), c.whole);
    EXPECT_EQ(ids(read.partial), c.partial);
    for (const StoredPlan& plan : read.plans) {
      if (plan.id == "a") {
        EXPECT_EQ(plan.record, record("a", "2027-01-02T09:00:00.000Z", 300000));
      } else if (plan.id == "b") {
        EXPECT_EQ(changedAt(plan), c.bAt);
      } else {
        EXPECT_EQ(plan.name, "C");
      }
    }
    EXPECT_EQ(read.values.at("vuo_eula_accepted_v1"), "yes");
  }
}

// Whatever the bytes, the reader stays within them and gives only plans it read whole.
TEST_F(DamagedFileReader, StaysWithinTheBytesOfAFileCutShortOrSprinkledWithGarbage) {
  const std::string bytes = testing::fileBytes(file);
  const std::string wal = testing::fileBytes(file.string() + "-wal");
  std::uint32_t seed = 12345;
  for (int round = 0; round < 40; ++round) {
    std::string damaged = bytes;
    std::string damagedWal = wal;
    // Rounds 0, 4, up to 36 cut the file to between 1/41 and 37/41 of its length; rounds 1, 5, up
    // to 37 cut the log instead, and the other twenty keep both lengths.
    if (round % 4 == 0) damaged.resize(damaged.size() * (round + 1) / 41);
    if (round % 4 == 1) damagedWal.resize(damagedWal.size() * (round + 1) / 41);
    for (int flip = 0; flip < 200; ++flip) {
      seed = seed * 1103515245 + 12345;
      std::string& target = flip % 3 == 0 ? damagedWal : damaged;
      // The check keeps the modulo from dividing by zero, should a string have been cut to
      // nothing.
      if (!target.empty()) target[(seed >> 8) % target.size()] = char(seed >> 24);
    }
    testing::writeBytes(file, damaged);
    testing::writeBytes(file.string() + "-wal", damagedWal);
    for (const StoredPlan& plan : readDamagedFile(file).plans) {
      EXPECT_TRUE(plan.id == "a" || plan.id == "b" || plan.id == "c") << plan.id;
      EXPECT_EQ(plan.record.substr(0, 7), R"({"id":")");
    }
  }
}

TEST_F(DamagedFileReader, ReadsACopysCompressedRecordsAndNothingFromAFileThatIsNoDatabase) {
  const fs::path copy = dir.path() / "copy.sqlite3";
  ASSERT_TRUE(writeBackupCopy(
                  {.plans = {storedPlan("a", "A", record("a", "2027-01-02T09:00:00.000Z", 90000))},
                   .values = {}},
                  copy)
                  .ok());
  std::string bytes = testing::fileBytes(copy);
  // The SQLite header is the first 100 bytes, so the rest of the first page stays intact and the
  // reader must do without the header.
  garble(bytes, 0, 100);
  testing::writeBytes(copy, bytes);
  const ReadBack read = readDamagedFile(copy);
  ASSERT_EQ(ids(read.plans), (std::vector<std::string>{"a"}));
  EXPECT_EQ(read.plans[0].record, record("a", "2027-01-02T09:00:00.000Z", 90000));

  testing::writeBytes(copy, "plain text, and no -wal beside it");
  EXPECT_TRUE(readDamagedFile(copy).plans.empty());
  EXPECT_TRUE(readDamagedFile(dir.path() / "missing").plans.empty());
}

}  // namespace
}  // namespace vuo::db
