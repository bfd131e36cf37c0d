#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"

namespace vuo::integration {
namespace {

namespace fs = std::filesystem;

TEST(Storage, PlansSurviveClosingAndStartingAgainUnderAnotherName) {
  TempDir home;
  const std::string plans = R"({"k3x9":{"name":"Diazepam März","rows":[]}})";
  {
    HostSession first(home.path());
    ASSERT_TRUE(first.loaded());
    first.eval("localStorage.setItem('vuo_schedules', " + jsonText(plans) + ");");
    // Closed right after the write, as a user may do.
    EXPECT_EQ(first.close(), 0);
  }
  EXPECT_TRUE(fs::is_directory(home.path() / "data" / "com.zelkoworks.vuo" / "webview"));

  // The profile belongs to the program, not to the executable's name.
  const fs::path renamed = home.path() / "renamed-host";
  fs::copy_file(VUO_HOST_DRIVER, renamed);
  HostSession second(home.path(), renamed.string());
  ASSERT_TRUE(second.loaded());
  EXPECT_EQ(second.eval("return localStorage.getItem('vuo_schedules');"), plans);
}

// Every folder and file below `root` (and it) that group or others may use.
std::vector<std::string> sharedEntries(const fs::path& root) {
  std::vector<std::string> shared;
  const auto check = [&](const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return;
    constexpr fs::perms others = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & others) != fs::perms::none) shared.push_back(path.string());
  };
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
  for (const fs::path& path : {data, data / "webview", data / "webview" / "localstorage"}) {
    fs::permissions(path, fs::perms(0755));
  }
  fs::permissions(data / "webview" / "localstorage" / "old.sqlite3", fs::perms(0644));
  {
    HostSession host(home.path());
    ASSERT_TRUE(host.loaded());
    host.eval("localStorage.setItem('vuo_schedules', '{}');");
    EXPECT_EQ(host.close(), 0);
  }
  EXPECT_TRUE(fs::exists(data / "instance.lock"));
  EXPECT_THAT(sharedEntries(data), testing::IsEmpty());
  ASSERT_TRUE(fs::is_directory(cache));
  EXPECT_THAT(sharedEntries(cache), testing::IsEmpty());
  EXPECT_EQ(fs::status(data).permissions(), fs::perms(0700));
}

}  // namespace
}  // namespace vuo::integration
