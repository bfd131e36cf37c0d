/*
 * Runs ProfileStore through whole starts and runs of the program on a temporary profile folder,
 * with a clock that the tests move by hand. Opening decides where the plans come from (the
 * database, the previous version's storage, the newest good copy or what a damaged file still
 * holds) and says so in report(). A write makes a copy first when one is due, and the copies'
 * kinds and contents are checked newest first. Letting a store go out of scope and calling open()
 * again stands for closing and starting the program; several tests spoil the files between the
 * two.
 */
#include "src/database/profile_store.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/json_text.hpp"
#include "src/database/backup_copy.hpp"
#include "store/tests/test_ports.hpp"
#include "store_fixtures.hpp"

namespace vuo::db {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

constexpr std::int64_t kMorning = 1772356353123;  // 1 March 2026, 09:12 UTC
constexpr std::int64_t kDay = 86400000;

using Names = std::vector<std::string>;

std::vector<std::string> names(const StoreContents& contents) {
  std::vector<std::string> out;
  for (const StoredPlan& plan : contents.plans) out.push_back(plan.name);
  return out;
}

// Newest copy first, the order of list(): after a daily and then a before-import copy it gives
// {"before-import", "daily"}.
std::vector<std::string> kinds(const ProfileStore& store) {
  std::vector<std::string> out;
  for (const Backup& backup : store.backupFolder().list())
    out.push_back(std::string(enumName(backup.kind)));
  return out;
}

StoredPlan plan(const std::string& id, const std::string& name) {
  return vuo::testing::storedPlan(id, name, R"({"id":")" + id + R"(","name":")" + name + R"("})");
}

// Each call of open() acts as a new start on the same profile folder. The store asks for the time
// through a lambda that reads `now`, so adding to `now` moves the clock of a store already open.
// Both lambdas hold `this`, so no store may outlive the fixture.
class ProfileStoreTest : public ::testing::Test {
 protected:
  ProfileStore open() {
    return ProfileStore::open(
        profile(), [this] { return now; },
        [this](const std::string& line) { log.push_back(line); });
  }
  fs::path profile() const { return dir.path() / "profile"; }
  fs::path database() const { return profile() / kDatabaseFile; }
  fs::path oldStorage() const { return profile() / kWebkitLocalStorage; }

  // A store with plans A and B and a daily copy of them.
  void storeWithTwoPlans() {
    // Leaves two daily copies: an empty one, made before A was first written, and one with A and
    // B, made a day later. The value "k" comes with the write after that copy, so it is in the
    // database but in neither copy. `now` stays on the second day, so further writes that day make
    // no daily copy.
    ProfileStore store = open();
    ASSERT_TRUE(store.write({.records = {plan("a", "A")}}).ok());
    ASSERT_TRUE(store.write({.records = {plan("b", "B")}}).ok());
    now += kDay;
    // The daily copy of A and B.
    ASSERT_TRUE(store.write({.records = {plan("a", "A")}, .values = {{"k", "v"}}}).ok());
  }

  // The plans' names in the copy `newest` places from the newest.
  Names copied(std::size_t newest) const {
    // Reads the folder directly, so it works with no store open. at() throws when there are fewer
    // copies, which fails the test instead of reading past the list.
    const Backup backup = BackupFolder(profile() / kBackupFolder).list().at(newest);
    return names(BackupCopy::open(backup.file).value().read().value());
  }

