// An edit typed just before the window closes is there at the next start:
// closed by the window manager's close request, or ended by the session.
#include <X11/keysym.h>
#include <signal.h>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

constexpr char kTitle[] = "VUO - Vuoplan";

// The cut of step `step` of the one stored plan, as the store holds it.
std::string storedCut(int step) {
  return "const plans = JSON.parse(localStorage.getItem('vuo_schedules'));"
         "const plan = Object.values(plans)[0];"
         "return plan.rows.find((row) => row.id === " +
         std::to_string(step) + ").reductionPercent;";
}

// The cut of step `step` of the one stored plan, read from the file WebKit
// keeps local storage in (text as UTF-16), as the next start would find it.
std::optional<int> cutOnDisk(const std::filesystem::path& home, int step) {
  const auto file =
      home / "data/com.zelkoworks.vuo/webview/localstorage/vuo_localhost_0.localstorage";
  sqlite3* db = nullptr;
  std::optional<int> cut;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM ItemTable WHERE key = 'vuo_schedules'", -1,
                           &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
      const auto* units = static_cast<const char16_t*>(sqlite3_column_blob(query, 0));
      std::string text;  // the numbers and names asked for are ASCII
      for (int i = 0; i < sqlite3_column_bytes(query, 0) / 2; ++i)
        text += units[i] < 0x80 ? char(units[i]) : '?';
      const Json plans = Json::parse(text, nullptr, false);
      for (const Json& plan : plans.is_object() ? plans : Json::object()) {
        for (const Json& row : plan["rows"]) {
          if (row["id"] == step) cut = row["reductionPercent"].get<int>();
        }
      }
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return cut;
}

class CloseKeepsEdits : public testing::Test {
 protected:
  void SetUp() override {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    host.eval(withHelpers(R"(
      await click('I Agree');
      await click('Create First Schedule');
      await until(() => document.querySelector('[role=dialog] input'));
      await click('Create');
      await click('Generate');
      await until(() => document.querySelector('.vuo-schedule-table tbody tr[data-position="5"]'));
    )"));
    ASSERT_EQ(host.close(), 0) << host.process().errorOutput();
    ASSERT_TRUE(cutOnDisk(home.path(), 5)) << "the generated schedule was not on disk\n"
                                           << host.process().errorOutput();
  }

  struct Edit {
    int step;
    int cut;
  };

  // Starts the program, finds the previous edit kept, types `edit`'s cut into
  // its step with the keyboard, presses Enter, and ends the program at once
  // with `end`.
  void editThenEnd(const Edit& edit, const std::function<void(HostSession&, unsigned long)>& end) {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    if (previous_) {
      EXPECT_EQ(host.eval(storedCut(previous_->step)), previous_->cut) << "an edit was lost";
    }
    const int step = edit.step;
    host.eval(withHelpers(R"(
      await click('Open');
      await click('Calculator');
      const cell = await until(() => document.querySelector(
          '.vuo-schedule-table tbody tr[data-position=")" +
                          std::to_string(step) + R"("] td.vuo-col-cut [role=button]'));
      cell.click();
      const entry = await until(() => document.querySelector('td.vuo-col-cut input'));
      entry.focus();
      entry.select();
    )"));
    const auto window = display.waitForWindow(kTitle, 5000);
    ASSERT_TRUE(window);
    for (char digit : std::to_string(edit.cut)) display.pressKey(window->id, XK_0 + (digit - '0'));
    display.pressKey(window->id, XK_Return);
    end(host, window->id);
    EXPECT_EQ(host.process().waitExit(20000), 0) << host.process().errorOutput();
    // On disk once the program has ended: a second start may come at once.
    EXPECT_EQ(cutOnDisk(home.path(), edit.step), edit.cut) << "the edit was not on disk";
    previous_ = edit;
  }

  void expectLastEditKept() {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    EXPECT_EQ(host.eval(storedCut(previous_->step)), previous_->cut) << "the last edit was lost";
    EXPECT_EQ(host.close(), 0);
  }

  TempDir home;
  X11Display display;
  std::optional<Edit> previous_;
};

TEST_F(CloseKeepsEdits, TheWindowManagersCloseRightAfterAnEditTenTimes) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    editThenEnd({1 + attempt % 5, 11 + attempt},
                [this](HostSession&, unsigned long window) { display.requestClose(window); });
  }
  expectLastEditKept();
}

TEST_F(CloseKeepsEdits, TheSessionsEndRightAfterAnEdit) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    editThenEnd({2, 20 + signal},
                [signal](HostSession& host, unsigned long) { kill(host.process().pid(), signal); });
  }
  expectLastEditKept();
}

}  // namespace
}  // namespace vuo::integration
