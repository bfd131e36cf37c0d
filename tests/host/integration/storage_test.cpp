/*
 * Drives the host on a temporary home folder and checks its plan store from three sides: what the
 * page is answered through the bridge, what the SQLite file holds, and which permissions the
 * profile's entries carry. A script run in the page writes one plan, and the checks then go round
 * the page, straight to the disk. Each test declares its TempDir before its session, so the folder
 * is destroyed after the session that uses it.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

// The plan store as the document reaches it, through the bridge.
constexpr char kWritePlan[] = R"(
  return await vuoHost.store('write', {
    records: [{
      id: 'k3x9', name: 'Diazepam März', created: '2026-03-01T08:00:00.000Z', changed: '', steps: 2,
      record: '{"id":"k3x9","name":"Diazepam März"}',
    }],
    removed: [],
    values: { vuo_eula_accepted_v1: 'yes' },
    backup: '',
  });
)";

// What the database file holds, read while the program that wrote it still runs.
std::string recordOnDisk(const fs::path& home, const std::string& id) {
  const fs::path file = home / "data" / "com.zelkoworks.vuo" / "plans.sqlite3";
  sqlite3* db = nullptr;
  std::string record;
  // Read-only, so a missing file fails to open and is not created. The function then returns an
  // empty string, the same as for an id that has no row.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT record FROM plans WHERE id = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW)
      record = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    // The column's text belongs to the statement, so it has to be copied into `record` before this
    // call.
    sqlite3_finalize(query);
  }
  // Outside the `if` because SQLite usually hands back a handle even when opening fails, and that
  // has to be closed too; closing null does nothing.
  sqlite3_close(db);
  return record;
}

TEST(Storage, APlanIsOnDiskWhenTheHostAnswersAndThereAtTheNextStartUnderAnotherName) {
  TempDir home;
  {
    HostSession first(home.path());
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.eval(kWritePlan), Json::parse(R"({"copyProblem": null})"));
    // Read before close(), so a store that answered first and wrote only at exit would fail here.
    EXPECT_EQ(recordOnDisk(home.path(), "k3x9"), R"({"id":"k3x9","name":"Diazepam März"})");
    EXPECT_EQ(first.close(), 0);
  }
  // The profile belongs to the program, not to the executable's name.
  const fs::path renamed = home.path() / "renamed-host";
  fs::copy_file(VUO_HOST_DRIVER, renamed);
  HostSession second(home.path(), renamed.string());
  ASSERT_TRUE(second.loaded());
  const Json list = second.eval("return await vuoHost.store('list', {});");
  EXPECT_EQ(list["plans"], Json::parse(R"([{"id":"k3x9","name":"Diazepam März",
      "created":"2026-03-01T08:00:00.000Z","changed":"","steps":2}])"));
  EXPECT_EQ(list["problem"], nullptr);
  // The record comes back as a string, not as an object, so this compares the very text that was
  // written.
  EXPECT_EQ(second.eval("return await vuoHost.store('record', { id: 'k3x9' });"),
            R"({"id":"k3x9","name":"Diazepam März"})");
  // The remembered values are in the page before its own scripts run.
  EXPECT_EQ(second.eval("return window.vuoRemembered;"),
            Json::parse(R"({"vuo_eula_accepted_v1":"yes"})"));
}

TEST(Storage, AMalformedWriteIsRefusedAndStoresNothing) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  // The record lacks `created`, `changed`, `steps` and `record`. The catch turns the rejection
  // into a return value, so the message can be compared like any other answer.
  const Json refused = host.eval(R"(
    try {
      await vuoHost.store('write', { records: [{ id: 'a', name: 'A' }], removed: [] });
      return 'stored';
    } catch (error) {
      return error.message;
    }
  )");
  EXPECT_EQ(
      refused,
      "the plan store's write needs the argument \"records\" as a list of {id, name, created, "
      "changed, steps, record}");
  EXPECT_EQ(host.eval("return (await vuoHost.store('list', {})).plans;"), Json::array());
}

// Every folder and file below `root` (and it) that group or others may use.
std::vector<std::string> sharedEntries(const fs::path& root) {
  std::vector<std::string> shared;
  const auto check = [&](const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    // Linux reports a link's own mode as 0777, which would count every link as shared.
    // symlink_status looks at the link itself, not at its target.
    if (fs::is_symlink(status)) return;
    constexpr fs::perms others = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & others) != fs::perms::none) shared.push_back(path.string());
  };
  // The iterator below yields only what is inside `root`, so the root needs a check of its own.
  check(root);
  for (const auto& entry : fs::recursive_directory_iterator(root)) check(entry.path());
  return shared;
}

TEST(Storage, TheProfileIsTheUsersAloneAlsoWhenAnEarlierVersionMadeItOpen) {
  TempDir home;
  const fs::path data = home.path() / "data" / "com.zelkoworks.vuo";
  const fs::path cache = home.path() / "cache" / "com.zelkoworks.vuo";
  // As an earlier version left it, with the default umask.
  fs::create_directories(data / "webview" / "localstorage");
  std::ofstream(data / "webview" / "localstorage" / "old.sqlite3") << "plans";
  // Set outright, so the open starting state does not depend on the umask the tests run under.
  for (const fs::path& path : {data, data / "webview", data / "webview" / "localstorage"}) {
    fs::permissions(path, fs::perms(0755));
  }
  fs::permissions(data / "webview" / "localstorage" / "old.sqlite3", fs::perms(0644));
  {
    HostSession host(home.path());
    ASSERT_TRUE(host.loaded());
    host.eval(kWritePlan);
    EXPECT_EQ(host.close(), 0);
  }
  EXPECT_TRUE(fs::exists(data / "instance.lock"));
  EXPECT_TRUE(fs::exists(data / "plans.sqlite3"));
  EXPECT_TRUE(fs::is_directory(data / "backups"));
  EXPECT_EQ(sharedEntries(data), std::vector<std::string>{});
  ASSERT_TRUE(fs::is_directory(cache));
  EXPECT_EQ(sharedEntries(cache), std::vector<std::string>{});
  // sharedEntries looks only at the bits of group and others; this also pins the owner's, so a
  // folder the user could not enter would fail.
  EXPECT_EQ(fs::status(data).permissions(), fs::perms(0700));
}

}  // namespace
}  // namespace vuo::integration
