#include <filesystem>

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

}  // namespace
}  // namespace vuo::integration
