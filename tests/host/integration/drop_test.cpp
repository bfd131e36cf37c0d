// Files dropped onto the window are the host's: the document sees no drop
// and is not replaced by the file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/host/integration/host_session.hpp"
#include "tests/host/temp_dir.hpp"
#include "tests/host/x11/x11_window.hpp"

namespace vuo::integration {
namespace {

TEST(Drop, ADroppedFileChangesNothingInTheDocument) {
  TempDir home;
  HostSession host(home.path());
  ASSERT_TRUE(host.loaded());
  // The list lives on the window so that the later eval can read it. Had the file replaced the
  // document, the list would be gone and the address would differ.
  host.eval(R"(
    window.dragEvents = [];
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.addEventListener(type, () => dragEvents.push(type));
    }
  )");
  const std::filesystem::path dropped = home.path() / "dropped.html";
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // offered.
  std::ofstream(dropped) << "<title>dropped</title><p>a file from the desktop</p>";

  X11Display display;
  const auto window = display.waitForWindow("VUO - Vuoplan", 5000);
  ASSERT_TRUE(window);
  // Lines of a text/uri-list end in CR LF, even a single one.
  const X11Display::Drop drop =
      display.dropUriList(window->id, 400, 300, "file://" + dropped.string() + "\r\n");
  EXPECT_NE(drop, X11Display::Drop::Dropped);
  // There is no event to wait for when nothing should happen; the pause gives a late navigation or
  // drop event time to show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(host.eval("return [location.href, window.dragEvents];"),
            Json::array({"vuo://localhost/index.html", Json::array()}));
}

}  // namespace
}  // namespace vuo::integration
