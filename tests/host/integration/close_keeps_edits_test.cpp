// An edit typed just before the window closes is there at the next start:
// closed by the window manager's close request, or ended by the session.
#include <X11/keysym.h>
#include <signal.h>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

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
    ASSERT_EQ(host.close(), 0);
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
    EXPECT_EQ(host.process().waitExit(10000), 0) << host.process().errorOutput();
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