  TempDir dir;
  std::int64_t now = kMorning;
  // Lines the store logs; counted to see how often a copy was tried.
  std::vector<std::string> log;
};

TEST_F(ProfileStoreTest, TheFirstStartMovesInThePreviousVersionsPlansOnceAndLeavesThemThere) {
  // The previous version's plans are one JSON object keyed by id; "k3x9" stands before "a1", an
  // order that must survive although sorting the keys would turn it round. The name holds a
  // character outside the 16-bit range, so the text needs a surrogate pair in UTF-16.
  const std::u16string map =
      u"{\"k3x9\":{\"id\":\"k3x9\",\"name\":\"Diazepam M\u00e4rz \U0001F33F\",\"rows\":[]},"
      u"\"a1\":{\"id\":\"a1\",\"name\":\"Second\",\"history\":[\"{\\\"setup\\\":{}}\"]}}";
  testing::writeLocalStorage(oldStorage(), {{"vuo_schedules", map},
                                            {"vuo_eula_accepted_v1", u"yes"},
                                            {"vuo_schedules_unreadable", u"{damaged"}});
  // Read before the first open(), to show afterwards that moving the plans in did not change the
  // old file.
  const std::string oldBytes = testing::fileBytes(oldStorage());
  EXPECT_EQ(peekRememberedValues(profile()).at("vuo_eula_accepted_v1"), "yes");
  {
    ProfileStore store = open();
    EXPECT_TRUE(store.report().created);
    EXPECT_EQ(store.report().movedIn, 2u);
    const StoreContents contents = store.read().value();
    EXPECT_EQ(names(contents), (Names{"Diazepam M\u00e4rz \U0001F33F", "Second"}));
    EXPECT_EQ(contents.plans[0].id, "k3x9");
    EXPECT_EQ(*parseJson(contents.plans[1].record),
              *parseJson(R"({"id":"a1","name":"Second","history":["{\"setup\":{}}"]})"));
    EXPECT_EQ(contents.values.at("vuo_eula_accepted_v1"), "yes");
    EXPECT_EQ(contents.values.at("vuo_schedules_unreadable"), "{damaged");
    EXPECT_EQ(kinds(store), (Names{"moved-in"}));
  }
  EXPECT_EQ(testing::fileBytes(oldStorage()), oldBytes);

  // Later changes there (the previous version run again) are not copied again.
  testing::writeLocalStorage(oldStorage(), {{"vuo_schedules", u"{\"z\":{\"name\":\"Z\"}}"}});
  ProfileStore again = open();
  EXPECT_FALSE(again.report().created);
  EXPECT_FALSE(again.report().movedIn.has_value());
  EXPECT_EQ(names(again.read().value()), (Names{"Diazepam M\u00e4rz \U0001F33F", "Second"}));
}

TEST_F(ProfileStoreTest, ADatabaseOfTheFirstSchemaOpensWithItsPlansListedAndTakesWrites) {
  fs::create_directories(profile());
  testing::writeFirstSchema(profile() / kDatabaseFile,
                            {{"a", R"({"id":"a","name":"A","rows":[{"id":0},{"id":1}]})"}});
  ProfileStore store = open();
  EXPECT_FALSE(store.report().problem.has_value());
  // Only the row with id 1 counts as a step; the one with id 0 does not.
  EXPECT_EQ(store.listings().value().at(0).steps, 1);
  // PlanDatabase refuses writes to a file of the first schema, so the store must have upgraded it
  // by now.
  ASSERT_TRUE(store.write({.records = {plan("b", "B")}}).ok());
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
}

TEST_F(ProfileStoreTest, AnUnreadablePlanMapOfThePreviousVersionIsKeptWhole) {
  testing::writeLocalStorage(oldStorage(), {{"vuo_schedules", u"{\"a\":{\"name\":"}});
  // A map that breaks off in the middle gives no plans; its text is kept as a value under a key of
  // its own, so nothing of it is lost.
  ProfileStore store = open();
  const StoreContents contents = store.read().value();
  EXPECT_TRUE(contents.plans.empty());
  EXPECT_EQ(contents.values.at("vuo_schedules_unreadable"), "{\"a\":{\"name\":");
}

TEST_F(ProfileStoreTest, CopiesAreMadeAtTheFirstWriteOfADayAndBeforeImportsAndDeletes) {
  ProfileStore store = open();
  // The first write of the day makes a copy of the still empty store; the second, on the same day,
  // makes none.
  ASSERT_TRUE(store.write({.records = {plan("a", "A")}}).ok());
  ASSERT_TRUE(store.write({.records = {plan("a", "A2")}}).ok());
  EXPECT_EQ(kinds(store), (Names{"daily"}));
  now += 1;
  ASSERT_TRUE(store.write({.records = {plan("b", "B")}, .backup = BackupBefore::Import}).ok());
  now += 1;
  ASSERT_TRUE(store.write({.removed = {"a"}, .backup = BackupBefore::Delete}).ok());
  now += kDay;
  ASSERT_TRUE(store.write({.records = {plan("c", "C")}}).ok());
  EXPECT_EQ(kinds(store), (Names{"daily", "before-delete", "before-import", "daily"}));

  // Each copy holds the plans as they were before the write that made it.
  EXPECT_EQ(copied(0), (Names{"B"}));
  EXPECT_EQ(copied(1), (Names{"A2", "B"}));
  EXPECT_EQ(copied(2), (Names{"A2"}));
  EXPECT_TRUE(copied(3).empty());
}

TEST_F(ProfileStoreTest, TheDaysWorkIsCopiedHourlyWhilePlansChangeAndOnCloseAfterChanges) {
  constexpr std::int64_t kMinute = 60000;
  {
    ProfileStore store = open();
    ASSERT_TRUE(store.write({.records = {plan("a", "A")}}).ok());  // the day's copy, before it
    store.copyIfDue();
    // The hour runs from the daily copy: after 30 minutes the change to A2 has to wait, and after
    // 61 a copy is due, which then holds A3.
    now += 30 * kMinute;
    ASSERT_TRUE(store.write({.records = {plan("a", "A2")}}).ok());
    store.copyIfDue();
    EXPECT_EQ(kinds(store), (Names{"daily"}));
    now += 31 * kMinute;
    ASSERT_TRUE(store.write({.records = {plan("a", "A3")}}).ok());
    store.copyIfDue();
    store.copyIfDue();
    now += 90 * kMinute;
    store.copyIfDue();  // nothing changed since
    store.copyOnClose();
    ASSERT_TRUE(store.write({.values = {{"k", "v"}}}).ok());  // no plan changed
    store.copyOnClose();
    EXPECT_EQ(kinds(store), (Names{"hourly", "daily"}));
    EXPECT_EQ(copied(0), (Names{"A3"}));

    now += kMinute;
    ASSERT_TRUE(store.write({.records = {plan("b", "B")}}).ok());
    store.copyOnClose();
    EXPECT_EQ(kinds(store), (Names{"on-close", "hourly", "daily"}));
    EXPECT_EQ(copied(0), (Names{"A3", "B"}));
  }
  // The next start counts the hour from the newest copy it finds.
  ProfileStore store = open();
  // The on-close copy is the newest the new store finds. 50 minutes after it nothing is due; 61
  // minutes after it a copy is, and it holds C2.
  now += 50 * kMinute;
  ASSERT_TRUE(store.write({.records = {plan("c", "C")}}).ok());
  store.copyIfDue();
  EXPECT_EQ(kinds(store).size(), 3u);
  now += 11 * kMinute;
  ASSERT_TRUE(store.write({.records = {plan("c", "C2")}}).ok());
  store.copyIfDue();
  EXPECT_EQ(kinds(store).front(), "hourly");
  EXPECT_EQ(copied(0), (Names{"A3", "B", "C2"}));
}

TEST_F(ProfileStoreTest, TheImportsOfOneRunShareOneCopyAndADeletedPlansCopyStays) {
  storeWithTwoPlans();
  ProfileStore store = open();
  now += 1;
  ASSERT_TRUE(store.write({.removed = {"b"}, .backup = BackupBefore::Delete}).ok());
  // Twenty imports make one copy, before the first. Writing a plan again that this run imported
  // does not end the sharing; the change to the older plan A further down does.
  for (int file = 0; file < 20; ++file) {
    now += 1;
    const std::string number = std::to_string(file);
    ASSERT_TRUE(store
                    .write({.records = {plan(number, std::string("Imported ").append(number))},
                            .backup = BackupBefore::Import})
                    .ok());
    // Each imported plan is opened, and written again, before the next file.
    ASSERT_TRUE(
        store.write({.records = {plan(number, std::string("Opened ").append(number))}}).ok());
  }
  // A change between two imports: the next import has a copy of its own.
  now += 1;
  ASSERT_TRUE(store.write({.records = {plan("a", "A2")}}).ok());
  now += 1;
  ASSERT_TRUE(
      store.write({.records = {plan("j", "Later import")}, .backup = BackupBefore::Import}).ok());
  EXPECT_EQ(kinds(store),
            (Names{"before-import", "before-import", "before-delete", "daily", "daily"}));
  EXPECT_EQ(copied(0).size(), 21u);
  EXPECT_EQ(copied(0).front(), "A2");
  // Holds A alone, as B was deleted before the first import.
  EXPECT_EQ(copied(1), (Names{"A"}));
  EXPECT_EQ(copied(2), (Names{"A", "B"}));  // the deleted plan's only copy
}

TEST_F(ProfileStoreTest, ACopyThatFailsIsToldAndTriedAgainAMinuteLaterUntilItIsMade) {
  fs::create_directories(profile());
  // Where the copies go, a file: no copy can be made, the plans are written all the same.
  testing::writeBytes(profile() / kBackupFolder, "in the way");
  ProfileStore store = open();
  ASSERT_TRUE(store.write({.records = {plan("a", "A")}}).ok());
  ASSERT_TRUE(store.copyProblem());
  EXPECT_EQ(store.copyProblem()->message, "the folder that holds them cannot be written to");
  EXPECT_NE(store.copyProblem()->detail.find(kBackupFolder), std::string::npos);
  // A failed try adds one line to the log, so its length counts the tries.
  const std::size_t tries = log.size();
  store.copyIfDue();
  // One millisecond short of the wait: neither the write nor copyIfDue() may try.
  now += kCopyRetryMs - 1;
  ASSERT_TRUE(store.write({.records = {plan("a", "A2")}}).ok());  // not before every write
  store.copyIfDue();
  EXPECT_EQ(log.size(), tries);
  now += 1;
  store.copyIfDue();
  EXPECT_EQ(log.size(), tries + 1);
  EXPECT_TRUE(store.copyProblem());

  fs::remove(profile() / kBackupFolder);
  // The way is clear, but half the wait is not enough, so the problem still stands.
  now += kCopyRetryMs / 2;
  store.copyIfDue();
  EXPECT_TRUE(store.copyProblem());
  // The two halves add up to the full wait only while kCopyRetryMs is even.
  now += kCopyRetryMs / 2;
  store.copyIfDue();
  EXPECT_FALSE(store.copyProblem());
  // Still the day's first copy, with the plans of when it could be made.
  EXPECT_EQ(kinds(store), (Names{"daily"}));
  EXPECT_EQ(copied(0), (Names{"A2"}));
}

TEST_F(ProfileStoreTest, ChangesTheLastRunLeftInNoCopyAreCopiedAtTheNextStart) {
  const fs::path backups = profile() / kBackupFolder;
  const fs::path aside = profile() / "aside";
  // Moves the clock on by a second, so that a copy made at this start is newer than those before
  // it, and returns the store still open.
  const auto start = [this] {
    now += 1000;
    ProfileStore store = open();
    store.copyWhatTheLastRunLeft();
    return store;
  };
  {
    ProfileStore store = open();
    ASSERT_TRUE(store.write({.records = {plan("a", "A")}}).ok());  // after the day's copy
    // The daily copy is put aside rather than deleted, so that it can come back; the file in its
    // place makes copying fail.
    fs::rename(backups, aside);
    testing::writeBytes(backups, "in the way");
    now += 1000;
    ASSERT_TRUE(store.write({.records = {plan("a", "A2")}}).ok());
    store.copyOnClose();
    ASSERT_TRUE(store.copyProblem());
  }
  {
    // Still in the way: told at once, and tried again while the program runs.
    ProfileStore store = start();
    ASSERT_TRUE(store.copyProblem());
    EXPECT_EQ(store.copyProblem()->message, "the folder that holds them cannot be written to");
  }
  fs::remove(backups);
  fs::rename(aside, backups);
  {
    ProfileStore store = start();
    EXPECT_FALSE(store.copyProblem());
    EXPECT_EQ(kinds(store), (Names{"at-start", "daily"}));
    EXPECT_EQ(copied(0), (Names{"A2"}));
  }
  EXPECT_EQ(kinds(start()), (Names{"at-start", "daily"})) << "once copied, not again";

  // A run that ends without its copy on close (killed) is copied the same way.
  {
    // The store is destroyed without copyOnClose(), and its destructor makes no copy of its own,
    // so A3 is left to the next start.
    ProfileStore store = start();
    now += 1000;
    ASSERT_TRUE(store.write({.records = {plan("a", "A3")}}).ok());
  }
  EXPECT_EQ(kinds(start()), (Names{"at-start", "at-start", "daily"}));
  EXPECT_EQ(copied(0), (Names{"A3"}));
  // The store's own note is the store's: the document's values never hold it.
  EXPECT_FALSE(peekRememberedValues(profile()).contains(kUncopiedSinceKey));
}

TEST_F(ProfileStoreTest, RestoringACopyReplacesThePlansAndIsUndoneByTheCopyMadeBeforeIt) {
  storeWithTwoPlans();
  ProfileStore store = open();
  ASSERT_TRUE(store.write({.records = {plan("a", "A renamed"), plan("c", "C")}}).ok());
  const std::vector<BackupListing> listed = store.backups();
  ASSERT_EQ(listed.size(), 2u);  // the first day's copy (empty) and the second's
  EXPECT_EQ(listed[0].kind, BackupKind::Daily);
  ASSERT_TRUE(listed[0].plans);
  EXPECT_EQ(listed[0].plans->size(), 2u);
  EXPECT_EQ((*listed[0].plans)[1].name, "B");

  const std::string copy = listed[0].name;
  now += 1000;
  ASSERT_TRUE(store.restore(copy).ok());
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
  // The copy was made before "k" was written, so this value can only come from the store itself.
  EXPECT_EQ(store.read().value().values.at("k"), "v");  // remembered values stay

  const std::vector<BackupListing> after = store.backups();
  // Restoring first makes a copy of the plans it is about to replace, here with A renamed and C,
  // and restoring that one undoes the first.
  ASSERT_EQ(after[0].kind, BackupKind::BeforeRestore);
  now += 1000;
  ASSERT_TRUE(store.restore(after[0].name).ok());
  EXPECT_EQ(names(store.read().value()), (Names{"A renamed", "B", "C"}));

  // One plan of a copy, for the document to add as a new plan.
  const auto one = store.backupPlan(copy, "b");
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(one.value()->record, plan("b", "B").record);
  EXPECT_FALSE(store.backupPlan(copy, "zz").value().has_value());
  // Only copies of the backups folder, by name; anything else is said to be none.
  const StoreStatus other = store.restore("../profile/plans.sqlite3");
  ASSERT_FALSE(other.ok());
  EXPECT_EQ(other.failure().message, "it is not a copy of this profile's plans");
  EXPECT_EQ(store.backupPlan(database().string(), "a").failure().message,
            "it is not a copy of this profile's plans");
}

// A profile folder or a backups/ that is a link to another place is not
// followed: no plan, no copy written there and no old file there deleted.
TEST_F(ProfileStoreTest, LinkedFoldersAreNotFollowed) {
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  // These names match the pattern of daily copies and are dated 2020, so listing or pruning
  // through the link would take them for the oldest copies.
  testing::writeBytes(elsewhere / "plans-20200101T000000.000Z-daily.sqlite3", "someone's file");
  testing::writeBytes(elsewhere / "plans-20200102T000000.000Z-daily.sqlite3", "another one");
  // The folder must hold exactly its two files, the first with its old text: a new copy written
  // there or an old one pruned would show.
  const auto untouched = [&] {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(elsewhere)) files += entry.exists();
    return files == 2 &&
           testing::fileBytes(elsewhere / "plans-20200101T000000.000Z-daily.sqlite3") ==
               "someone's file";
  };

