// The main window as the X server sees it. Uses the real `vuo` when it is
// built, else the fixture driver: both open the same window.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/integration/web_processes.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

constexpr char kTitle[] = "VUO - Vuoplan";

TEST(Window, OpensTitledAtItsSizeAndClosingItEndsTheProcess) {
  X11Display display;
  ASSERT_TRUE(display.open());
  TempDir home;
  ChildProcess program(VUO_WINDOW_PROGRAM, hostEnvironment(home.path()));
  const auto window = display.waitForWindow(kTitle, 30000);
  ASSERT_TRUE(window) << program.errorOutput();
  EXPECT_EQ(window->width, 1700);
  EXPECT_EQ(window->height, 960);
  // WM_CLASS ties the window to com.zelkoworks.vuo.desktop.
  EXPECT_EQ(window->instanceName, "com.zelkoworks.vuo");
  EXPECT_EQ(window->className, "com.zelkoworks.vuo");
  EXPECT_FALSE(window->fixedSize);
  EXPECT_TRUE(window->hasIcon);
  // Task bars and Alt+Tab read the logo here, in sizes up to 256.
  EXPECT_THAT(window->iconSizes, testing::ElementsAre(16, 24, 32, 48, 64, 128, 256));

  display.requestClose(window->id);
  EXPECT_EQ(program.waitExit(10000), 0) << program.errorOutput();
}

// A document that never answers the close does not keep the program open, and
// the program says that the document's last write may be missing.
TEST(Window, ACloseTheDocumentNeverAnswersEndsAndSaysSo) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  host.eval("window.vuoDocument = { beforeClose: () => new Promise(() => {}) };");
  host.send({{"cmd", "close"}});
  EXPECT_EQ(host.process().waitExit(20000), 0) << host.process().errorOutput();
  EXPECT_THAT(host.process().errorOutput(),
              testing::HasSubstr("the document did not answer \"beforeClose\""));
}

TEST(Window, WithoutAWindowSystemTheProgramFailsWith101) {
  TempDir home;
  std::vector<std::string> environment = hostEnvironment(home.path());
  environment.push_back("DISPLAY");
  ChildProcess program(VUO_WINDOW_PROGRAM, environment);
  EXPECT_EQ(program.waitExit(10000), 101);
  EXPECT_THAT(program.errorOutput(), testing::HasSubstr("fatal error: the window system"));
}

TEST(Window, AWebViewThatDiesIsStartedAgainAndTheUserTold) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  host.eval("localStorage.setItem('kept', 'yes');");
  killWebProcesses(host.process().pid());
  EXPECT_TRUE(host.event("loaded", 30000)) << host.process().errorOutput();
  EXPECT_EQ(host.eval("return localStorage.getItem('kept');"), "yes");
  X11Display display;
  const auto message = display.waitForWindow("VUO", 10000);
  ASSERT_TRUE(message);
  const auto window = display.waitForWindow(kTitle, 1000);
  ASSERT_TRUE(window);
  EXPECT_TRUE(display.waitForDrawing(window->id, 30000));
  display.requestClose(message->id);
  for (int tries = 0; tries < 100 && !display.windowsTitled("VUO").empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(host.close(), 0) << host.process().errorOutput();
}

TEST(Window, AWebViewThatDiesThreeTimesInAMinuteEndsTheProgramWith101) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  for (int restart = 0; restart < 2; ++restart) {
    killWebProcesses(host.process().pid());
    ASSERT_TRUE(host.event("loaded", 30000)) << host.process().errorOutput();
  }
  killWebProcesses(host.process().pid());
  X11Display display;
  // The last message says why the program ends; it ends once the user has read it.
  EXPECT_TRUE(display.waitForWindow("VUO", 10000));
  EXPECT_FALSE(host.process().waitExit(500)) << "ended before the user read why";
  for (int tries = 0; tries < 100 && !host.process().waitExit(100); ++tries) {
    for (const X11Window& message : display.windowsTitled("VUO")) display.requestClose(message.id);
  }
  EXPECT_EQ(host.process().waitExit(10000), 101);
  EXPECT_THAT(host.process().errorOutput(), testing::HasSubstr("fatal error: the web view"));
}

TEST(Window, ShowsTheDrawnDocument) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  const std::string png = (home.path() / "window.png").string();
  const Json shot = host.command({{"cmd", "screenshot"}, {"path", png}});
  ASSERT_EQ(shot["ok"], true) << jsonText(shot);
  EXPECT_EQ(shot["value"], (Json{{"width", 1700}, {"height", 960}}));
  EXPECT_TRUE(std::filesystem::file_size(png) > 0);

  X11Display display;
  const auto window = display.waitForWindow(kTitle, 5000);
  ASSERT_TRUE(window);
  // A fresh profile has no shader cache yet: the first frame on screen can
  // come seconds after the load.
  EXPECT_TRUE(display.waitForDrawing(window->id, 30000));
}

}  // namespace
}  // namespace vuo::integration
