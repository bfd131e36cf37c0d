// An edit typed just before the window closes is there at the next start:
// closed by the window manager's close request, ended by the session, or
// killed (the program or its web view) a second after the edit.
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/page_script.hpp"
#include "tests/host/integration/stored_plans.hpp"
#include "tests/host/integration/web_processes.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

constexpr char kTitle[] = "VUO - Vuoplan";

// The one plan of these tests, as the plan list names a plan created with an empty name.
constexpr char kPlan[] = "Untitled";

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
    ASSERT_TRUE(storedCut(home.path(), kPlan, 5)) << "the generated schedule was not on disk\n"
                                                  << host.process().errorOutput();
  }

  struct Edit {
    int step;
    int cut;
  };

  // Starts the program, finds the previous edit kept, types `edit`'s cut into
  // its step with the keyboard, presses Enter, and ends the program with
  // `end`, which gives the exit status to expect.
  void editThenEnd(const Edit& edit, const std::function<int(HostSession&, unsigned long)>& end) {
    if (previous_) {
      EXPECT_EQ(storedCut(home.path(), kPlan, previous_->step), previous_->cut)
          << "an edit was lost";
    }
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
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
    if (waitForEdit_) {
      // A second after the edit reached the page, not after the keys left
      // here: a busy machine may take a while to pass them on.
      host.eval(withHelpers(R"(
        await until(() => document.querySelector(
            '.vuo-schedule-table tbody tr[data-position=")" +
                            std::to_string(step) +
                            R"("] td.vuo-col-cut').textContent.startsWith(')" +
                            std::to_string(edit.cut) + R"('));
      )"));
    }
    const int status = end(host, window->id);
    EXPECT_EQ(host.process().waitExit(20000), status) << host.process().errorOutput();
    // On disk once the program has ended: a second start may come at once.
    EXPECT_EQ(storedCut(home.path(), kPlan, edit.step), edit.cut) << "the edit was not on disk";
    previous_ = edit;
  }

  void expectLastEditKept() {
    HostSession host(home.path(), VUO_REAL_DRIVER);
    ASSERT_TRUE(host.loaded());
    // As the program shows it again.
    const Json shown = host.eval(withHelpers(R"(
      await click('Open');
      await click('Calculator');
      const cell = await until(() => document.querySelector(
          '.vuo-schedule-table tbody tr[data-position=")" +
                                             std::to_string(previous_->step) +
                                             R"("] td.vuo-col-cut'));
      return cell.textContent;
    )"));
    EXPECT_NE(shown.get<std::string>().find(std::to_string(previous_->cut)), std::string::npos)
        << "the last edit was lost: " << shown;
    EXPECT_EQ(host.close(), 0);
  }

  TempDir home;
  X11Display display;
  std::optional<Edit> previous_;
  bool waitForEdit_ = false;
};

TEST_F(CloseKeepsEdits, TheWindowManagersCloseRightAfterAnEditTenTimes) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    editThenEnd({1 + attempt % 5, 11 + attempt}, [this](HostSession&, unsigned long window) {
      display.requestClose(window);
      return 0;
    });
  }
  expectLastEditKept();
}

TEST_F(CloseKeepsEdits, TheSessionsEndRightAfterAnEdit) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    editThenEnd({2, 20 + signal}, [signal](HostSession& host, unsigned long) {
      kill(host.process().pid(), signal);
      return 0;
    });
  }
  expectLastEditKept();
}

// Each write is on disk when the program answers it, half a second after
// the edit: a kill a second later loses nothing. A killed web view is
// started again and shows the plans as stored.
TEST_F(CloseKeepsEdits, AKillASecondAfterAnEditTenTimes) {
  waitForEdit_ = true;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const bool program = attempt % 2 == 0;
    editThenEnd({1 + attempt % 5, 40 + attempt},
                [this, program](HostSession& host, unsigned long window) {
                  std::this_thread::sleep_for(std::chrono::seconds(1));
                  if (program) {
                    kill(host.process().pid(), SIGKILL);
                    return 128 + SIGKILL;
                  }
                  killWebProcesses(host.process().pid());
                  EXPECT_TRUE(host.event("loaded", 30000)) << host.process().errorOutput();
                  // Closed by the window manager while the message that says the view
                  // was started again is shown.
                  EXPECT_TRUE(display.waitForWindow("VUO", 10000));
                  display.requestClose(window);
                  return 0;
                });
  }
  expectLastEditKept();
}

}  // namespace
}  // namespace vuo::integration

namespace vuo::integration {
namespace {

// Closed at once after the web view's crash, before its document is back:
// the close is carried out once it is.
TEST_F(CloseKeepsEdits, ACloseRightAfterTheViewCrashedIsCarriedOutOnceTheViewIsBack) {
  HostSession host(home.path(), VUO_REAL_DRIVER);
  ASSERT_TRUE(host.loaded());
  const auto window = display.waitForWindow(kTitle, 5000);
  ASSERT_TRUE(window);
  killWebProcesses(host.process().pid());
  display.requestClose(window->id);
  EXPECT_EQ(host.process().waitExit(30000), 0) << host.process().errorOutput();
}

}  // namespace
}  // namespace vuo::integration