  fs::create_directory_symlink(elsewhere, profile());
  {
    ProfileStore store = open();
    ASSERT_TRUE(store.report().problem);
    EXPECT_EQ(store.report().problem->problem, StoreProblem::Linked);
    EXPECT_EQ(store.report().problem->message,
              "their folder is a link to another place, which VUO does not follow");
    EXPECT_EQ(store.write({.records = {plan("a", "A")}}).failure().problem, StoreProblem::Linked);
  }
  EXPECT_TRUE(untouched());
  // Removes the link itself, not the folder it points to.
  fs::remove(profile());

  fs::create_directories(profile());
  fs::create_directory_symlink(elsewhere, profile() / kBackupFolder);
  // Sixteen days are two more than the fourteen daily copies that pruning keeps, so old files
  // would have been deleted had the link been followed. The writes succeed without copies.
  for (int day = 0; day < 16; ++day, now += kDay) {
    ProfileStore store = open();
    ASSERT_TRUE(store.write({.records = {plan("a", "A " + std::to_string(day))}}).ok());
    EXPECT_TRUE(store.backups().empty());
  }
  EXPECT_TRUE(untouched());
  EXPECT_EQ(names(open().read().value()), Names{"A 15"});
}

// Damage done to the file while the program was closed.
struct Damage {
  const char* what;
  void (*apply)(const fs::path& file);
};

