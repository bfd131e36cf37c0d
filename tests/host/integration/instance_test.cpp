// One program per user: a second start on the same profile never opens a
// second window that would write the plans beside the first.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

constexpr char kMainTitle[] = "VUO - Vuoplan";
// Also the beginning of the main title, so the tests depend on windows being matched by their
// whole title.
constexpr char kMessageTitle[] = "VUO";

// A session bus of the test's own, as a desktop session has one.
class SessionBus {
 public:
  // Without forking, the daemon stays this object's child, and it prints its address to descriptor
  // 1, standard output, where readLine picks it up. If no line comes within ten seconds the
  // address stays empty, which the test checks before starting a host.
  SessionBus()
      : daemon_("/usr/bin/dbus-daemon", {},
                {"--session", "--nofork", "--nopidfile", "--print-address=1"}) {
    address_ = daemon_.readLine(10000).value_or("");
  }
  const std::string& address() const { return address_; }

 private:
  ChildProcess daemon_;
  std::string address_;
};

std::vector<std::string> withBus(std::vector<std::string> environment, const std::string& bus) {
  // hostEnvironment() has already set this variable to a path without a bus, so the entry added
  // last has to win.
  environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
  return environment;
}

TEST(SingleInstance, WithoutASessionBusTheSecondStartSaysSoAndEnds) {
  TempDir home;
  HostSession first(home.path());
  ASSERT_TRUE(first.loaded());
  X11Display display;
  // A plain process, because a HostSession would wait for a loaded event and record a failure when
  // none came.
  ChildProcess second(VUO_HOST_DRIVER, hostEnvironment(home.path()));
  const auto message = display.waitForWindow(kMessageTitle, 20000);
  ASSERT_TRUE(message) << second.errorOutput();
  EXPECT_EQ(display.windowsTitled(kMainTitle).size(), 1u);

  display.requestClose(message->id);
  EXPECT_EQ(second.waitExit(10000), 0) << second.errorOutput();
  // A timeout of 0 asks without waiting; no status means the program is still running. The eval
  // after it shows that the document still answers too.
  EXPECT_FALSE(first.process().waitExit(0)) << "the first one goes on";
  EXPECT_EQ(first.eval("return document.title;"), "Vuoplan host fixture");
}

TEST(SingleInstance, OnASessionBusTheSecondStartRaisesTheFirstAndEnds) {
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty());
  TempDir home;
  HostSession first(VUO_HOST_DRIVER, withBus(hostEnvironment(home.path()), bus.address()));
  ASSERT_TRUE(first.loaded());
  ChildProcess second(VUO_HOST_DRIVER, withBus(hostEnvironment(home.path()), bus.address()));
  // Nobody closes a window here, so the second program has to end by itself.
  EXPECT_EQ(second.waitExit(20000), 0) << second.errorOutput();
  X11Display display;
  EXPECT_EQ(display.windowsTitled(kMainTitle).size(), 1u);
  EXPECT_TRUE(display.windowsTitled(kMessageTitle).empty());
  EXPECT_FALSE(first.process().waitExit(0));
}

TEST(SingleInstance, TheLockIsLetGoWithTheProgram) {
  TempDir home;
  {
    // The inner scope ends the first session completely before the next one starts on the same
    // profile. A lock left behind would keep the second from loading its document.
    HostSession first(home.path());
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.close(), 0);
  }
  HostSession again(home.path());
  EXPECT_TRUE(again.loaded());
}

}  // namespace
}  // namespace vuo::integration