// The order matters: a later test picks the garbage header by its index, 2.
const Damage kDamages[] = {
    {"cut to half its size",
     [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"a page of garbage in the middle (the plans' table)",
     [](const fs::path& file) {
       std::string bytes = testing::fileBytes(file);
       // The page size, as the file's header gives it (1 stands for 65536).
       const std::size_t given =
           std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
       const std::size_t page = given == 1 ? 65536 : given;
       // Hits the second page, bytes 65536 to 131071 when the page size is 65536, and stops early
       // if the file is shorter.
       for (std::size_t i = page; i < 2 * page && i < bytes.size(); ++i) bytes[i] = char(i * 7);
       testing::writeBytes(file, bytes);
     }},
    {"a garbage header", [](const fs::path& file) {
       std::string bytes = testing::fileBytes(file);
       for (std::size_t i = 0; i < 100; ++i) bytes[i] = char(i * 13 + 1);
       testing::writeBytes(file, bytes);
     }}};

TEST_F(ProfileStoreTest, ADamagedFileIsSetAsideAndTheNewestGoodCopyRestored) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    fs::remove_all(profile());
    storeWithTwoPlans();
    {
      ProfileStore store = open();  // a third plan, after the day's copy
      // Records large enough that the file has pages to damage.
      ASSERT_TRUE(store
                      .write({.records = {vuo::testing::storedPlan(
                                  "c", "C", std::string(20000, ' ') + "{}")}})
                      .ok());
    }
    // The newest copy is damaged too: the one before it is taken.
    now += kDay;
    // The write makes a daily copy with A, B and C before it adds D. The store is a temporary that
    // ends with this statement, so the file is closed before it is damaged.
    ASSERT_TRUE(open().write({.records = {plan("d", "D")}}).ok());
    const std::vector<Backup> copies = BackupFolder(profile() / kBackupFolder).list();
    ASSERT_EQ(copies.size(), 3u);
    testing::writeBytes(copies[0].file, "not a database");

    damage.apply(database());
    const std::string damaged = testing::fileBytes(database());
    ProfileStore store = open();
    ASSERT_TRUE(store.report().damagedKeptAs);
    EXPECT_EQ(testing::fileBytes(*store.report().damagedKeptAs), damaged);
    ASSERT_TRUE(store.report().restoredFrom);
    EXPECT_EQ(store.report().restoredFrom->file, copies[1].file);
    EXPECT_FALSE(store.report().problem);
    EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
    EXPECT_EQ(store.report().restoredPlans.size(), 2u);
    EXPECT_TRUE(store.write({.records = {plan("e", "E")}}).ok());
  }
}

TEST_F(ProfileStoreTest, WithoutAGoodCopyWhatADamagedFileStillHoldsBecomesThePlans) {
  storeWithTwoPlans();
  fs::remove_all(profile() / kBackupFolder);
  // With the copies gone, the file is the only source. Only its header is hit, so the pages behind
  // it still hold both plans and "k".
  kDamages[2].apply(database());
  const std::string damaged = testing::fileBytes(database());
  ProfileStore store = open();
  ASSERT_TRUE(store.report().damagedKeptAs);
  EXPECT_EQ(testing::fileBytes(*store.report().damagedKeptAs), damaged);
  EXPECT_FALSE(store.report().restoredFrom);
  EXPECT_FALSE(store.report().readBackCopy);
  EXPECT_EQ(store.report().readBackPlans.size(), 2u);
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
  EXPECT_EQ(store.read().value().values.at("k"), "v");
  EXPECT_TRUE(store.write({.records = {plan("c", "C")}}).ok());
}

// A record as the document writes it, with the moment of its last change.
StoredPlan changedPlan(const std::string& id, const std::string& name, const std::string& at,
                       std::size_t size = 0) {
  return vuo::testing::storedPlan(id, name,
                                  R"({"id":")" + id + R"(","name":")" + name +
                                      R"(","updatedAt":")" + at + R"(","rows":")" +
                                      std::string(size, 'r') + R"("})");
}

TEST_F(ProfileStoreTest, ADamagedFileGivesBackThePlansItHoldsBesideTheCopyAndNamesThoseInNeither) {
  {
    ProfileStore store = open();
    ASSERT_TRUE(store.write({.records = {changedPlan("a", "A", "2026-03-01T09:00:00.000Z")}}).ok());
    now += kDay;  // the day's copy holds A only
    ASSERT_TRUE(store
                    .write({.records = {changedPlan("b", "B", "2026-03-02T14:05:00.000Z"),
                                        changedPlan("d", "D", "2026-03-02T14:04:00.000Z", 200000)}})
                    .ok());
  }
  // The first page hit, and a page of D's long record: D's name is read, its record not.
  std::string bytes = testing::fileBytes(database());
  // The offsets below are right only for a database with pages of 65536 bytes.
  const std::size_t page = 65536;
  for (std::size_t i = 0; i < page; ++i) bytes[i] = char(i * 7 + 3);
  // Bytes 393220 to 458751, the seventh page without its first four: those link an overflow page
  // to the next, so the chain holds while the content is spoiled.
  for (std::size_t i = 6 * page + 4; i < 7 * page; ++i) bytes[i] = char(i * 7 + 3);
  testing::writeBytes(database(), bytes);

  ProfileStore store = open();
  const StartReport& report = store.report();
  ASSERT_TRUE(report.restoredFrom);
  EXPECT_EQ(report.restoredPlans.size(), 1u);
  // What was read from the file is not mixed in by itself: the plans are the copy's, and B waits
  // in the recovered copy.
  EXPECT_EQ(names(store.read().value()), (Names{"A"}));
  ASSERT_EQ(report.readBackPlans.size(), 2u);
  EXPECT_EQ(report.readBackPlans[1].name, "B");
  // The latest change among the plans read back: B's on 2 March, not A's on 1 March.
  EXPECT_EQ(report.readBackChangedAt, "2026-03-02T14:05:00.000Z");
  ASSERT_EQ(report.lostPlans.size(), 1u);
  EXPECT_EQ(report.lostPlans[0].name, "D");
  // Offered in Restore…, newest first, for one plan or all.
  ASSERT_TRUE(report.readBackCopy);
  const std::vector<BackupListing> listed = store.backups();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0].kind, BackupKind::Recovered);
  EXPECT_EQ(listed[0].plans->size(), 2u);
  EXPECT_EQ(store.backupPlan(listed[0].name, "b").value()->record,
            changedPlan("b", "B", "2026-03-02T14:05:00.000Z").record);
  now += 1000;
  ASSERT_TRUE(store.restore(listed[0].name).ok());
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
}

// Neither moved nor made anew: once the cause is mended, it holds the newest plans.
TEST_F(ProfileStoreTest, AFileThatCannotBeOpenedIsSaidWithItsReasonAndTheNewestCopyShownUnwritten) {
  storeWithTwoPlans();
  now += kDay;
  ASSERT_TRUE(open().write({.records = {plan("a", "A")}}).ok());  // a copy with the terms
  fs::remove(database());
  // A folder stands where the file should be, with something in it, so that it can neither be
  // opened as a database nor removed as an empty folder.
  fs::create_directories(database() / "something");
  // The file cannot be read, so the value comes from the copy made just above; the two copies of
  // storeWithTwoPlans() do not have it.
  EXPECT_EQ(peekRememberedValues(profile()).at("k"), "v");  // the terms are not asked again

  ProfileStore store = open();
  const StartReport& report = store.report();
  ASSERT_TRUE(report.unopenable);
  EXPECT_EQ(*report.unopenable, database().string() + " is a folder, not a file");
  ASSERT_TRUE(report.problem);
  EXPECT_EQ(report.problem->message,
            "the file that holds them cannot be opened: " + *report.unopenable);
  // Names the copy whose plans are shown, though the folder still stands at the database's path.
  ASSERT_TRUE(report.restoredFrom);
  EXPECT_FALSE(report.damagedKeptAs);
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
  const StoreStatus refused = store.write({.records = {plan("c", "C")}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().problem, StoreProblem::Unopenable);
  EXPECT_TRUE(fs::is_directory(database() / "something"));

  // Restored into a new file once the path is free.
  const std::string copy = report.restoredFrom->file.filename();
  EXPECT_EQ(store.restore(copy).failure().problem, StoreProblem::Unopenable);
  fs::remove_all(database());
  ASSERT_TRUE(store.restore(copy).ok());
  // The same store recovers without a new start: a successful restore clears the reason.
  EXPECT_FALSE(store.report().unopenable);
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
  ASSERT_TRUE(store.write({.records = {plan("c", "C")}}).ok());
  EXPECT_EQ(names(open().read().value()), (Names{"A", "B", "C"}));
}

TEST_F(ProfileStoreTest, AFileThatMayNotBeReadIsSaidSo) {
  // Permission bits do not stop root, so the open below would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  storeWithTwoPlans();
  fs::permissions(database(), fs::perms::none);
  ProfileStore store = open();
  // The rights are given back right after the start; the report keeps the reason found when the
  // store was opened.
  fs::permissions(database(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(store.report().unopenable);
  EXPECT_EQ(*store.report().unopenable, "VUO is not allowed to read " + database().string());
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
}

TEST_F(ProfileStoreTest, AFileLockedByAnotherProgramIsSaidSoAndNotWritten) {
  storeWithTwoPlans();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the exclusive locking
  // mode, set first, shuts them out too.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  ProfileStore store = open();
  ASSERT_TRUE(store.report().unopenable);
  EXPECT_EQ(*store.report().unopenable, "another program holds " + database().string() + " locked");
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
  EXPECT_FALSE(store.write({.records = {plan("c", "C")}}).ok());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In that locking mode COMMIT does not give up the lock; closing the connection does.
  sqlite3_close(other);
  EXPECT_EQ(names(open().read().value()), (Names{"A", "B"}));
}

TEST_F(ProfileStoreTest, AMissingFileIsRestoredFromTheNewestCopy) {
  storeWithTwoPlans();
  fs::remove(database());
  // The copies in the folder show that this is not a first start, so the store does not begin
  // empty.
  ProfileStore store = open();
  EXPECT_TRUE(store.report().missing);
  EXPECT_TRUE(store.report().restoredFrom);
  EXPECT_FALSE(store.report().movedIn);
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
}

TEST_F(ProfileStoreTest, AFullDiskRefusesTheWriteHarmsNothingAndTheWriteSucceedsOnceThereIsRoom) {
  fs::create_directories(profile());
  // 8 << 20 bytes are 8 MiB, small enough to fill quickly. `disk` is declared before the store, so
  // the store is destroyed first and closes its files while the mount is still there.
  testing::ScratchMount disk(profile(), 8 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs of its own needs root";
  storeWithTwoPlans();
  // Opened while there is still room, so that the write is what fails, not the start.
  ProfileStore store = open();
  const fs::path filler = testing::fillUp(profile());
  const StoreStatus refused =
      store.write({.records = {vuo::testing::storedPlan("c", "C", std::string(200000, 'x'))}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().problem, StoreProblem::Full);
  EXPECT_EQ(refused.error(), "the disk is full");
  EXPECT_EQ(names(open().read().value()), (Names{"A", "B"}));

  fs::remove(filler);
  EXPECT_TRUE(
      store.write({.records = {vuo::testing::storedPlan("c", "C", std::string(200000, 'x'))}})
          .ok());
  EXPECT_EQ(names(open().read().value()), (Names{"A", "B", "C"}));
}

TEST_F(ProfileStoreTest, TheFirstStartOnAFullDiskKeepsTheMovedInPlansUntilTheyCanBeWritten) {
  fs::create_directories(profile());
  testing::ScratchMount disk(profile(), 8 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs of its own needs root";
  testing::writeLocalStorage(oldStorage(), {{"vuo_schedules", u"{\"a\":{\"name\":\"A\"}}"}});
  // The old storage is written before the disk is filled, so its plans can be read while the new
  // database cannot be written.
  const fs::path filler = testing::fillUp(profile());
  ProfileStore store = open();
  ASSERT_TRUE(store.report().problem);
  EXPECT_EQ(store.report().problem->problem, StoreProblem::Full);
  EXPECT_EQ(names(store.read().value()), (Names{"A"}));
  EXPECT_FALSE(store.write({.records = {plan("b", "B")}}).ok());

  fs::remove(filler);
  // The plan moved in was held in memory until now; this write stores it along with B, as the next
  // start shows.
  ASSERT_TRUE(store.write({.records = {plan("b", "B")}}).ok());
  EXPECT_EQ(names(open().read().value()), (Names{"A", "B"}));
}

TEST_F(ProfileStoreTest, AReadOnlyFolderIsReadAndToldAndWrittenOnceItMayBe) {
  fs::create_directories(profile());
  testing::ScratchMount disk(profile(), 8 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs of its own needs root";
  storeWithTwoPlans();
  ASSERT_TRUE(disk.setReadOnly(true));
  ProfileStore store = open();
  ASSERT_TRUE(store.report().problem);
  EXPECT_EQ(store.report().problem->problem, StoreProblem::ReadOnly);
  // A file that cannot be written is not taken for a damaged one, so it is not set aside.
  EXPECT_FALSE(store.report().damagedKeptAs);
  EXPECT_EQ(names(store.read().value()), (Names{"A", "B"}));
  const StoreStatus refused = store.write({.records = {plan("c", "C")}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.failure().problem, StoreProblem::ReadOnly);

  ASSERT_TRUE(disk.setReadOnly(false));
  // The same store writes again without being reopened, so it must try anew and not hold on to the
  // first refusal.
  ASSERT_TRUE(store.write({.records = {plan("c", "C")}}).ok());
  EXPECT_EQ(names(open().read().value()), (Names{"A", "B", "C"}));
}

}  // namespace
}  // namespace vuo::db
